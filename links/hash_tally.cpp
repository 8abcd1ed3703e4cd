/*
 * Tallies hashes in an open-addressed table that the constructor sizes once; Find never adds to
 * it.
 */
#include "links/hash_tally.h"

#include <cstddef>

namespace links {

HashTally::HashTally(const std::vector<std::uint64_t>& added) {
  // At least half the slots stay free, so the probe in At ends; 3 hashes give 8 slots.
  std::size_t size = 2;
  while (size < 2 * added.size()) size *= 2;
  m_slots.resize(size);
  for (const std::uint64_t hash : added) {
    Slot& slot = At(hash);
    slot.hash = Key(hash);
    // At 65535 the increment below wraps to 0.
    if (slot.added == UINT16_MAX) m_overflow = true;
    ++slot.added;
  }
}

HashTally::Slot* HashTally::Find(std::uint64_t hash) {
  Slot& slot = At(hash);
  return slot.hash == 0 ? nullptr : &slot;
}

HashTally::Slot& HashTally::At(std::uint64_t hash) {
  const std::uint64_t k = Key(hash);
  const std::size_t mask = m_slots.size() - 1;
  std::size_t i = static_cast<std::size_t>(k) & mask;
  while (m_slots[i].hash != 0 && m_slots[i].hash != k) i = (i + 1) & mask;
  return m_slots[i];
}

}  // namespace links
