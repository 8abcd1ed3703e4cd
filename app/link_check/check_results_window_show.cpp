// Where the results window opens, how it follows the list and the results, and its save.
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "app/link_check/check_results_model.h"
#include "app/link_check/check_results_window.h"
#include "app/widgets/design_scale.h"
#include "app/widgets/file_dialogs.h"
#include "app/widgets/window_placement.h"
#include "links/output_file.h"

namespace app {
namespace {

// A node by what it shows, so that it can be found again after the model took the list afresh:
// a state, or an entry under its state.
struct NodeKey {
  int state = -1;
  QByteArray entry;
  bool operator<(const NodeKey& other) const {
    return std::tie(state, entry) < std::tie(other.state, other.entry);
  }
};

NodeKey KeyOf(const QModelIndex& index) {
  if (!index.isValid()) return {};
  const QModelIndex group = index.parent().isValid() ? index.parent() : index;
  NodeKey key{group.data(CheckResultsModel::KeyRole).toInt(), {}};
  if (index.parent().isValid()) key.entry = index.data(CheckResultsModel::KeyRole).toByteArray();
  return key;
}

// The nodes of the model that show these keys.
std::vector<QModelIndex> NodesOf(const CheckResultsModel& model, const std::set<NodeKey>& keys) {
  std::vector<QModelIndex> found;
  if (keys.empty()) return found;
  for (int g = 0; g < model.rowCount(); ++g) {
    const QModelIndex group = model.index(g, 0);
    const int state = group.data(CheckResultsModel::KeyRole).toInt();
    if (keys.contains({state, {}})) found.push_back(group);
    const auto first = keys.lower_bound({state, QByteArray("\0", 1)});
    if (first == keys.end() || first->state != state) continue;
    for (int e = 0; e < model.rowCount(group); ++e) {
      const QModelIndex entry = model.index(e, 0, group);
      if (keys.contains({state, entry.data(CheckResultsModel::KeyRole).toByteArray()}))
        found.push_back(entry);
    }
  }
  return found;
}

}  // namespace

void CheckResultsWindow::ShowInFront() {
  if (!std::exchange(m_placed, true)) {
    const DesignScale scale(font(), DesignTextHeight);
    PlaceBesideOwner(*this, scale.size(760, 440), scale.size(520, 280));
  }
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void CheckResultsWindow::showEvent(QShowEvent* event) {
  if (m_stale) Refresh();
  QWidget::showEvent(event);
}

void CheckResultsWindow::ResultsChanged() {
  m_stale = true;
  if (isVisible() && !m_refreshSoon->isActive()) m_refreshSoon->start();
}

// The same states open, the same nodes selected and current, the view where it stood; the
// first time, every state open.
void CheckResultsWindow::Refresh() {
  m_stale = false;
  m_refreshSoon->stop();
  const bool first = m_model->rowCount() == 0;
  std::set<NodeKey> open, selected;
  for (int g = 0; g < m_model->rowCount(); ++g) {
    const QModelIndex group = m_model->index(g, 0);
    if (resultsTree->isExpanded(group)) open.insert(KeyOf(group));
  }
  for (const QModelIndex& index : resultsTree->selectionModel()->selectedRows())
    selected.insert(KeyOf(index));
  const NodeKey current = KeyOf(resultsTree->currentIndex());
  const int scrolled = resultsTree->verticalScrollBar()->value();

  m_model->Refresh();

  for (int g = 0; g < m_model->rowCount(); ++g) {
    const QModelIndex group = m_model->index(g, 0);
    resultsTree->setFirstColumnSpanned(g, QModelIndex(), true);
    if (first || open.contains(KeyOf(group))) resultsTree->expand(group);
  }
  QItemSelection selection;
  for (const QModelIndex& index : NodesOf(*m_model, selected)) selection.select(index, index);
  resultsTree->selectionModel()->select(
      selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  const std::vector<QModelIndex> now = NodesOf(*m_model, {current});
  const QModelIndex currentIndex = now.empty() ? m_model->index(0, 0) : now.front();
  resultsTree->selectionModel()->setCurrentIndex(currentIndex, QItemSelectionModel::NoUpdate);
  resultsTree->verticalScrollBar()->setValue(scrolled);
  if (m_model->rowCount() > 0)
    resultsPages->setCurrentWidget(resultsSplitter);
  else
    resultsPages->setCurrentWidget(emptyNote);
  ShowDetails();
}

// The rows as the command line prints them, through the same save as the list's files: the
// file is written whole or not at all.
void CheckResultsWindow::SaveResults() {
  if (m_stale) Refresh();
  QFileDialog dialog(this);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(
      {QStringLiteral("Tab-separated values (*.tsv)"), QStringLiteral("All files (*)")});
  dialog.setDefaultSuffix(QStringLiteral("tsv"));
  const auto path = RunFileDialog(dialog);
  if (!path) return;
  links::OutputFile file(FileNameBytes(*path));
  file.Write(m_model->AllRows());
  file.Commit();
}

}  // namespace app
