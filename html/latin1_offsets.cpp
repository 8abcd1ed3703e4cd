#include "html/latin1_offsets.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace html {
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
    // A run of bytes below 0x80 moves both positions alike: take it whole.
    const std::size_t at = m_byte - m_windowStart;
    const std::size_t most = std::min<std::uint64_t>(utf8Position - m_utf8, end - m_byte);
    const char* bytes = m_window.data() + at;
    std::size_t ascii = 0;
    for (std::uint64_t word; ascii + 8 <= most; ascii += 8) {
      std::memcpy(&word, bytes + ascii, sizeof word);
      if (word & 0x8080808080808080u) break;
    }
    while (ascii < most && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    m_byte += ascii;
    m_utf8 += ascii;
    if (ascii == most) continue;
    m_byte += 1;
    m_utf8 += 2;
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

}  // namespace html
