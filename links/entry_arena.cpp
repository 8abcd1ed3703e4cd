#include "links/entry_arena.h"

#include <cstring>
#include <iterator>

namespace links {
namespace {

// Large enough that a full list needs a few dozen, small enough that an empty one costs
// little.
constexpr std::size_t BlockSize = 64 * 1024;

}  // namespace

std::string_view EntryArena::Store(std::string_view text) {
  if (text.size() > BlockSize) {
    // Too long for a block: a block of its own, before the one being filled.
    auto own = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(own.get(), text.data(), text.size());
    const auto at = m_blocks.empty() ? m_blocks.end() : std::prev(m_blocks.end());
    const char* bytes = m_blocks.insert(at, std::move(own))->get();
    return {bytes, text.size()};
  }
  if (m_blocks.empty() || BlockSize - m_used < text.size()) {
    m_blocks.push_back(std::make_unique_for_overwrite<char[]>(BlockSize));
    m_used = 0;
  }
  char* bytes = m_blocks.back().get() + m_used;
  // text may be an entry of this arena: it then lies wholly before m_used or in another block.
  if (!text.empty()) std::memcpy(bytes, text.data(), text.size());
  m_used += text.size();
  return {bytes, text.size()};
}

void EntryArena::clear() noexcept {
  m_blocks.clear();
  m_used = 0;
}

}  // namespace links
