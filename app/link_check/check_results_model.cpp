/*
 * Shows the checked entries as a two-level tree, states on top and their entries below, for Qt
 * views to read. Refresh sorts the list's entries into groups and swaps them in as one reset;
 * rows, counts and texts then come from m_groups, not from the list. An index carries its place in
 * the tree in its row and internal id, so index, parent, rowCount and data must agree on that
 * coding. data uses the same id to choose between GroupData and EntryData.
 */
#include "app/link_check/check_results_model.h"

#include <QLocale>
#include <array>

#include "app/link_check/check_marks.h"
#include "app/link_check/check_results.h"
#include "app/widgets/entry_text.h"
#include "links/entry.h"
#include "links/link_list.h"

namespace app {
namespace {

using check::LinkState;

// A top node's internal id; an entry's is its group's row + 1.
constexpr quintptr TopId = 0;

// The fixed locale groups digits alike on every system: 32767 becomes 32,767.
QString CountText(std::size_t count) {
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(static_cast<qulonglong>(count));
}

// What a state says about the entries in it, for the details of its node.
QString StateMeaning(LinkState state) {
  switch (state) {
    case LinkState::Ok:
      return QStringLiteral("The address answered at once.");
    case LinkState::Moved:
      return QStringLiteral(
          "The address moved for good: Links > Replace with Final Address gives the entry the "
          "new one.");
    case LinkState::Redirected:
      return QStringLiteral("The address sends visitors elsewhere for now; it still works.");
    case LinkState::ToFrontPage:
      return QStringLiteral(
          "The address leads to the site's front page: the page is probably gone.");
    case LinkState::Blocked:
      return QStringLiteral(
          "The server is up but refuses a program; a browser may still get the page. Not broken.");
    case LinkState::NotChecked:
      return QStringLiteral(
          "Not asked: the check was cancelled first, the address is not http(s), or it leads "
          "to another scheme.");
    // Takes every state without a case above, such as Dead or Timeout; a new state that is not
    // broken needs its own case.
    default:
      return QStringLiteral("Broken: the page could not be had.");
  }
}

}  // namespace

const std::vector<LinkState>& CheckResultsModel::GroupOrder() {
  // Refresh makes groups from this list only, so a state left out here would have its entries
  // dropped from the tree.
  static const std::vector<LinkState> order = {
      LinkState::Dead,        LinkState::ServerError, LinkState::Timeout,
      LinkState::Refused,     LinkState::Reset,       LinkState::NoSuchHost,
      LinkState::TlsError,    LinkState::Loop,        LinkState::TooManyRedirects,
      LinkState::ToFrontPage, LinkState::Blocked,     LinkState::Moved,
      LinkState::Redirected,  LinkState::NotChecked,  LinkState::Ok};
  return order;
}

CheckResultsModel::CheckResultsModel(const links::LinkList& list, const CheckResults& results,
                                     QObject* parent)
    : QAbstractItemModel(parent), m_list(list), m_results(results) {}

void CheckResultsModel::Refresh() {
  const std::vector<LinkState>& order = GroupOrder();
  // The new groups are built aside, as m_groups must stay as the views know it until
  // beginResetModel.
  std::vector<Group> groups;
  for (const LinkState state : order) groups.push_back({state, {}});
  const int count = m_list.EntryCount();
  for (int i = 0; i < count; ++i) {
    const check::CheckResult* result = m_results.OfEntry(m_list, i);
    if (result == nullptr) continue;
    for (Group& group : groups) {
      if (group.state != result->state) continue;
      // The text is copied along with its title length, so a row can still be shown and its URL
      // cut out after the list has changed. The result is only pointed to, in m_results.
      group.entries.push_back(
          {std::string(m_list.EntryAt(i)), m_list.FactsAt(i).titleLength, i, result});
      break;
    }
  }
  // Empty groups go before the rows are numbered: with only Dead and Ok filled, Ok is row 1, not
  // 14.
  std::erase_if(groups, [](const Group& group) { return group.entries.empty(); });
  beginResetModel();
  m_groups = std::move(groups);
  endResetModel();
}

int CheckResultsModel::EntryCount() const {
  int count = 0;
  for (const Group& group : m_groups) count += static_cast<int>(group.entries.size());
  return count;
}

QModelIndex CheckResultsModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= ColumnCount) return {};
  if (!parent.isValid())
    return row < static_cast<int>(m_groups.size()) ? createIndex(row, column, TopId)
                                                   : QModelIndex();
  if (parent.internalId() != TopId || parent.row() >= static_cast<int>(m_groups.size())) return {};
  const Group& group = m_groups[static_cast<std::size_t>(parent.row())];
  if (row >= static_cast<int>(group.entries.size())) return {};
  // The id names the group, shifted by one to keep 0 for top nodes: the entry at row 4 under group
  // 2 gets row 4 and id 3.
  return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

// Undoes the coding of index: id 3 leads back to group row 2. The parent is given in column 0, the
// only one where rowCount reports children.
QModelIndex CheckResultsModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == TopId) return {};
  return createIndex(static_cast<int>(child.internalId() - 1), 0, TopId);
}

int CheckResultsModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(m_groups.size());
  if (parent.internalId() != TopId || parent.column() != 0) return 0;
  return static_cast<int>(m_groups[static_cast<std::size_t>(parent.row())].entries.size());
}

int CheckResultsModel::columnCount(const QModelIndex& /*parent*/) const { return ColumnCount; }

QVariant CheckResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const std::array<QString, ColumnCount> titles = {
      QStringLiteral("Entry"), QStringLiteral("Code"), QStringLiteral("Final address")};
  return section >= 0 && section < ColumnCount ? titles[static_cast<std::size_t>(section)]
                                               : QVariant();
}

// The index must date from after the last reset, since its row and id are looked up in m_groups as
// they are.
QVariant CheckResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (index.internalId() == TopId)
    return GroupData(m_groups[static_cast<std::size_t>(index.row())], index.column(), role);
  const Group& group = m_groups[static_cast<std::size_t>(index.internalId() - 1)];
  return EntryData(group.entries[static_cast<std::size_t>(index.row())], index.column(), role);
}

QVariant CheckResultsModel::GroupData(const Group& group, int column, int role) const {
  const QString name = TextFromBytes(check::StateName(group.state));
  switch (role) {
    case Qt::DisplayRole:
      return column == EntryColumn
                 ? QStringLiteral("%1 (%2)").arg(name, CountText(group.entries.size()))
                 : QVariant();
    case Qt::DecorationRole:
      return column == EntryColumn ? QVariant(StateMark(group.state)) : QVariant();
    case DetailsRole:
      // One arg call fills all four places in a single pass, so no inserted text is searched for
      // placeholders.
      return QStringLiteral("%1: %2 %3\n%4")
          .arg(name, CountText(group.entries.size()),
               group.entries.size() == 1 ? QStringLiteral("entry") : QStringLiteral("entries"),
               StateMeaning(group.state));
    case KeyRole:
      return static_cast<int>(group.state);
    default:
      return {};
  }
}

QVariant CheckResultsModel::EntryData(const Entry& entry, int column, int role) const {
  // Never null: Refresh leaves out entries without a result.
  const check::CheckResult& result = *entry.result;
  switch (role) {
    case Qt::DisplayRole:
      if (column == EntryColumn) return EntryDisplayText(entry.text);
      if (column == CodeColumn)
        return result.status != 0 ? QString::number(result.status) : QString();
      return TextFromBytes(result.finalUrl);
    case Qt::ToolTipRole:
      return column == EntryColumn ? ResultTip(result) : QVariant();
    case DetailsRole: {
      QString details = EntryDisplayText(entry.text) + u'\n' + ResultTip(result);
      if (!result.chain.empty()) {
        details += QStringLiteral("\nChain:");
        int hop = 0;
        // Each address is appended after arg has run, so a percent escape such as %20 in it is not
        // taken for a placeholder.
        for (const std::string& address : result.chain)
          details += QStringLiteral("\n  %1. ").arg(++hop) + TextFromBytes(address);
      }
      return details;
    }
    case KeyRole:
      // The raw bytes as a copy of their own, so a key taken before a Refresh stays good after it.
      return QByteArray(entry.text.data(), static_cast<qsizetype>(entry.text.size()));
    default:
      return {};
  }
}

}  // namespace app
