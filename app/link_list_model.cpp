/*
 * Presents the link entries to Qt as a flat list of rows and deletes the selected ones. The insert
 * and remove hooks pass each change on as Qt's begin and end calls, which must bracket it in
 * pairs. DeleteSelected silences the removal hooks through m_quiet and puts one model reset around
 * all its deletions. Until setView supplies a view with a selection model, nothing counts as
 * selected.
 */
#include "app/link_list_model.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <algorithm>

#include "app/entry_text.h"
#include "links/errors.h"

namespace app {

LinkListModel::LinkListModel(QObject* parent) : QAbstractListModel(parent) {}

// Call after the view's setModel(): that call gives the view a new selection model, and the
// pointer kept here would miss it.
void LinkListModel::setView(QAbstractItemView* view) {
  m_view = view;
  m_selection = view ? view->selectionModel() : nullptr;
}

int LinkListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : EntryCount();
}

QVariant LinkListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= EntryCount()) return {};
  return EntryDisplayText(EntryAt(index.row()));
}

bool LinkListModel::IsSelected(int i) const {
  if (i < 0 || i >= EntryCount()) throw links::EListError();
  return m_selection && m_selection->isRowSelected(i, QModelIndex());
}

void LinkListModel::Redraw() {
  if (m_view) m_view->viewport()->repaint();
}

std::vector<LinkListModel::Run> LinkListModel::SelectedRuns() const {
  std::vector<Run> runs;
  if (!m_selection) return runs;
  for (const QItemSelectionRange& range : m_selection->selection())
    runs.push_back({range.top(), range.bottom() - range.top() + 1});
  std::sort(runs.begin(), runs.end(), [](Run a, Run b) { return a.first < b.first; });
  // Ranges may touch or overlap; merge them into maximal runs.
  std::vector<Run> merged;
  for (const Run run : runs) {
    // Runs 2-4 and 5-5 touch, as 5 <= 2 + 3, and become first 2, count 4.
    if (!merged.empty() && run.first <= merged.back().first + merged.back().count) {
      Run& last = merged.back();
      last.count = std::max(last.count, run.first + run.count - last.first);
    } else {
      merged.push_back(run);
    }
  }
  return merged;
}

void LinkListModel::DeleteSelected() {
  const std::vector<Run> runs = SelectedRuns();
  if (runs.empty()) return;
  // At each row removal Qt walks every persistent index the selection ever made, and every
  // selected entry goes anyway: one reset for the whole command is far cheaper. The first
  // entry in sight that stays is brought back to the top.
  const int top = m_view ? m_view->indexAt(QPoint(0, 0)).row() : -1;
  int removedAboveTop = 0;
  beginResetModel();
  m_quiet = true;
  // From the last run to the first, so that the positions of the runs still to go stay valid.
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    // With top 10, a run of 5 from row 8 counts 2; old row 13, the first to stay, is then row 8.
    if (run->first < top) removedAboveTop += std::min(run->count, top - run->first);
    DeleteEntries(run->first, run->count);
  }
  m_quiet = false;
  endResetModel();
  // A top of 0 or more also implies that m_view is set.
  if (top >= 0 && EntryCount() > 0)
    m_view->scrollTo(index(std::min(top - removedAboveTop, EntryCount() - 1)),
                     QAbstractItemView::PositionAtTop);
}

void LinkListModel::aboutToInsert(int pos) { beginInsertRows(QModelIndex(), pos, pos); }

void LinkListModel::inserted(int /*pos*/) { endInsertRows(); }

void LinkListModel::aboutToRemove(int first, int last) {
  if (!m_quiet) beginRemoveRows(QModelIndex(), first, last);
}

void LinkListModel::removed(int /*first*/, int /*last*/) {
  if (!m_quiet) endRemoveRows();
}

void LinkListModel::replaced(int pos) {
  const QModelIndex row = index(pos);
  emit dataChanged(row, row, {Qt::DisplayRole});
  if (m_selection && m_selection->hasSelection())
    m_selection->select(row, QItemSelectionModel::Deselect);
}

}  // namespace app
