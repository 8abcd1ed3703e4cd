#include "links/folded_index.h"

#include <cassert>

namespace links {
namespace {

constexpr std::size_t MinSlots = 64;

}  // namespace

void FoldedIndex::reserve(std::size_t ids) {
  std::size_t slots = MinSlots;
  // At most half full, so that a probe ends after a slot or two.
  while (slots < 2 * ids) slots *= 2;
  if (slots > m_slots.size()) Rehash(slots);
}

void FoldedIndex::Rehash(std::size_t slots) {
  std::vector<Slot> old(slots, 0);
  old.swap(m_slots);
  m_mask = slots - 1;
  for (const Slot s : old) {
    if (s == 0) continue;
    std::size_t i = Home(s);
    while (m_slots[i] != 0) i = (i + 1) & m_mask;
    m_slots[i] = s;
  }
}

void FoldedIndex::insert(std::uint32_t hash, std::uint32_t id) {
  if (2 * (m_count + 1) > m_slots.size()) Rehash(m_slots.empty() ? MinSlots : 2 * m_slots.size());
  const Slot s = SlotOf(hash, id);
  std::size_t i = Home(s);
  while (m_slots[i] != 0) i = (i + 1) & m_mask;
  m_slots[i] = s;
  ++m_count;
}

// Closes the gap by moving later slots of the same run back, so that no probe stops short
// of an id it should find; no tombstones pile up however often entries come and go.
void FoldedIndex::erase(std::uint32_t hash, std::uint32_t id) {
  const Slot s = SlotOf(hash, id);
  std::size_t gap = Home(s);
  while (m_slots[gap] != s) {
    assert(m_slots[gap] != 0);
    gap = (gap + 1) & m_mask;
  }
  for (std::size_t j = (gap + 1) & m_mask; m_slots[j] != 0; j = (j + 1) & m_mask) {
    const std::size_t k = Home(m_slots[j]);
    // The slot at j may move into the gap unless its home lies cyclically in (gap, j].
    const bool staysBehind = gap <= j ? (gap < k && k <= j) : (gap < k || k <= j);
    if (staysBehind) continue;
    m_slots[gap] = m_slots[j];
    gap = j;
  }
  m_slots[gap] = 0;
  --m_count;
}

void FoldedIndex::clear() noexcept {
  m_slots.clear();
  m_mask = 0;
  m_count = 0;
}

}  // namespace links
