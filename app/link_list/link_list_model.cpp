#include "app/link_list/link_list_model.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QTimer>
#include <utility>

#include "app/widgets/entry_text.h"
#include "links/errors.h"

namespace app {

LinkListModel::LinkListModel(QObject* parent) : QAbstractListModel(parent) {}

void LinkListModel::SetView(QAbstractItemView* view) {
  m_view = view;
  m_selection = view ? view->selectionModel() : nullptr;
  if (view) SetFont(view->font());
}

void LinkListModel::SetFont(const QFont& font) { m_widest.SetFont(font, *this); }

// The text as given: reading it back from the store would cost a search per entry.
void LinkListModel::AddEntry(std::string_view text, const links::EntryFacts& facts) {
  StoredLinkList::AddEntry(text, facts);
  m_widest.Added(text);
}

void LinkListModel::ReplaceEntry(int i, std::string_view text) {
  const bool inList = i >= 0 && i < EntryCount();
  if (inList) m_widest.Removed(EntryAt(i));
  StoredLinkList::ReplaceEntry(i, text);
  m_widest.Added(EntryAt(i));
  // Rows that change their text keep the view's layout; the extent may have changed.
  if (!InBatch()) RelayoutLater();
}

// Once for any number of changes before the event loop runs again.
void LinkListModel::RelayoutLater() {
  if (!m_view || m_relayoutPending) return;
  m_relayoutPending = true;
  QTimer::singleShot(0, this, [this] {
    m_relayoutPending = false;
    if (m_view) m_view->doItemsLayout();
  });
}

int LinkListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : EntryCount();
}

QVariant LinkListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= EntryCount()) return {};
  if (role == Qt::DisplayRole) return EntryDisplayText(EntryAt(index.row()));
  return m_marks ? m_marks(index.row(), role) : QVariant();
}

// Only the rows in sight are read again; the text and the order stay as they are.
void LinkListModel::MarksChanged() {
  if (EntryCount() == 0 || InBatch()) return;
  emit dataChanged(index(0), index(EntryCount() - 1),
                   {Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

bool LinkListModel::IsSelected(int i) const {
  if (i < 0 || i >= EntryCount()) throw links::EListError();
  if (InBatch()) return Store().At(i).selected;
  return m_selection && m_selection->isRowSelected(i, QModelIndex());
}

void LinkListModel::Redraw() {
  if (m_view) m_view->viewport()->repaint();
}

// Qt's ranges may touch or overlap.
std::vector<links::EntryRun> LinkListModel::SelectedRuns() const {
  std::vector<links::EntryRun> runs;
  if (!m_selection) return runs;
  for (const QItemSelectionRange& range : m_selection->selection())
    runs.push_back({range.top(), range.bottom() - range.top() + 1});
  return links::JoinRuns(std::move(runs));
}

void LinkListModel::DeleteEntriesAt(const std::vector<int>& positions) {
  if (positions.empty()) return;
  // At each row removal Qt walks every persistent index the selection ever made: one reset
  // for all the rows costs less.
  const Batch batch(*this);
  links::DeleteEntriesAt(*this, positions);
}

void LinkListModel::AboutToInsert(int pos) {
  if (InBatch())
    KeepRowsOnInsert(pos);
  else
    beginInsertRows(QModelIndex(), pos, pos);
}

void LinkListModel::Inserted(int /*pos*/) {
  if (!InBatch()) endInsertRows();
}

void LinkListModel::AboutToRemove(int first, int last) {
  if (first == 0 && last == EntryCount() - 1)
    m_widest.clear();
  else
    for (int i = first; i <= last; ++i) m_widest.Removed(EntryAt(i));
  if (InBatch())
    KeepRowsOnRemove(first, last);
  else
    beginRemoveRows(QModelIndex(), first, last);
}

void LinkListModel::Removed(int /*first*/, int /*last*/) {
  if (!InBatch()) endRemoveRows();
}

void LinkListModel::Withdrawn(std::string_view text) { m_widest.Removed(text); }

// Every row shows another text now, unselected, as after a ReplaceEntry of each.
void LinkListModel::Reread() {
  m_widest.Rejudge();
  if (EntryCount() == 0) return;
  if (m_selection && m_selection->hasSelection()) m_selection->clearSelection();
  emit dataChanged(index(0), index(EntryCount() - 1), {Qt::DisplayRole});
  if (!InBatch()) RelayoutLater();
}

void LinkListModel::Replaced(int pos) {
  if (InBatch()) return;
  const QModelIndex row = index(pos);
  emit dataChanged(row, row, {Qt::DisplayRole});
  if (m_selection && m_selection->hasSelection())
    m_selection->select(row, QItemSelectionModel::Deselect);
}

}  // namespace app
