// The import report: its window behind File > "Import report ...", and the notice after an
// import that gave the list nothing, told as the report tells it (report/choose_yield.h).
#include <QAction>
#include <array>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "app/main_window/Unit1.h"
#include "app/main_window/notice_area.h"
#include "app/report_window/report_builder.h"
#include "app/report_window/report_tree_model.h"
#include "app/report_window/report_window.h"
#include "app/widgets/entry_text.h"
#include "app/widgets/error_guard.h"
#include "report/choose_yield.h"
#include "report/import_log.h"

namespace {

// Long enough to be read after the caption; the next command takes it away sooner.
constexpr std::chrono::seconds NoticeLifetime(30);

QString Counted(std::size_t n, const QString& one, const QString& many) {
  return QString::number(n) + u' ' + (n == 1 ? one : many);
}

// The files of one command that the notice may speak of, by their yield: the first that has
// files is told, since it is the one the user can do the most about.
constexpr std::array<report::Yield, 3> ToldYields = {report::Yield::Missed, report::Yield::Skipped,
                                                     report::Yield::Held};

struct Told {
  const report::LoggedFile* first = nullptr;
  std::size_t files = 0;
  std::size_t count = 0;  // anchors where Missed, links where Held
};

QString NoticeText(report::Yield yield, const Told& told, const QString& name) {
  switch (yield) {
    case report::Yield::Missed:
      return QStringLiteral("No links taken from %1 (%2).")
          .arg(name, Counted(told.count, QStringLiteral("anchor"), QStringLiteral("anchors")));
    case report::Yield::Skipped:
      if (told.files > 1)
        return QStringLiteral(
                   "%1 files not imported: their names have no upper-case HTM (File > Drop as "
                   "HTML takes any name).")
            .arg(told.files);
      return QStringLiteral(
                 "%1 not imported: its name has no upper-case HTM (File > Drop as HTML takes "
                 "any name).")
          .arg(name);
    default:
      if (told.count == 1)
        return QStringLiteral("The link of %1 was already in the list.").arg(name);
      return QStringLiteral("All %1 links of %2 were already in the list.")
          .arg(told.count)
          .arg(name);
  }
}

}  // namespace

void TForm1::ShowImportReport(const report::LoggedFile* file) {
  m_notice->clear();
  if (m_report == nullptr) {
    m_report = new app::ReportWindow(m_log, *m_builder, this);
    connect(m_report, &app::ReportWindow::ImportAsHtmlRequested, this,
            [this](const std::string& path) { app::Guarded([&] { ImportFileAsHtml(path); }); });
  }
  m_report->ShowInFront();
  if (file != nullptr) m_report->ShowFile(*file);
}

void TForm1::CommandEnded(const report::ImportCommand& command) {
  NoticeTakenNothing(command);
  if (m_report != nullptr) m_report->ShowNewImports();
}

void TForm1::ImportsChanged() {
  if (m_report != nullptr) m_report->Model().RefreshLater();
}

// Only a file whose import left the list no larger, or that a drop skipped, can be told of,
// and only the report tells what such a file held: it is built off the GUI thread and kept for
// the report window; the notice comes once they are all in, unless the next command came first.
void TForm1::NoticeTakenNothing(const report::ImportCommand& command) {
  m_noticeFiles.clear();
  for (std::size_t f = 0; f < command.FileCount(); ++f) {
    const report::LoggedFile& file = command.File(f);
    const auto yield = report::YieldOfRecord(file.Record());
    if (yield == report::Yield::Skipped) {
      m_noticeFiles.push_back(&file);
    } else if (!yield) {
      m_noticeFiles.push_back(&file);
      m_builder->Request(file);
    }
  }
  PostTakenNothing();
}

void TForm1::PostTakenNothing() {
  for (const report::LoggedFile* file : m_noticeFiles)
    if (!file->HasReport() && !report::YieldOfRecord(file->Record()) && m_builder->Pending() > 0)
      return;
  std::array<Told, ToldYields.size()> told;
  for (const report::LoggedFile* file : std::exchange(m_noticeFiles, {})) {
    std::optional<report::Yield> yield = report::YieldOfRecord(file->Record());
    // A report that failed (out of memory, cancelled): the report window says so when opened.
    if (!yield && !file->HasReport()) continue;
    if (!yield) yield = report::ChooseYield(file->Report(), file->Record());
    for (std::size_t t = 0; t < ToldYields.size(); ++t) {
      if (ToldYields[t] != *yield) continue;
      Told& of = told[t];
      if (of.first == nullptr) of.first = file;
      ++of.files;
      if (*yield == report::Yield::Missed) of.count += file->Report().rows.size();
      if (*yield == report::Yield::Held) of.count += report::HeldLinks(file->Report());
    }
  }
  for (std::size_t t = 0; t < ToldYields.size(); ++t) {
    if (told[t].files == 0) continue;
    const std::string_view path = told[t].first->Record().Path();
    const QString name =
        told[t].files == 1
            ? m_notice->Fitted(app::TextFromBytes(path.substr(path.rfind('/') + 1)))
            : Counted(told[t].files, QStringLiteral("file"), QStringLiteral("files"));
    m_noticeFile = told[t].first;
    m_notice->Post(NoticeText(ToldYields[t], told[t], name), showReport1, NoticeLifetime);
    return;
  }
}
