// The import report: its window behind File > "Import report ...", and the notice after an
// import that took nothing.
#include <QAction>
#include <new>
#include <utility>

#include "app/Unit1.h"
#include "app/entry_text.h"
#include "app/error_guard.h"
#include "app/notice_area.h"
#include "app/report_builder.h"
#include "app/report_verdict.h"
#include "app/report_window.h"
#include "report/import_log.h"

namespace {

// Long enough to be read after the caption; the next command takes it away sooner.
constexpr std::chrono::seconds NoticeLifetime(30);

QString counted(std::size_t n, const QString& one, const QString& many) {
  return QString::number(n) + u' ' + (n == 1 ? one : many);
}

}  // namespace

void TForm1::ShowImportReport() {
  m_notice->clear();
  if (m_report == nullptr) {
    m_report = new app::ReportWindow(m_log, *m_builder, this);
    connect(m_report, &app::ReportWindow::importAsHtmlRequested, this,
            [this](const std::string& path) { app::Guarded([&] { ImportFileAsHtml(path); }); });
  }
  m_report->showInFront();
}

void TForm1::commandEnded(const report::ImportCommand& command) {
  noticeTakenNothing(command);
  if (m_report != nullptr) m_report->showNewImports();
}

// Only a file whose import left the list no larger can have taken nothing, so only such a
// file's report is asked for here, built off the GUI thread and kept for the report window; the
// notice comes once they are all in, unless the next command came first.
void TForm1::noticeTakenNothing(const report::ImportCommand& command) {
  m_noticeFiles.clear();
  for (std::size_t f = 0; f < command.FileCount(); ++f) {
    const report::LoggedFile& file = command.File(f);
    const report::ImportRecord& record = file.Record();
    if (record.outcome() != report::ImportRecord::Outcome::Imported ||
        record.EntriesAfter() > record.EntriesBefore())
      continue;
    m_noticeFiles.push_back(&file);
    m_builder->request(file);
  }
  postTakenNothing();
}

void TForm1::postTakenNothing() {
  for (const report::LoggedFile* file : m_noticeFiles)
    if (!file->HasReport() && m_builder->pending() > 0) return;
  std::size_t files = 0, anchors = 0;
  std::string_view name;
  for (const report::LoggedFile* file : std::exchange(m_noticeFiles, {})) {
    // A report that failed (out of memory, cancelled): the report window says so when opened.
    if (!file->HasReport()) continue;
    const report::FileReport& built = file->Report();
    const report::ImportRecord& record = file->Record();
    if (built.rows.empty() || app::VerdictOf(built, record) != app::Verdict::NothingTaken) continue;
    ++files;
    anchors += built.rows.size();
    name = record.Path();
  }
  if (files == 0) return;
  const auto slash = name.rfind('/');
  const QString from = files == 1 ? m_notice->fitted(app::TextFromBytes(name.substr(slash + 1)))
                                  : counted(files, QStringLiteral("file"), QStringLiteral("files"));
  m_notice->post(
      QStringLiteral("No links taken from %1 (%2).")
          .arg(from, counted(anchors, QStringLiteral("anchor"), QStringLiteral("anchors"))),
      showReport1, NoticeLifetime);
}
