#include "links/entry_order.h"

#include <algorithm>

#include "links/entry.h"

namespace links {
namespace {

constexpr unsigned char foldAscii(unsigned char c) noexcept {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Three-way compare of two byte ranges with ASCII letters folded; a shorter prefix first.
int compareFolded(std::string_view a, std::string_view b) noexcept {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = foldAscii(static_cast<unsigned char>(a[i]));
    const unsigned char y = foldAscii(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool separatorAt(std::string_view s, std::size_t i) noexcept {
  return s[i] == EntrySeparator[0] && i + 1 < s.size() && s[i + 1] == EntrySeparator[1];
}

}  // namespace

bool SameEntry(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return foldAscii(static_cast<unsigned char>(x)) ==
                  foldAscii(static_cast<unsigned char>(y));
         });
}

// Reads only the length and the last 16 bytes: entries differ mostly in their URL's tail, and a
// collision costs no more than a compare.
std::size_t EntryHash(std::string_view entry) noexcept {
  std::uint64_t hash = entry.size() * 0x9E3779B97F4A7C15u;
  const std::size_t tail = std::min<std::size_t>(entry.size(), 16);
  for (std::size_t i = entry.size() - tail; i < entry.size(); ++i)
    hash = (hash ^ foldAscii(static_cast<unsigned char>(entry[i]))) * 0x100000001B3u;
  return static_cast<std::size_t>(hash);
}

// One pass over both entries: up to the first separator of either, the separator counts as
// a mark lower than any byte; behind a separator both share, the rests compare folded.
int CompareKeys(std::string_view a, std::string_view b) noexcept {
  const std::size_t n = std::min(a.size(), b.size());
  const unsigned char mark = static_cast<unsigned char>(EntrySeparator[0]);
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x == mark || y == mark) {
      const bool markA = x == mark && separatorAt(a, i);
      const bool markB = y == mark && separatorAt(b, i);
      if (markA && markB) return compareFolded(a.substr(i + 2), b.substr(i + 2));
      if (markA != markB) return markA ? -1 : 1;
    }
    if (foldAscii(x) != foldAscii(y)) return foldAscii(x) < foldAscii(y) ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::uint64_t KeyPrefix(std::string_view entry) noexcept {
  // Nine bits an element: 0 past the end, 1 for the separator's mark, 2 + the folded byte.
  constexpr int Elements = 7;
  constexpr int Bits = 9;
  std::uint64_t prefix = 0;
  std::size_t i = 0;
  bool marked = false;
  for (int k = 0; k < Elements; ++k) {
    std::uint64_t element = 0;
    if (i < entry.size()) {
      if (!marked && separatorAt(entry, i)) {
        element = 1;
        marked = true;
        i += EntrySeparator.size();
      } else {
        element = 2u + foldAscii(static_cast<unsigned char>(entry[i++]));
      }
    }
    prefix = (prefix << Bits) | element;
  }
  return prefix;
}

bool EntryLess(std::string_view a, std::string_view b) noexcept {
  const int c = CompareKeys(a, b);
  return c != 0 ? c < 0 : a < b;
}

}  // namespace links
