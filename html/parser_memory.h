// What libxml2 holds while it parses a page, counted through its allocator hooks, and the
// address space set aside so that it never gets a null pointer back. libxml2 goes on after an
// allocation of its own failed and then reads through the null it got, so an allocation that
// fails during a parse is retried after part of the reserve has been given back; the parse
// learns that memory ran out and ends at its next callback or read, before libxml2 asks again.
#pragma once

#include <cstddef>
#include <cstdint>

namespace html {

// Room enough for the largest allocations libxml2 makes between two callbacks or reads of one
// parse: a token's buffer doubling at the parse budget's longest token, and the rest.
inline constexpr std::size_t ParserReserveBytes = 48 << 20;

// One parse on the calling thread, from construction to destruction; a parse on another
// thread counts apart, and at most one at a time runs on a thread.
class ParserMemory {
 public:
  // Puts the allocator hooks in place before libxml2's first allocation and sets the reserve
  // aside (address space only: no page of it is touched). Throws std::bad_alloc when the
  // reserve cannot be had.
  ParserMemory();
  ~ParserMemory();
  ParserMemory(const ParserMemory&) = delete;
  ParserMemory& operator=(const ParserMemory&) = delete;

  // Bytes libxml2 took on this thread since construction and still holds (what it frees of
  // what it had before counts against them).
  std::int64_t Held() const { return m_held; }
  // An allocation failed and the reserve served it: memory has run out.
  bool RanOut() const { return m_ranOut; }

 private:
  friend struct ParserAllocator;

  // Gives back at least size bytes of the reserve (all that is left where less); false when
  // nothing was left.
  bool GiveBack(std::size_t size);

  std::int64_t m_held = 0;
  bool m_ranOut = false;
  char* m_reserve = nullptr;
  std::size_t m_reserveLeft = 0;
  ParserMemory* m_outer = nullptr;
};

}  // namespace html
