#include "links/list_change.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

#include "links/entry_deletion.h"
#include "links/entry_order.h"

namespace links {
namespace {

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
  // Sorted by hash, each text is found by a search and told apart from others of its hash by
  // its bytes.
  std::vector<std::pair<std::uint64_t, std::size_t>> wanted;
  wanted.reserve(texts.size());
  for (std::size_t k = 0; k < texts.size(); ++k)
    wanted.emplace_back(ChangeRecorder::DefaultHash(texts[k]), k);
  std::sort(wanted.begin(), wanted.end());
  std::size_t found = 0;
  for (int p = 0; p < n && found < texts.size(); ++p) {
    const std::string_view entry = list.EntryAt(p);
    const std::uint64_t hash = ChangeRecorder::DefaultHash(entry);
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

std::uint64_t ChangeRecorder::DefaultHash(std::string_view text) noexcept {
  return std::hash<std::string_view>{}(text);
}

void ChangeRecorder::AddEntry(std::string_view text, const EntryFacts& facts) {
  if (m_fromEmpty) return m_list.AddEntry(text, facts);
  const std::uint64_t hash = m_hash(text);
  m_list.AddEntry(text, facts);
  m_added.push_back(hash);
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
  if (!m_fromEmpty) m_removed.push_back(std::move(gone));
  return true;
}

void ChangeRecorder::ReplaceEntry(int i, std::string_view text) {
  if (!m_fromEmpty && i >= 0 && i < m_list.EntryCount()) {
    noteRemoval(i, i);
    m_added.push_back(m_hash(text));
  }
  m_list.ReplaceEntry(i, text);
}

void ChangeRecorder::noteRemoval(int first, int last) {
  if (m_fromEmpty) return;
  for (int i = first; i <= last; ++i)
    m_removed.push_back({std::string(m_list.EntryAt(i)), m_list.IsSelected(i), m_list.FactsAt(i)});
}

namespace {

// The hashes of the added entries, each with how many entries were added of it, how many the
// list holds and whether a removed entry has it too. Open addressing; 0 marks a free slot, so a
// hash of 0 goes in as 1.
class HashTally {
 public:
  // 16 bits hold the counts (a list holds at most MaxEntries), so a slot takes 16 bytes.
  struct Slot {
    std::uint64_t hash = 0;
    std::uint16_t added = 0;
    std::uint16_t present = 0;
    bool gone = false;
  };

  explicit HashTally(const std::vector<std::uint64_t>& added) {
    std::size_t size = 2;
    while (size < 2 * added.size()) size *= 2;
    m_slots.resize(size);
    for (const std::uint64_t hash : added) {
      Slot& slot = at(hash);
      slot.hash = key(hash);
      if (slot.added == UINT16_MAX) m_overflow = true;
      ++slot.added;
    }
  }
  // One text added more often than 16 bits count (a drop of many files that each replace it).
  bool overflow() const { return m_overflow; }
  // The slot of hash, or nothing when no added entry has it.
  Slot* find(std::uint64_t hash) {
    Slot& slot = at(hash);
    return slot.hash == 0 ? nullptr : &slot;
  }
  const std::vector<Slot>& slots() const { return m_slots; }

 private:
  static std::uint64_t key(std::uint64_t hash) { return hash == 0 ? 1 : hash; }
  Slot& at(std::uint64_t hash) {
    const std::uint64_t k = key(hash);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = static_cast<std::size_t>(k) & mask;
    while (m_slots[i].hash != 0 && m_slots[i].hash != k) i = (i + 1) & mask;
    return m_slots[i];
  }

  std::vector<Slot> m_slots;
  bool m_overflow = false;
};

}  // namespace

// Entries of one text are alike, so the change is known per text: how many more or fewer the
// list holds of it. Grouped by hash, that holds as long as every text of a hash is one text.
// The import never adds an entry the list already holds, so where no removed entry shares a
// hash, each entry of an added hash is an added one, and there are as many as were added unless
// one that was there before shares the hash. The few hashes that a removed entry shares too (a
// title continued on the next line) are settled by the entries' bytes.
std::optional<ListChange> ChangeRecorder::take() {
  const bool fromEmpty = m_fromEmpty;
  m_fromEmpty = m_list.EntryCount() == 0;
  if (!fromEmpty) return takeNoted();
  // Every entry there is came in since, and every one that left had come in since.
  ListChange change;
  change.remove.resize(static_cast<std::size_t>(m_list.EntryCount()));
  std::iota(change.remove.begin(), change.remove.end(), 0);
  return change;
}

std::optional<ListChange> ChangeRecorder::takeNoted() {
  std::vector<std::uint64_t> added = std::move(m_added);
  std::vector<HeldEntry> removed = std::move(m_removed);
  m_added.clear();
  m_removed.clear();
  HashTally tally(added);
  if (tally.overflow()) return std::nullopt;

  ListChange change;
  std::vector<std::pair<std::uint64_t, std::size_t>> gone;  // hash, index into removed
  for (std::size_t k = 0; k < removed.size(); ++k) {
    const std::uint64_t hash = m_hash(removed[k].text);
    if (HashTally::Slot* slot = tally.find(hash)) {
      slot->gone = true;
      gone.emplace_back(hash, k);
    } else {
      change.add.push_back(std::move(removed[k]));
    }
  }
  std::vector<std::pair<std::uint64_t, int>> shared;  // hash, position: of a hash in gone
  const int n = m_list.EntryCount();
  change.remove.reserve(added.size());
  for (int p = 0; p < n && !added.empty(); ++p) {
    const std::uint64_t hash = m_hash(m_list.EntryAt(p));
    HashTally::Slot* slot = tally.find(hash);
    if (slot == nullptr) continue;
    if (slot->gone) {
      shared.emplace_back(hash, p);
    } else if (++slot->present > slot->added) {
      return std::nullopt;
    } else {
      change.remove.push_back(p);
    }
  }
  for (const HashTally::Slot& slot : tally.slots())
    if (slot.hash != 0 && !slot.gone && slot.present != slot.added) return std::nullopt;

  std::sort(gone.begin(), gone.end());
  std::sort(shared.begin(), shared.end());
  const std::size_t settled = change.remove.size();
  auto g = gone.begin();
  auto p = shared.begin();
  while (g != gone.end()) {
    const std::uint64_t hash = g->first;
    auto goneEnd = g;
    while (goneEnd != gone.end() && goneEnd->first == hash) ++goneEnd;
    while (p != shared.end() && p->first < hash) ++p;
    auto sharedEnd = p;
    while (sharedEnd != shared.end() && sharedEnd->first == hash) ++sharedEnd;
    std::optional<std::string_view> text;
    const auto sameText = [&](std::string_view other) {
      if (!text) text = other;
      return *text == other;
    };
    for (auto e = p; e != sharedEnd; ++e)
      if (!sameText(m_list.EntryAt(e->second))) return std::nullopt;
    for (auto e = g; e != goneEnd; ++e)
      if (!sameText(removed[e->second].text)) return std::nullopt;
    const std::ptrdiff_t more =
        static_cast<std::ptrdiff_t>(tally.find(hash)->added) - (goneEnd - g);
    if (more > sharedEnd - p) return std::nullopt;
    for (auto e = sharedEnd - std::max<std::ptrdiff_t>(more, 0); e != sharedEnd; ++e)
      change.remove.push_back(e->second);
    for (auto e = g; e != g + std::max<std::ptrdiff_t>(-more, 0); ++e)
      change.add.push_back(std::move(removed[e->second]));
    g = goneEnd;
    p = sharedEnd;
  }
  // The positions settled by bytes are few; the rest came in list order.
  std::sort(change.remove.begin() + static_cast<std::ptrdiff_t>(settled), change.remove.end());
  std::inplace_merge(change.remove.begin(),
                     change.remove.begin() + static_cast<std::ptrdiff_t>(settled),
                     change.remove.end());
  return change;
}

}  // namespace links
