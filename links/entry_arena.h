// The bytes of the list's entries, copied one after the other into large blocks, so that
// adding an entry costs no allocation of its own and the bytes of an entry never move.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace links {

class EntryArena {
 public:
  // A copy of text that stays where it is until clear().
  std::string_view Store(std::string_view text);
  void clear() noexcept;

 private:
  std::vector<std::unique_ptr<char[]>> m_blocks;
  std::size_t m_used = 0;  // of the last block
};

}  // namespace links
