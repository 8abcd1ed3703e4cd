// Where the report window opens, and how it takes in the imports that come while it exists and
// their reports as they are built.
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <new>
#include <utility>

#include "app/report_window/report_builder.h"
#include "app/report_window/report_tree_model.h"
#include "app/report_window/report_window.h"
#include "app/widgets/design_scale.h"
#include "app/widgets/entry_text.h"
#include "app/widgets/window_placement.h"
#include "report/import_log.h"

namespace app {

void ReportWindow::ShowInFront() {
  if (!std::exchange(m_placed, true)) Place();
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  // Bringing the window up again asks anew for what a Cancel stopped.
  for (const report::LoggedFile* file : std::exchange(m_cancelledFiles, {})) {
    m_model->ClearFileReport(*file);
    m_unbuilt.push_back(file);
  }
  BuildReports();
}

void ReportWindow::ShowFile(const report::LoggedFile& file) {
  const QModelIndex at = m_model->FileIndex(file);
  if (!at.isValid()) return;
  m_keptTop = QModelIndex();
  // Reports still to come insert rows above it: it is brought into sight again once they are in.
  m_shownFile = m_waiting.empty() ? QModelIndex() : at;
  reportTree->expand(at.parent());
  reportTree->selectionModel()->setCurrentIndex(
      at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  reportTree->scrollTo(at);
}

// Beside the main window where the screen has room, so that its list stays in sight; always
// whole on the main window's screen, whatever the scale.
void ReportWindow::Place() {
  const DesignScale scale(font(), DesignTextHeight);
  PlaceBesideOwner(*this, scale.size(840, 440), scale.size(560, 280));
}

void ReportWindow::ShowNewImports() {
  const int before = m_model->rowCount();
  if (m_unbuilt.empty()) {
    const QScrollBar* bar = reportTree->verticalScrollBar();
    m_keptTop = bar->value() > bar->minimum() ? reportTree->indexAt(QPoint(1, 1)) : QModelIndex();
  }
  const auto files = m_model->AddNewImports();
  m_unbuilt.insert(m_unbuilt.end(), files.begin(), files.end());
  m_unopened += m_model->rowCount() - before;
  // Not at all while nobody looks; the window builds them when it is shown again.
  if (isVisible()) BuildReports();
}

// The one place that asks for reports and hands them to the tree. A report kept already goes
// in at once; the others are built off the GUI thread and go in as they come, while the window
// stays free to use.
void ReportWindow::BuildReports() {
  if (m_unbuilt.empty()) return;
  for (const report::LoggedFile* file : std::exchange(m_unbuilt, {})) {
    if (file->HasReport()) {
      m_model->SetFileReport(*file, &file->Report());
    } else {
      m_waiting.push_back(file);
      m_builder.Request(*file);
    }
  }
  if (m_waiting.empty()) return Settle();
  // At once, before the view picks a current node of its own.
  if (!reportTree->currentIndex().isValid())
    reportTree->setCurrentIndex(m_model->index(0, 0, m_model->index(0, 0)));
  buildLabel->setText(QStringLiteral("Building the reports \u2026"));
  buildProgress->setValue(0);
  buildBar->show();
}

bool ReportWindow::StopWaiting(const report::LoggedFile* file) {
  const auto found = std::find(m_waiting.begin(), m_waiting.end(), file);
  if (found == m_waiting.end()) return false;
  m_waiting.erase(found);
  return true;
}

void ReportWindow::ReportBuilt(const report::LoggedFile* file) {
  if (!StopWaiting(file)) return;
  m_model->SetFileReport(*file, &file->Report());
  if (m_waiting.empty()) Settle();
}

// Out of memory the node says so, as the model shows a missing report; a cancelled one shows
// its summary until the window is brought up again, and the file's import is untouched either
// way.
void ReportWindow::ReportFailed(const report::LoggedFile* file, bool outOfMemory,
                                const QString& message) {
  if (!StopWaiting(file)) return;
  if (outOfMemory) {
    m_model->SetFileReport(*file, nullptr);
  } else {
    report::FileReport& shown = m_cancelled.emplace_back();
    shown.path = file->Record().Path();
    shown.summary = message.toStdString();
    shown.outcome = shown.summary;
    m_model->SetFileReport(*file, &shown);
    m_cancelledFiles.push_back(file);
  }
  if (m_waiting.empty()) Settle();
}

void ReportWindow::ShowProgress(const report::LoggedFile* file, qint64 bytesRead, qint64 bytes,
                                int queued) {
  if (std::find(m_waiting.begin(), m_waiting.end(), file) == m_waiting.end()) return;
  const std::string& path = file->Record().Path();
  QString text = QStringLiteral("Reading %1 again for its report")
                     .arg(TextFromBytes(std::string_view(path).substr(path.rfind('/') + 1)));
  if (queued > 0) text += QStringLiteral(", %1 more after it").arg(queued);
  buildLabel->setText(text);
  buildProgress->setValue(
      bytes > 0 ? static_cast<int>(std::min<qint64>(100, 100 * bytesRead / bytes)) : 0);
}

// Every report asked for is in: the newest commands open, the view keeps its place.
void ReportWindow::Settle() {
  buildBar->hide();
  OpenNewest(std::exchange(m_unopened, 0));
  FitColumns();
  if (m_shownFile.isValid())
    reportTree->scrollTo(m_shownFile);
  else if (m_keptTop.isValid())
    reportTree->scrollTo(m_keptTop, QAbstractItemView::PositionAtTop);
  m_keptTop = QModelIndex();
  m_shownFile = QModelIndex();
  if (!reportTree->currentIndex().isValid())
    reportTree->setCurrentIndex(m_model->index(0, 0, m_model->index(0, 0)));
}

// The newest commands open onto their files, and each file onto its hint and its reasons with
// their counts; the anchors stay folded away until asked for.
void ReportWindow::OpenNewest(int commands) {
  for (int row = 0; row < commands; ++row) {
    const QModelIndex command = m_model->index(row, 0);
    reportTree->expand(command);
    for (int file = 0; file < m_model->rowCount(command); ++file)
      reportTree->expand(m_model->index(file, 0, command));
  }
}

// The Line column as wide as the widest line number needs below the indentation of an anchor
// (command > file > reason > anchor, the root decorated too).
void ReportWindow::FitColumns() {
  constexpr int AnchorLevels = 4;
  const QFontMetrics metrics(reportTree->font());
  const int margins =
      2 * (reportTree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, reportTree) + 1);
  const QString widest = QString::number(std::max(1, m_model->WidestLine()));
  QHeaderView* header = reportTree->header();
  const int width = std::max(
      header->sectionSizeHint(ReportTreeModel::LineColumn),
      AnchorLevels * reportTree->indentation() + metrics.horizontalAdvance(widest) + margins);
  header->resizeSection(ReportTreeModel::LineColumn, width);
}

}  // namespace app
