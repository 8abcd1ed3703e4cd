#include "html/page_offsets.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace html {
namespace {

// Dropping the passed bytes moves the rest; waiting until this many have passed keeps that
// cost a small share of the bytes read.
constexpr std::size_t DropThreshold = 64 * 1024;

}  // namespace

void PageOffsets::Append(std::string_view bytes) {
  DropPassed();
  m_window.append(bytes);
}

std::uint64_t PageOffsets::ByteAt(std::uint64_t utf8Position) {
  const std::uint64_t end = End();
  const bool bytewise = m_encoding == PageEncoding::Latin1 || m_encoding == PageEncoding::Utf8;
  while (m_utf8 < utf8Position && m_byte < end) {
    const std::string_view rest = std::string_view(m_window).substr(m_byte - m_windowStart);
    if (bytewise) {
      // A run of bytes below 0x80 moves both positions alike: take it whole.
      const std::size_t most = std::min<std::uint64_t>(utf8Position - m_utf8, rest.size());
      std::size_t ascii = 0;
      for (std::uint64_t word; ascii + 8 <= most; ascii += 8) {
        std::memcpy(&word, rest.data() + ascii, sizeof word);
        if (word & 0x8080808080808080u) break;
      }
      while (ascii < most && static_cast<unsigned char>(rest[ascii]) < 0x80) ++ascii;
      m_byte += ascii;
      m_utf8 += ascii;
      if (ascii == most) continue;
    }
    // The bytes of a character still cut by the end of what was read wait for the rest.
    const auto span =
        NextChar(m_encoding, std::string_view(m_window).substr(m_byte - m_windowStart), false);
    if (span.fileLength == 0) break;
    m_byte += span.fileLength;
    m_utf8 += span.parserLength;
  }
  return m_byte;
}

std::string_view PageOffsets::Bytes(std::uint64_t first, std::uint64_t last) const {
  first = std::clamp(first, m_windowStart, End());
  last = std::clamp(last, first, End());
  return std::string_view(m_window).substr(first - m_windowStart, last - first);
}

void PageOffsets::DropPassed() {
  const std::uint64_t passed = m_byte - m_windowStart;
  if (passed < DropThreshold) return;
  m_window.erase(0, passed);
  m_windowStart = m_byte;
}

}  // namespace html
