// The selection as positions, for the commands that read or set it as a whole.
#include <QAbstractItemView>
#include <QItemSelectionModel>

#include "app/link_list/link_list_model.h"

namespace app {

std::vector<int> LinkListModel::SelectedPositions() const {
  std::vector<int> positions;
  for (const links::EntryRun run : SelectedRuns())
    for (int row = run.first; row < run.first + run.count; ++row) positions.push_back(row);
  return positions;
}

void LinkListModel::SelectPositions(const std::vector<int>& positions, bool clearOthers) {
  if (!m_selection) return;
  QItemSelection selection;
  for (const links::EntryRun run : links::RunsOf(positions))
    selection.append(QItemSelectionRange(index(run.first), index(run.first + run.count - 1)));
  // Qt works out what a new selection changed against the old one range by range, which costs
  // the product of their counts; cleared first, either side of each step is empty.
  if (clearOthers) m_selection->clearSelection();
  if (!selection.isEmpty()) m_selection->select(selection, QItemSelectionModel::Select);
}

LinkListModel::ViewPlace LinkListModel::CurrentViewPlace() const {
  ViewPlace place;
  place.selected = SelectedPositions();
  if (m_view) {
    place.current = m_view->currentIndex().row();
    place.top = m_view->indexAt(QPoint(0, 0)).row();
  }
  return place;
}

void LinkListModel::RestoreViewPlace(const ViewPlace& place) {
  SelectPositions(place.selected, true);
  RestoreRows(place.current, place.top);
}

}  // namespace app
