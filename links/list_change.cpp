#include "links/list_change.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "links/entry_deletion.h"
#include "links/entry_order.h"

namespace links {
namespace {

// Where each of the entries stands in the list, entry k at result[k], by the list's own search:
// the entry stands among those equal to it for the duplicate test, which follow the first one
// the search gives. Two entries of the same text take two positions.
std::vector<int> PositionsBySearch(const LinkList& list,
                                   const std::vector<std::string_view>& texts) {
  std::vector<int> positions(texts.size(), -1);
  const int n = list.EntryCount();
  for (std::size_t k = 0; k < texts.size(); ++k) {
    for (int p = std::max(list.FindEntry(texts[k]), 0);
         p < n && SameEntry(list.EntryAt(p), texts[k]); ++p) {
      if (list.EntryAt(p) != texts[k] ||
          std::find(positions.begin(), positions.end(), p) != positions.end())
        continue;
      positions[k] = p;
      break;
    }
  }
  return positions;
}

// The same by one walk over the list: sorted by hash, each text is found by a search and told
// apart from others of its hash by its bytes.
std::vector<int> PositionsByWalk(const LinkList& list, const std::vector<std::string_view>& texts) {
  const std::hash<std::string_view> hashOf;
  std::vector<int> positions(texts.size(), -1);
  std::vector<std::pair<std::uint64_t, std::size_t>> wanted;
  wanted.reserve(texts.size());
  for (std::size_t k = 0; k < texts.size(); ++k) wanted.emplace_back(hashOf(texts[k]), k);
  std::sort(wanted.begin(), wanted.end());
  const int n = list.EntryCount();
  std::size_t found = 0;
  for (int p = 0; p < n && found < texts.size(); ++p) {
    const std::string_view entry = list.EntryAt(p);
    const std::uint64_t hash = hashOf(entry);
    for (auto w =
             std::lower_bound(wanted.begin(), wanted.end(), std::make_pair(hash, std::size_t{0}));
         w != wanted.end() && w->first == hash; ++w) {
      if (positions[w->second] >= 0 || texts[w->second] != entry) continue;
      positions[w->second] = p;
      ++found;
      break;
    }
  }
  return positions;
}

// A few are looked up one by one; many at once, by one walk.
std::vector<int> PositionsOf(const LinkList& list, const std::vector<std::string_view>& texts) {
  if (texts.size() * 64 < static_cast<std::size_t>(list.EntryCount()))
    return PositionsBySearch(list, texts);
  return PositionsByWalk(list, texts);
}

}  // namespace

ListChange RemovalChange(const LinkList& list, const std::vector<int>& positions,
                         const std::vector<int>& selected) {
  ListChange change;
  change.add.reserve(positions.size());
  auto next = selected.begin();
  for (const int p : positions) {
    while (next != selected.end() && *next < p) ++next;
    change.add.push_back(
        {std::string(list.EntryAt(p)), next != selected.end() && *next == p, list.FactsAt(p)});
  }
  return change;
}

ListChange RemovalChange(const LinkList& list, const std::vector<int>& positions) {
  ListChange change;
  change.add.reserve(positions.size());
  for (const int p : positions)
    change.add.push_back({std::string(list.EntryAt(p)), list.IsSelected(p), list.FactsAt(p)});
  return change;
}

AppliedChange ApplyChange(LinkList& list, ListChange change) {
  AppliedChange applied;
  // The texts are copied before anything is deleted, so running out of memory changes nothing.
  applied.inverse.add = RemovalChange(list, change.remove).add;
  DeleteEntriesAt(list, change.remove);
  for (const HeldEntry& entry : change.add) list.AddEntry(entry.text, entry.facts);

  std::vector<std::string_view> texts;
  texts.reserve(change.add.size());
  for (const HeldEntry& entry : change.add) texts.push_back(entry.text);
  const std::vector<int> positions = PositionsOf(list, texts);
  for (std::size_t k = 0; k < positions.size(); ++k) {
    if (positions[k] < 0) continue;
    applied.inverse.remove.push_back(positions[k]);
    if (change.add[k].selected) applied.selected.push_back(positions[k]);
  }
  std::sort(applied.inverse.remove.begin(), applied.inverse.remove.end());
  std::sort(applied.selected.begin(), applied.selected.end());
  return applied;
}

}  // namespace links
