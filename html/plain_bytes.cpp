#include "html/plain_bytes.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace html {
namespace {

#if defined(__SSE2__)

constexpr std::size_t Block = 16;

// Bits of the 16 bytes at p that are not plain, and of those that are spaces.
struct BlockBits {
  int notPlain;
  int spaces;
};

BlockBits BitsAt(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto is = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  // Signed, the bytes from 0x80 up are below 0x20 as the control characters are.
  __m128i bad = _mm_cmplt_epi8(v, _mm_set1_epi8(0x20));
  bad = _mm_or_si128(bad, _mm_or_si128(is('\x7F'), is('<')));
  bad = _mm_or_si128(bad, _mm_or_si128(is('&'), _mm_or_si128(is('>'), is('"'))));
  return {_mm_movemask_epi8(bad), _mm_movemask_epi8(is(' '))};
}

// Calls test on blocks that cover every byte of bytes, with the spaces of the block before
// it: the blocks one after the other, then the last one ending with the bytes and overlapping
// the one before. A piece shorter than a block is tested in a copy padded with a plain letter.
template <typename Test>
bool EveryBlock(std::string_view bytes, Test test) {
  if (bytes.size() < Block) {
    char padded[Block];
    std::memset(padded, 'a', Block);
    std::memcpy(padded, bytes.data(), bytes.size());
    return test(BitsAt(padded), 0);
  }
  int spacesBefore = 0;
  std::size_t at = 0;
  for (; at + Block <= bytes.size(); at += Block) {
    const BlockBits bits = BitsAt(bytes.data() + at);
    if (!test(bits, spacesBefore)) return false;
    spacesBefore = bits.spaces;
  }
  // Two neighbours across the last block's start lie in the block before it.
  return at == bytes.size() || test(BitsAt(bytes.data() + bytes.size() - Block), 0);
}

bool EveryBytePlain(std::string_view bytes) {
  return EveryBlock(bytes, [](BlockBits bits, int) { return bits.notPlain == 0; });
}

bool HoldsNoDoubleSpace(std::string_view bytes) {
  return EveryBlock(bytes, [](BlockBits bits, int spacesBefore) {
    const int shifted = (bits.spaces << 1) | ((spacesBefore >> (Block - 1)) & 1);
    return bits.notPlain == 0 && (bits.spaces & shifted) == 0;
  });
}

#else

bool NotPlain(char c) {
  const auto b = static_cast<std::uint8_t>(c);
  return b < 0x20 || b >= 0x7F || b == '<' || b == '&' || b == '>' || b == '"';
}

bool EveryBytePlain(std::string_view bytes) {
  for (const char c : bytes)
    if (NotPlain(c)) return false;
  return true;
}

bool HoldsNoDoubleSpace(std::string_view bytes) {
  return EveryBytePlain(bytes) && bytes.find("  ") == std::string_view::npos;
}

#endif

}  // namespace

bool IsPlainText(std::string_view bytes) { return EveryBytePlain(bytes); }

bool IsPlainMarkup(std::string_view bytes) {
  if (bytes.empty()) return true;
  if (bytes.front() == ' ' || bytes.back() == ' ') return false;
  return HoldsNoDoubleSpace(bytes);
}

}  // namespace html
