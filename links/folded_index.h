// The ids of the list's entries by a 32-bit hash of their texts (the upper half of their
// FoldedHash), in one open-addressed table of slots: the duplicate test reads a slot or two
// instead of searching the list. Several ids may share a hash, entries that are SameEntry
// among them.
#pragma once

#include <cstdint>
#include <vector>

namespace links {

class FoldedIndex {
 public:
  void insert(std::uint32_t hash, std::uint32_t id);
  // Removes the pair, which must be in the index.
  void erase(std::uint32_t hash, std::uint32_t id);
  // Calls visit(id) for every id inserted with hash, until visit returns false.
  template <typename Visitor>
  void Visit(std::uint32_t hash, Visitor visit) const;
  void clear() noexcept;
  void reserve(std::size_t ids);

 private:
  using Slot = std::uint64_t;  // 0: empty; else the hash in the upper half and id + 1
  static Slot SlotOf(std::uint32_t hash, std::uint32_t id) {
    return (static_cast<Slot>(hash) << 32) | (static_cast<Slot>(id) + 1);
  }
  std::size_t Home(Slot s) const { return static_cast<std::size_t>(s >> 32) & m_mask; }
  void Rehash(std::size_t slots);

  std::vector<Slot> m_slots;
  std::size_t m_mask = 0;
  std::size_t m_count = 0;
};

template <typename Visitor>
void FoldedIndex::Visit(std::uint32_t hash, Visitor visit) const {
  if (m_slots.empty()) return;
  const Slot wanted = static_cast<Slot>(hash) << 32;
  for (std::size_t i = Home(wanted);; i = (i + 1) & m_mask) {
    const Slot s = m_slots[i];
    if (s == 0) return;
    if ((s & 0xFFFFFFFF00000000u) == wanted && !visit(static_cast<std::uint32_t>(s - wanted - 1)))
      return;
  }
}

}  // namespace links
