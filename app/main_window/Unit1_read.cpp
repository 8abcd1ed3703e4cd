// Pages read as HTML: File > "Import as HTML ...", drops with "Drop as HTML" checked and the
// report window's "Import as HTML". The parser reads off the GUI thread (page_reader.h) while
// the area below Kill shows how far it has come and offers Cancel; the list takes what the
// pages gave on the GUI thread once they have been read, as one Import command and one undo
// step, and until then the commands that would change the list are off.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/notice_area.h"
#include "app/main_window/page_read_area.h"
#include "app/main_window/page_reader.h"
#include "app/main_window/window_caption.h"
#include "app/widgets/error_guard.h"
#include "links/captions.h"
#include "report/import_log.h"

namespace {

// The list kept nothing of a page whose reading failed, so neither does its record: it tells of
// the failure and of no anchor, and its report shows none of them taken.
report::ImportRecord NothingKept(const report::ImportRecord& failed) {
  report::ImportRecord record = report::ImportRecord::AsHtml(failed.Path());
  record.Started(failed.EntriesBefore());
  if (failed.HasIdentity()) record.Opened(failed.Identity());
  record.Failed(failed.FailureCause(), failed.FailureMessage(), failed.EntriesBefore());
  return record;
}

// The entries a page gave, added as its import added them, then placed.
void AddEntries(links::LinkList& list, const std::vector<app::PageReader::AddedEntry>& entries,
                links::StatusCaption& caption) {
  list.ExpectEntries(static_cast<int>(entries.size()));
  for (const app::PageReader::AddedEntry& entry : entries) list.AddEntry(entry.text, entry.facts);
  list.PlaceEntries();
  caption.SetCaption(links::CountCaption(list.EntryCount()));
}

}  // namespace

bool TForm1::ReadingPages() const { return m_reader->IsReading(); }

void TForm1::WireReading() {
  connect(m_readArea, &app::PageReadArea::CancelRequested, m_reader, &app::PageReader::Cancel);
  connect(m_reader, &app::PageReader::ProgressChanged, this,
          [this](const app::PageReader::Progress& now) {
            m_readArea->ShowProgress(now.path, now.file, now.files, now.bytesRead, now.bytes);
            if (now.caption.empty()) return;
            m_caption->SetCaption(now.caption);
            m_caption->Flush();
          });
  connect(m_reader, &app::PageReader::Finished, this, &TForm1::PagesRead);
}

void TForm1::ReadPages(report::ImportCommand::Kind kind, std::vector<std::string> paths) {
  // The window's own ways in are off while a reading runs; the report window's is not.
  if (ReadingPages()) {
    QApplication::beep();
    return;
  }
  m_notice->clear();
  m_noticeFiles.clear();
  m_caption->Flush();
  m_captionBefore = windowTitle();
  m_focusBefore = QApplication::focusWidget();
  m_reader->Start(*m_list, std::make_unique<report::ImportCommand>(kind), std::move(paths));
  HoldListCommands(true);
  m_readArea->begin();
}

// A page that failed leaves the list as the pages before it left it; the command in the log
// holds the pages up to it, the failed one with its failure, as the old import's commands do.
void TForm1::PagesRead() {
  app::PageReader::Reading reading = m_reader->Take();
  m_readArea->end();
  HoldListCommands(false);
  if (m_focusBefore && m_focusBefore->isEnabled()) m_focusBefore->setFocus();
  if (reading.cancelled || reading.added.empty()) {
    m_caption->SetCaption(m_captionBefore.toUtf8().toStdString());
    m_caption->Flush();
  }
  if (reading.cancelled) return;
  app::Guarded([&] {
    report::ImportCommand& command = m_log.AddCommand(std::move(reading.command));
    if (reading.failure && command.FileCount() > reading.added.size()) {
      report::LoggedFile& failed = command.File(command.FileCount() - 1);
      failed.Record() = NothingKept(failed.Record());
    }
    const bool dropped = command.CommandKind() == report::ImportCommand::Kind::Drop;
    RunLogged(
        command,
        [&](links::LinkList& recorder) {
          for (const std::vector<app::PageReader::AddedEntry>& entries : reading.added)
            ShowingImport([&] { AddEntries(recorder, entries, *m_caption); });
          if (reading.failure) std::rethrow_exception(reading.failure);
        },
        dropped ? QStringLiteral("Drop as HTML") : QStringLiteral("Import as HTML"));
  });
}

void TForm1::HoldListCommands(bool held) {
  for (QPushButton* button : {Button1, Button2, Button4}) button->setEnabled(!held);
  for (QAction* item : {importieren1, importHtml1, Sichernunter1}) item->setEnabled(!held);
  UpdateEditActions();
  UpdateLinksActions();
}

// Quitting while pages are read cancels the reading: the window goes at once, and the thread
// ends at its next read of the page.
void TForm1::closeEvent(QCloseEvent* event) {
  m_reader->Cancel();
  QMainWindow::closeEvent(event);
}
