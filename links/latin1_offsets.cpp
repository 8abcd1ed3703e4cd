#include "links/latin1_offsets.h"

#include <algorithm>

namespace links {
namespace {

// Dropping the passed bytes moves the rest; waiting until this many have passed keeps that
// cost a small share of the bytes read.
constexpr std::size_t DropThreshold = 64 * 1024;

}  // namespace

void Latin1Offsets::Append(std::string_view bytes) {
  dropPassed();
  m_window.append(bytes);
}

std::uint64_t Latin1Offsets::ByteAt(std::uint64_t utf8Position) {
  const std::uint64_t end = End();
  while (m_utf8 < utf8Position && m_byte < end) {
    const auto byte = static_cast<unsigned char>(m_window[m_byte - m_windowStart]);
    m_utf8 += byte < 0x80 ? 1 : 2;
    ++m_byte;
  }
  return m_byte;
}

std::string_view Latin1Offsets::Bytes(std::uint64_t first, std::uint64_t last) const {
  first = std::clamp(first, m_windowStart, End());
  last = std::clamp(last, first, End());
  return std::string_view(m_window).substr(first - m_windowStart, last - first);
}

void Latin1Offsets::dropPassed() {
  const std::uint64_t passed = m_byte - m_windowStart;
  if (passed < DropThreshold) return;
  m_window.erase(0, passed);
  m_windowStart = m_byte;
}

}  // namespace links
