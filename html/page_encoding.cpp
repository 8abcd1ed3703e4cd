/*
 * Splits a page's bytes into characters and gives either the bytes the parser is fed
 * (AppendParserBytes) or only the two lengths of the first character (NextChar). Both rest on
 * Utf8SequenceLength and Utf16Char, and their lengths must agree for the same input, since
 * PageOffsets adds up NextChar's spans to find file offsets. Nothing is kept between calls: a
 * character cut by the end of the input stays unconsumed, so the caller must offer its bytes again
 * with more behind them, or set end.
 */
#include "html/page_encoding.h"

#include <algorithm>
#include <cstring>

namespace html {
namespace {

constexpr char Replacement[] = "\xEF\xBF\xBD";  // U+FFFD

unsigned ByteAt(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

// The bytes at the start of bytes as far as they go as UTF-8: the length of the sequence the
// first byte begins (0 for a byte that begins none) and how many of its bytes are there and
// fit it.
struct Utf8Start {
  std::size_t length = 0;
  std::size_t fitting = 0;
};

// Needs at least one byte. Only the second byte can have a narrowed range: after E0 and F0 it
// shuts out overlong forms, after ED the surrogates, after F4 code points above U+10FFFF. E2 82 41
// gives length 3 with 2 fitting.
Utf8Start Utf8StartOf(std::string_view bytes) {
  const unsigned lead = ByteAt(bytes, 0);
  std::size_t length = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  if (lead < 0x80) return {1, 1};
  // C0 and C1 could only begin overlong forms, so they fall through to the last branch as bytes
  // that begin nothing.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {};
  }
  std::size_t i = 1;
  for (; i < length && i < bytes.size(); ++i) {
    const unsigned next = ByteAt(bytes, i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) break;
  }
  return {length, i};
}

}  // namespace

PageEncoding ByteOrderMarkOf(std::string_view head) {
  if (head.starts_with("\xEF\xBB\xBF")) return PageEncoding::Utf8;
  if (head.starts_with("\xFF\xFE")) return PageEncoding::Utf16Le;
  if (head.starts_with("\xFE\xFF")) return PageEncoding::Utf16Be;
  return PageEncoding::Latin1;
}

std::size_t Utf8SequenceLength(std::string_view bytes) {
  const Utf8Start start = Utf8StartOf(bytes);
  // Equal also at 0 and 0, for a byte that begins nothing; the 0 returned then means invalid.
  if (start.fitting == start.length) return start.length;
  // Running out of input without a misfit is a cut: E2 82 alone gives SIZE_MAX, E2 82 41 gives 0.
  return start.fitting == bytes.size() ? SIZE_MAX : 0;
}

std::size_t Utf8InvalidLength(std::string_view bytes) {
  // At least 1, so that a caller skipping this many bytes moves on even at a byte that begins
  // nothing.
  return std::max<std::size_t>(1, Utf8StartOf(bytes).fitting);
}

namespace {

unsigned UnitAt(PageEncoding encoding, std::string_view bytes, std::size_t i) {
  const unsigned first = ByteAt(bytes, i);
  const unsigned second = ByteAt(bytes, i + 1);
  return encoding == PageEncoding::Utf16Le ? first | (second << 8) : (first << 8) | second;
}

bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code point of the UTF-16 character at the start of bytes, with its length in bytes;
// 0xFFFD for a unit of no valid pair; length 0 where more bytes are needed.
std::pair<unsigned, std::size_t> Utf16Char(PageEncoding encoding, std::string_view bytes,
                                           bool end) {
  // A lone last byte becomes one U+FFFD of length 1 at the end of the page.
  if (bytes.size() < 2) return {0xFFFD, end ? bytes.size() : 0};
  const unsigned unit = UnitAt(encoding, bytes, 0);
  if (IsLowSurrogate(unit)) return {0xFFFD, 2};
  if (!IsHighSurrogate(unit)) return {unit, 2};
  if (bytes.size() < 4) return {0xFFFD, end ? 2 : 0};
  const unsigned next = UnitAt(encoding, bytes, 2);
  // Takes only the high surrogate; the unit behind it is decoded by itself next, so a valid
  // character there is kept.
  if (!IsLowSurrogate(next)) return {0xFFFD, 2};
  // The units D83D DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
  return {0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00), 4};
}

// The limits must match the branches of AppendUtf8, or NextChar would report lengths other than
// those written and later offsets would drift.
std::size_t Utf8Length(unsigned codePoint) {
  return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

void AppendUtf8(std::string& out, unsigned codePoint) {
  if (codePoint == 0) {
    out += NulStandIn;
  } else if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Bytes other than NUL pass as they are; the parser reads them as ISO-8859-1 itself.
std::size_t AppendLatin1(std::string_view bytes, std::string& out) {
  const std::size_t start = out.size();
  out.append(bytes);
  ReplaceNuls(out.data() + start, bytes.size());
  return bytes.size();
}

std::size_t AppendUtf8Page(std::string_view bytes, bool end, std::string& out) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Subtracting 1 unsigned wraps 0 to the largest value, so one comparison ends the run at a NUL
    // as well as at 0x80 and above.
    std::size_t run = i;
    while (run < bytes.size() && ByteAt(bytes, run) - 1u < 0x7Fu) ++run;
    out.append(bytes.substr(i, run - i));
    i = run;
    if (i >= bytes.size()) break;
    if (ByteAt(bytes, i) == 0) {
      out += NulStandIn;
      ++i;
      continue;
    }
    const auto rest = bytes.substr(i);
    const std::size_t length = Utf8SequenceLength(rest);
    if (length == SIZE_MAX && !end) break;
    if (length == 0 || length == SIZE_MAX) {
      // As a browser decodes: one U+FFFD for the bytes that began a sequence and broke off.
      out += Replacement;
      i += Utf8InvalidLength(rest);
    } else {
      out.append(rest.substr(0, length));
      i += length;
    }
  }
  return i;
}

std::size_t AppendUtf16(PageEncoding encoding, std::string_view bytes, bool end, std::string& out) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto [codePoint, length] = Utf16Char(encoding, bytes.substr(i), end);
    if (length == 0) break;
    if (length == 1 || codePoint == 0xFFFD)
      out += Replacement;
    else
      AppendUtf8(out, codePoint);
    i += length;
  }
  return i;
}

}  // namespace

void ReplaceNuls(char* bytes, std::size_t size) {
  // After a NUL in the last place the size left is 0, where memchr finds nothing and the loop
  // ends.
  for (char* end = bytes + size;
       (bytes = static_cast<char*>(std::memchr(bytes, '\0', end - bytes))) != nullptr;)
    *bytes++ = NulStandIn;
}

CharSpan NextChar(PageEncoding encoding, std::string_view bytes, bool end) {
  if (bytes.empty()) return {};
  switch (encoding) {
    case PageEncoding::Latin1:
      // AppendLatin1 writes one byte here, but the count is of the parser's own UTF-8, where 0x80
      // to 0xFF take two.
      return {1, ByteAt(bytes, 0) < 0x80 ? 1u : 2u};
    case PageEncoding::Utf8: {
      const std::size_t length = Utf8SequenceLength(bytes);
      if (length == SIZE_MAX && !end) return {};
      if (length == 0 || length == SIZE_MAX)
        return {Utf8InvalidLength(bytes), sizeof Replacement - 1};
      return {length, length};
    }
    case PageEncoding::Utf16Le:
    case PageEncoding::Utf16Be:
      break;
  }
  const auto [codePoint, length] = Utf16Char(encoding, bytes, end);
  if (length == 0) return {};
  return {length, codePoint == 0 ? 1 : Utf8Length(codePoint)};
}

std::size_t AppendParserBytes(PageEncoding encoding, std::string_view bytes, bool end,
                              std::string& out) {
  switch (encoding) {
    case PageEncoding::Latin1:
      return AppendLatin1(bytes, out);
    case PageEncoding::Utf8:
      return AppendUtf8Page(bytes, end, out);
    case PageEncoding::Utf16Le:
    case PageEncoding::Utf16Be:
      break;
  }
  return AppendUtf16(encoding, bytes, end, out);
}

const char* ParserEncodingName(PageEncoding encoding) {
  // A UTF-16 page is already UTF-8 once AppendUtf16 has converted it, so it shares that name.
  return encoding == PageEncoding::Latin1 ? "ISO-8859-1" : "UTF-8";
}

}  // namespace html
