// The rows of the results as linkfang-collect --check prints them (check/check_row.h), for
// Ctrl+C and for "Save results as ...".
#include <algorithm>

#include "app/link_check/check_results_model.h"
#include "app/widgets/entry_text.h"
#include "check/check_row.h"
#include "links/entry.h"

namespace app {

// The same entry can come in twice, picked itself and through its state. Sorting puts the equal
// pointers side by side, because each position belongs to one Entry, and unique then drops the
// repeats: positions 5, 2, 5 become 2, 5.
std::vector<const CheckResultsModel::Entry*> CheckResultsModel::InListOrder(
    std::vector<const Entry*> entries) {
  std::sort(entries.begin(), entries.end(),
            [](const Entry* a, const Entry* b) { return a->position < b->position; });
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  return entries;
}

std::string CheckResultsModel::RowOf(const Entry& entry) {
  // The URL is cut from the copied text, so it is the one Refresh took even if the list has
  // changed since.
  return check::CheckRow(links::EntryURL(entry.text, entry.titleLength), *entry.result);
}

QString CheckResultsModel::ResultRows(const QModelIndexList& picked) const {
  std::vector<const Entry*> entries;
  for (const QModelIndex& index : picked) {
    if (!index.isValid() || index.model() != this) continue;
    // Id 0 marks a state node, which stands for all its entries; otherwise the id less one is the
    // group's row.
    if (index.internalId() == 0) {
      for (const Entry& entry : m_groups[static_cast<std::size_t>(index.row())].entries)
        entries.push_back(&entry);
    } else {
      const Group& group = m_groups[static_cast<std::size_t>(index.internalId() - 1)];
      entries.push_back(&group.entries[static_cast<std::size_t>(index.row())]);
    }
  }
  QString text;
  for (const Entry* entry : InListOrder(std::move(entries))) {
    std::string row = RowOf(*entry);
    row.pop_back();  // the line end, which the text gets as its own
    text.append(ReportLineText(row));
  }
  return text;
}

std::string CheckResultsModel::AllRows() const {
  std::vector<const Entry*> entries;
  for (const Group& group : m_groups)
    for (const Entry& entry : group.entries) entries.push_back(&entry);
  std::string rows;
  // The groups are merged back into list order; each row brings its own line end.
  for (const Entry* entry : InListOrder(std::move(entries))) rows += RowOf(*entry);
  return rows;
}

}  // namespace app
