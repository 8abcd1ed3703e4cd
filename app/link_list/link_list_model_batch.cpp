// The list's batches: one model reset for many changes, with the selection carried through
// in the store's flags and the current and top rows moved along with their entries.
#include <QAbstractItemView>
#include <QItemSelectionModel>

#include "app/link_list/link_list_model.h"

namespace app {
namespace {

void KeepOnInsert(int& row, int pos) {
  if (row >= 0 && pos <= row) ++row;
}

// A row whose entry goes names the entry that comes to stand in its place.
void KeepOnRemove(int& row, int first, int last) {
  if (row > last)
    row -= last - first + 1;
  else if (row >= first)
    row = first;
}

}  // namespace

void LinkListModel::BeginBatch() {
  if (m_batchDepth++ > 0) return;
  m_keptCurrent = m_view ? m_view->currentIndex().row() : -1;
  m_keptTop = m_view ? m_view->indexAt(QPoint(0, 0)).row() : -1;
  if (m_selection) {
    for (const QItemSelectionRange& range : m_selection->selection())
      for (int row = range.top(); row <= range.bottom(); ++row) Store().SetSelected(row, true);
  }
  beginResetModel();
}

void LinkListModel::EndBatch() {
  // The entries the batch added take their places, moving the kept rows along, before the
  // view reads the list again.
  if (m_batchDepth == 1) PlaceWaiting();
  if (--m_batchDepth > 0) return;
  endResetModel();
  RestoreSelection();
  RestoreRows(m_keptCurrent, m_keptTop);
}

void LinkListModel::RestoreRows(int current, int top) {
  const int count = EntryCount();
  if (!m_view || count == 0) return;
  if (current >= 0)
    m_selection->setCurrentIndex(index(std::min(current, count - 1)),
                                 QItemSelectionModel::NoUpdate);
  if (top >= 0) m_view->scrollTo(index(std::min(top, count - 1)), QAbstractItemView::PositionAtTop);
}

void LinkListModel::KeepRowsOnInsert(int pos) {
  KeepOnInsert(m_keptCurrent, pos);
  KeepOnInsert(m_keptTop, pos);
}

void LinkListModel::KeepRowsOnRemove(int first, int last) {
  KeepOnRemove(m_keptCurrent, first, last);
  KeepOnRemove(m_keptTop, first, last);
}

void LinkListModel::RestoreSelection() {
  QItemSelection selection;
  const int count = EntryCount();
  for (int row = 0; row < count;) {
    if (!Store().At(row).selected) {
      ++row;
      continue;
    }
    const int first = row;
    while (row < count && Store().At(row).selected) Store().SetSelected(row++, false);
    selection.select(index(first), index(row - 1));
  }
  if (m_selection && !selection.isEmpty())
    m_selection->select(selection, QItemSelectionModel::Select);
}

}  // namespace app
