/*
 * Copies UTF-8 text up to a size limit, as it is or as one byte for each character, and turns
 * single Windows-1252 bytes into UTF-8. Both directions share one table, searched by character one
 * way and indexed by byte the other.
 */
#include "html/text_bytes.h"

#include <algorithm>
#include <array>

namespace html {
namespace {

// The characters of Windows-1252's bytes 0x80 to 0x9F; 0 where it has none.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A stray continuation byte (0x80 to 0xBF) counts as a sequence of one, so that the caller's loop
// still moves on.
std::size_t SequenceLength(unsigned lead) {
  return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

unsigned CodePointOf(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  if (utf8.size() == 1) return lead;
  // The mask drops the lead byte's length bits. For E2 82 AC it is 0x0F: 0x2, then 0x82, then
  // 0x20AC.
  unsigned code = lead & (0x7F >> utf8.size());
  for (std::size_t i = 1; i < utf8.size(); ++i)
    code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  return code;
}

char SingleByte(unsigned code, TextBytes bytes) {
  if (code <= 0xFF) return static_cast<char>(code);
  if (bytes == TextBytes::Windows1252) {
    // The table's zeros cannot match, since code is above 0xFF here. U+2019 stands at index 18 and
    // gives 0x92.
    const auto* at = std::find(Windows1252High.begin(), Windows1252High.end(), code);
    if (at != Windows1252High.end())
      return static_cast<char>(0x80 + (at - Windows1252High.begin()));
  }
  return '?';
}

}  // namespace

void AppendTextBytes(std::string& out, std::string_view utf8, std::size_t limit, TextBytes bytes) {
  std::size_t i = 0;
  while (i < utf8.size() && out.size() < limit) {
    // Runs of ASCII, the bulk of most pages, go over whole.
    std::size_t run = i;
    // The limit counts what out held before the call: with 3 bytes in out and a limit of 5, a run
    // brings at most 2.
    const std::size_t most = std::min(utf8.size(), i + (limit - out.size()));
    while (run < most && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
    out.append(utf8.substr(i, run - i));
    i = run;
    if (i >= utf8.size() || out.size() >= limit) break;
    const std::size_t length =
        std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const auto sequence = utf8.substr(i, length);
    if (bytes == TextBytes::Utf8) {
      // A character that does not fit ends the copy, even if a shorter one follows: a three-byte
      // one is left out where 2 bytes remain.
      if (out.size() + length > limit) break;
      out.append(sequence);
    } else {
      out += SingleByte(CodePointOf(sequence), bytes);
    }
    i += length;
  }
}

void AppendWindows1252AsUtf8(std::string& out, unsigned char byte) {
  char16_t c = byte;
  if (byte >= 0x80 && byte < 0xA0) {
    c = Windows1252High[byte - 0x80];
    if (c == 0) c = 0xFFFD;
  }
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace html
