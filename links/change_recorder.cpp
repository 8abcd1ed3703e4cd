#include "links/change_recorder.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <span>
#include <string>
#include <utility>

#include "links/hash_tally.h"

namespace links {
namespace {

// A removed entry of an added hash: the hash and the entry's index among the removed ones.
using GoneEntry = std::pair<std::uint64_t, std::size_t>;
// An entry of the list of such a hash: the hash and the entry's position.
using SharedEntry = std::pair<std::uint64_t, int>;

// The removed entries of no added hash go back as they were; those of an added hash are given,
// their hashes marked gone, for their bytes to settle.
std::vector<GoneEntry> PutBackRemoved(std::vector<HeldEntry>& removed, HashTally& tally,
                                      ChangeRecorder::TextHash hash, ListChange& change) {
  std::vector<GoneEntry> gone;
  for (std::size_t k = 0; k < removed.size(); ++k) {
    const std::uint64_t h = hash(removed[k].text);
    if (HashTally::Slot* slot = tally.Find(h)) {
      slot->gone = true;
      gone.emplace_back(h, k);
    } else {
      change.add.push_back(std::move(removed[k]));
    }
  }
  return gone;
}

// The list's entries of an added hash that no removed entry has are the added ones, in list
// order; those of a gone hash are given. False where the list holds more of a hash than were
// added: one that was there before shares its hash.
bool FindAdded(const LinkList& list, ChangeRecorder::TextHash hash, HashTally& tally,
               ListChange& change, std::vector<SharedEntry>& shared) {
  const int n = list.EntryCount();
  for (int p = 0; p < n; ++p) {
    const std::uint64_t h = hash(list.EntryAt(p));
    HashTally::Slot* slot = tally.Find(h);
    if (slot == nullptr) continue;
    if (slot->gone) {
      shared.emplace_back(h, p);
    } else if (++slot->present > slot->added) {
      return false;
    } else {
      change.remove.push_back(p);
    }
  }
  return true;
}

// Fewer than were added of a hash no removed entry has: an added entry has left, and one that
// was there before shares its hash.
bool AllAddedFound(const HashTally& tally) {
  return std::all_of(tally.Slots().begin(), tally.Slots().end(), [](const HashTally::Slot& slot) {
    return slot.hash == 0 || slot.gone || slot.present == slot.added;
  });
}

bool OneText(std::span<const GoneEntry> gone, std::span<const SharedEntry> shared,
             const LinkList& list, const std::vector<HeldEntry>& removed) {
  std::optional<std::string_view> text;
  const auto sameText = [&](std::string_view other) {
    if (!text) text = other;
    return *text == other;
  };
  return std::all_of(shared.begin(), shared.end(),
                     [&](const SharedEntry& e) { return sameText(list.EntryAt(e.second)); }) &&
         std::all_of(gone.begin(), gone.end(),
                     [&](const GoneEntry& e) { return sameText(removed[e.second].text); });
}

// One hash that added and removed entries share, settled where all its entries are one text:
// the list then holds as many more of it as were added less those that went. As many of its
// last entries are the added ones; where fewer were added than went, as many come back.
bool SettleHash(std::span<const GoneEntry> gone, std::span<const SharedEntry> shared,
                std::ptrdiff_t added, const LinkList& list, std::vector<HeldEntry>& removed,
                ListChange& change) {
  if (!OneText(gone, shared, list, removed)) return false;
  const std::ptrdiff_t more = added - std::ssize(gone);
  if (more > std::ssize(shared)) return false;
  for (auto e = shared.end() - std::max<std::ptrdiff_t>(more, 0); e != shared.end(); ++e)
    change.remove.push_back(e->second);
  for (auto e = gone.begin(); e != gone.begin() + std::max<std::ptrdiff_t>(-more, 0); ++e)
    change.add.push_back(std::move(removed[e->second]));
  return true;
}

// The gone hashes one at a time, each with the list's entries of it.
bool SettleByBytes(std::vector<GoneEntry> gone, std::vector<SharedEntry> shared, HashTally& tally,
                   const LinkList& list, std::vector<HeldEntry>& removed, ListChange& change) {
  std::sort(gone.begin(), gone.end());
  std::sort(shared.begin(), shared.end());
  auto s = shared.begin();
  for (auto g = gone.begin(); g != gone.end();) {
    const std::uint64_t hash = g->first;
    const auto goneEnd =
        std::find_if(g, gone.end(), [hash](const GoneEntry& e) { return e.first != hash; });
    s = std::find_if(s, shared.end(), [hash](const SharedEntry& e) { return e.first >= hash; });
    const auto sharedEnd =
        std::find_if(s, shared.end(), [hash](const SharedEntry& e) { return e.first != hash; });
    if (!SettleHash({g, goneEnd}, {s, sharedEnd}, tally.Find(hash)->added, list, removed, change))
      return false;
    g = goneEnd;
    s = sharedEnd;
  }
  return true;
}

// The positions settled by bytes are few, after the rest, which came in list order.
void MergeSettled(std::vector<int>& remove, std::size_t settled) {
  const auto middle = remove.begin() + static_cast<std::ptrdiff_t>(settled);
  std::sort(middle, remove.end());
  std::inplace_merge(remove.begin(), middle, remove.end());
}

}  // namespace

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
    NoteRemoval(first, first + std::min(count, n - first) - 1);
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
    NoteRemoval(i, i);
    m_added.push_back(m_hash(text));
  }
  m_list.ReplaceEntry(i, text);
}

void ChangeRecorder::NoteRemoval(int first, int last) {
  if (m_fromEmpty) return;
  for (int i = first; i <= last; ++i)
    m_removed.push_back({std::string(m_list.EntryAt(i)), m_list.IsSelected(i), m_list.FactsAt(i)});
}

std::optional<ListChange> ChangeRecorder::Take() {
  const bool fromEmpty = m_fromEmpty;
  m_fromEmpty = m_list.EntryCount() == 0;
  if (!fromEmpty) return TakeNoted();
  // Every entry there is came in since, and every one that left had come in since.
  ListChange change;
  change.remove.resize(static_cast<std::size_t>(m_list.EntryCount()));
  std::iota(change.remove.begin(), change.remove.end(), 0);
  return change;
}

// Entries of one text are alike, so the change is known per text: how many more or fewer the
// list holds of it. Grouped by hash, that holds as long as every text of a hash is one text.
// The import never adds an entry the list already holds, so where no removed entry shares a
// hash, each entry of an added hash is an added one, and there are as many as were added unless
// one that was there before shares the hash. The few hashes that a removed entry shares too (a
// title continued on the next line) are settled by the entries' bytes.
std::optional<ListChange> ChangeRecorder::TakeNoted() {
  const std::vector<std::uint64_t> added = std::exchange(m_added, {});
  std::vector<HeldEntry> removed = std::exchange(m_removed, {});
  HashTally tally(added);
  if (tally.Overflow()) return std::nullopt;
  ListChange change;
  std::vector<GoneEntry> gone = PutBackRemoved(removed, tally, m_hash, change);
  std::vector<SharedEntry> shared;
  change.remove.reserve(added.size());
  if (!added.empty() && !FindAdded(m_list, m_hash, tally, change, shared)) return std::nullopt;
  if (!AllAddedFound(tally)) return std::nullopt;
  const std::size_t settled = change.remove.size();
  if (!SettleByBytes(std::move(gone), std::move(shared), tally, m_list, removed, change))
    return std::nullopt;
  MergeSettled(change.remove, settled);
  return change;
}

}  // namespace links
