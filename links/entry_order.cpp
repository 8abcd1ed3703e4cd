#include "links/entry_order.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "links/entry.h"

namespace links {
namespace {

constexpr unsigned char FoldAscii(unsigned char c) noexcept {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// The upper-case ASCII letters of eight bytes at once turned into lower case, nothing else:
// a byte's high bit tells "at least 'A'" and "past 'Z'" after adding an offset to its low
// seven bits, which cannot carry into the next byte; bytes from 0x80 up are left alone.
constexpr std::uint64_t FoldAsciiWord(std::uint64_t w) noexcept {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t high = 0x8080808080808080u;
  const std::uint64_t low = w & ~high;
  const std::uint64_t atLeastA = low + (0x80 - 'A') * ones;
  const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * ones;
  const std::uint64_t upper = atLeastA & ~pastZ & ~w & high;
  return w | (upper >> 2);
}

std::uint64_t LoadWord(const char* bytes) noexcept {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

bool HoldsMark(std::uint64_t w) noexcept {
  const std::uint64_t v = w ^ (0x0101010101010101u * static_cast<unsigned char>(EntrySeparator[0]));
  return ((v - 0x0101010101010101u) & ~v & 0x8080808080808080u) != 0;
}

// How many leading bytes of a and b, up to n and in whole words, fold alike; with marks, the
// word holding one is left to the caller, who must look at the separator.
std::size_t SameFoldedWords(std::string_view a, std::string_view b, std::size_t n,
                            bool stopAtMark) noexcept {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t x = LoadWord(a.data() + i);
    const std::uint64_t y = LoadWord(b.data() + i);
    if (stopAtMark && (HoldsMark(x) || HoldsMark(y))) break;
    if (FoldAsciiWord(x) != FoldAsciiWord(y)) break;
  }
  return i;
}

// Three-way compare of two byte ranges with ASCII letters folded; a shorter prefix first.
int CompareFolded(std::string_view a, std::string_view b) noexcept {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = SameFoldedWords(a, b, n, false); i < n; ++i) {
    const unsigned char x = FoldAscii(static_cast<unsigned char>(a[i]));
    const unsigned char y = FoldAscii(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SeparatorAt(std::string_view s, std::size_t i) noexcept {
  return s[i] == EntrySeparator[0] && i + 1 < s.size() && s[i + 1] == EntrySeparator[1];
}

}  // namespace

// Two words a step in two lanes, so that the multiplications need not wait for each other.
std::uint64_t FoldedHash(std::string_view text) noexcept {
  constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15u;
  constexpr std::uint64_t k2 = 0xC2B2AE3D27D4EB4Fu;
  std::uint64_t a = text.size() * k2;
  std::uint64_t b = ~a;
  std::size_t i = 0;
  for (; i + 16 <= text.size(); i += 16) {
    a = (a ^ FoldAsciiWord(LoadWord(text.data() + i))) * k1;
    b = (b ^ FoldAsciiWord(LoadWord(text.data() + i + 8))) * k2;
    a ^= a >> 31;
    b ^= b >> 29;
  }
  for (; i < text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, std::min<std::size_t>(8, text.size() - i));
    a = (a ^ FoldAsciiWord(word)) * k1;
    a ^= a >> 31;
  }
  std::uint64_t h = (a ^ (b * k1)) * k2;
  return h ^ (h >> 32);
}

bool SameEntry(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  const std::size_t same = SameFoldedWords(a, b, a.size(), false);
  return std::equal(a.begin() + same, a.end(), b.begin() + same, [](char x, char y) {
    return FoldAscii(static_cast<unsigned char>(x)) == FoldAscii(static_cast<unsigned char>(y));
  });
}

// One pass over both entries: up to the first separator of either, the separator counts as
// a mark lower than any byte; behind a separator both share, the rests compare folded.
int CompareKeys(std::string_view a, std::string_view b) noexcept {
  const std::size_t n = std::min(a.size(), b.size());
  const unsigned char mark = static_cast<unsigned char>(EntrySeparator[0]);
  for (std::size_t i = SameFoldedWords(a, b, n, true); i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x == mark || y == mark) {
      const bool markA = x == mark && SeparatorAt(a, i);
      const bool markB = y == mark && SeparatorAt(b, i);
      if (markA && markB) return CompareFolded(a.substr(i + 2), b.substr(i + 2));
      if (markA != markB) return markA ? -1 : 1;
    }
    if (FoldAscii(x) != FoldAscii(y)) return FoldAscii(x) < FoldAscii(y) ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// Nine bits an element: 0 past the end, 1 for the separator's mark, 2 + the folded byte; seven
// elements a word, the earlier ones in the higher bits. Only a separator among the bytes that
// make elements matters, so only they are searched for it, once.
template <std::size_t Words>
std::array<std::uint64_t, Words> PackedElements(std::string_view entry) noexcept {
  constexpr std::size_t Elements = 7;
  constexpr int Bits = 9;
  const std::size_t mark = entry.substr(0, Words * Elements + 1).find(EntrySeparator);
  std::array<std::uint64_t, Words> words{};
  std::size_t i = 0;
  for (auto& word : words) {
    for (std::size_t k = 0; k < Elements; ++k) {
      std::uint64_t element = 0;
      if (i == mark) {
        element = 1;
        i += EntrySeparator.size();
      } else if (i < entry.size()) {
        element = 2u + FoldAscii(static_cast<unsigned char>(entry[i++]));
      }
      word = (word << Bits) | element;
    }
  }
  return words;
}

}  // namespace

std::uint64_t KeyPrefix(std::string_view entry) noexcept { return PackedElements<1>(entry)[0]; }

KeyPrefixPair KeyPrefixes(std::string_view entry) noexcept {
  const auto words = PackedElements<2>(entry);
  return {words[0], words[1]};
}

bool EntryLess(std::string_view a, std::string_view b) noexcept {
  const int c = CompareKeys(a, b);
  return c != 0 ? c < 0 : a < b;
}

}  // namespace links
