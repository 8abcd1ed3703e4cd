#include "links/list_change.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "links/entry_order.h"

namespace links {
namespace {

// Deletes the positions (ascending) a run at a time, the last run first, so that the runs
// before it keep their positions.
void deletePositions(LinkList& list, const std::vector<int>& positions) {
  for (auto end = positions.size(); end > 0;) {
    auto first = end - 1;
    while (first > 0 && positions[first - 1] + 1 == positions[first]) --first;
    list.DeleteEntries(positions[first], static_cast<int>(end - first));
    end = first;
  }
}

// Where each of the entries stands in the list, entry k at result[k]; two entries of the same
// text take two positions. A few are looked up by the list's own search; many at once, by one
// walk over the list.
std::vector<int> positionsOf(const LinkList& list, const std::vector<std::string_view>& texts) {
  std::vector<int> positions(texts.size(), -1);
  const int n = list.EntryCount();
  if (texts.size() * 64 < static_cast<std::size_t>(n)) {
    for (std::size_t k = 0; k < texts.size(); ++k) {
      // The entry stands among those equal to it for the duplicate test, which follow the
      // first one the search gives.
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
  std::unordered_multimap<std::string_view, std::size_t> wanted;
  wanted.reserve(texts.size());
  for (std::size_t k = 0; k < texts.size(); ++k) wanted.emplace(texts[k], k);
  for (int p = 0; p < n && !wanted.empty(); ++p) {
    const auto found = wanted.find(list.EntryAt(p));
    if (found == wanted.end()) continue;
    positions[found->second] = p;
    wanted.erase(found);
  }
  return positions;
}

}  // namespace

ListChange RemovalChange(const LinkList& list, const std::vector<int>& positions) {
  ListChange change;
  change.add.reserve(positions.size());
  for (const int p : positions)
    change.add.push_back({std::string(list.EntryAt(p)), list.IsSelected(p)});
  return change;
}

AppliedChange ApplyChange(LinkList& list, ListChange change) {
  AppliedChange applied;
  // The texts are copied before anything is deleted, so running out of memory changes nothing.
  applied.inverse.add = RemovalChange(list, change.remove).add;
  deletePositions(list, change.remove);
  for (const HeldEntry& entry : change.add) list.AddEntry(entry.text);

  std::vector<std::string_view> texts;
  texts.reserve(change.add.size());
  for (const HeldEntry& entry : change.add) texts.push_back(entry.text);
  const std::vector<int> positions = positionsOf(list, texts);
  for (std::size_t k = 0; k < positions.size(); ++k) {
    if (positions[k] < 0) continue;
    applied.inverse.remove.push_back(positions[k]);
    if (change.add[k].selected) applied.selected.push_back(positions[k]);
  }
  std::sort(applied.inverse.remove.begin(), applied.inverse.remove.end());
  std::sort(applied.selected.begin(), applied.selected.end());
  return applied;
}

void ChangeRecorder::AddEntry(std::string_view text) {
  m_added.emplace_back(text);
  try {
    m_list.AddEntry(text);
  } catch (...) {
    m_added.pop_back();
    throw;
  }
}

void ChangeRecorder::DeleteEntries(int first, int count) {
  const int n = m_list.EntryCount();
  if (first >= 0 && first < n && count > 0)
    noteRemoval(first, first + std::min(count, n - first) - 1);
  m_list.DeleteEntries(first, count);
}

// The list says which entry went, so that a continuation's delete of the entry its anchor
// line added needs no position.
bool ChangeRecorder::DeleteEqualEntry(std::string_view text, HeldEntry* removed) {
  HeldEntry gone;
  if (!m_list.DeleteEqualEntry(text, &gone)) return false;
  if (removed) *removed = gone;
  m_removed.push_back(std::move(gone));
  return true;
}

void ChangeRecorder::ReplaceEntry(int i, std::string_view text) {
  if (i >= 0 && i < m_list.EntryCount()) {
    noteRemoval(i, i);
    m_added.emplace_back(text);
  }
  m_list.ReplaceEntry(i, text);
}

void ChangeRecorder::noteRemoval(int first, int last) {
  for (int i = first; i <= last; ++i)
    m_removed.push_back({std::string(m_list.EntryAt(i)), m_list.IsSelected(i)});
}

ListChange ChangeRecorder::take() {
  // An entry both added and removed (a title continued on the next line replaces the entry its
  // anchor line added) is no change at all.
  std::unordered_map<std::string_view, int> addedCount;
  for (const std::string& text : m_added) ++addedCount[text];
  ListChange change;
  for (HeldEntry& entry : m_removed) {
    const auto added = addedCount.find(entry.text);
    if (added != addedCount.end() && added->second > 0)
      --added->second;
    else
      change.add.push_back(std::move(entry));
  }
  std::vector<std::string_view> kept;
  for (auto& [text, count] : addedCount)
    for (; count > 0; --count) kept.push_back(text);
  change.remove = positionsOf(m_list, kept);
  std::erase(change.remove, -1);
  std::sort(change.remove.begin(), change.remove.end());
  m_added.clear();
  m_removed.clear();
  return change;
}

}  // namespace links
