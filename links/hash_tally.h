// The hashes of the entries a command added, tallied so that taking the command back can tell
// which entries of the list are the added ones (change_recorder.h).
#pragma once

#include <cstdint>
#include <vector>

namespace links {

// Each hash with how many entries were added of it, how many the list holds and whether a
// removed entry has it too. Open addressing; 0 marks a free slot, so a hash of 0 goes in as 1.
class HashTally {
 public:
  // 16 bits hold the counts (a list holds at most MaxEntries), so a slot takes 16 bytes.
  struct Slot {
    std::uint64_t hash = 0;
    std::uint16_t added = 0;
    std::uint16_t present = 0;
    bool gone = false;
  };

  explicit HashTally(const std::vector<std::uint64_t>& added);
  // One text added more often than 16 bits count (a drop of many files that each replace it).
  bool Overflow() const { return m_overflow; }
  // The slot of hash, or nothing when no added entry has it.
  Slot* Find(std::uint64_t hash);
  const std::vector<Slot>& Slots() const { return m_slots; }

 private:
  static std::uint64_t Key(std::uint64_t hash) { return hash == 0 ? 1 : hash; }
  Slot& At(std::uint64_t hash);

  std::vector<Slot> m_slots;
  bool m_overflow = false;
};

}  // namespace links
