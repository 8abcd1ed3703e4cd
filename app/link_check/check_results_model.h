// The checked entries for the results window: one top node per state that has entries, broken
// states first, each with its count; under it its entries in list order, with the code and the
// final address. The model is a picture of the list and the results as Refresh() found them;
// the window refreshes it when either changes. Built in check_results_model.cpp, its copied
// rows in check_results_model_copy.cpp.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <string>
#include <vector>

#include "check/check_result.h"

namespace links {
class LinkList;
}  // namespace links

namespace app {

class CheckResults;

class CheckResultsModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  enum Column { EntryColumn, CodeColumn, FinalColumn, ColumnCount };
  // Everything about a node, for the details pane: a state's count and meaning; an entry's
  // state, status, time, explanation and the chain of addresses it followed.
  static constexpr int DetailsRole = Qt::UserRole;
  // A state node's check::LinkState, as an int; an entry's its entry's bytes (QByteArray).
  static constexpr int KeyRole = Qt::UserRole + 1;

  // The order of the groups: what needs the user first.
  static const std::vector<check::LinkState>& GroupOrder();

  // Reads list and results, which must outlive it, at each refresh only.
  CheckResultsModel(const links::LinkList& list, const CheckResults& results,
                    QObject* parent = nullptr);

  // Takes the list's checked entries afresh, as one model reset.
  void Refresh();
  // The number of entries shown.
  int EntryCount() const;

  // The rows of the picked nodes (a state: all of its entries), as linkfang-collect --check
  // prints them: STATE, CODE, URL, FINAL-URL and HOPS, tab-separated, in list order, each
  // entry once.
  QString ResultRows(const QModelIndexList& picked) const;
  // Every entry's row, in list order, as bytes: what "Save results as ..." writes.
  std::string AllRows() const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  struct Entry {
    std::string text;         // the entry's bytes as the list held them
    std::size_t titleLength;  // where the list said its title ends
    int position;             // in the list, at the refresh
    const check::CheckResult* result;
  };
  struct Group {
    check::LinkState state;
    std::vector<Entry> entries;
  };
  // Each entry once, in list order.
  static std::vector<const Entry*> InListOrder(std::vector<const Entry*> entries);
  static std::string RowOf(const Entry& entry);
  QVariant GroupData(const Group& group, int column, int role) const;
  QVariant EntryData(const Entry& entry, int column, int role) const;

  const links::LinkList& m_list;
  const CheckResults& m_results;
  std::vector<Group> m_groups;
};

}  // namespace app
