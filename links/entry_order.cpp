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
  return s.compare(i, EntrySeparator.size(), EntrySeparator) == 0;
}

}  // namespace

bool SameEntry(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return foldAscii(static_cast<unsigned char>(x)) == foldAscii(static_cast<unsigned char>(y));
         });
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

bool EntryLess(std::string_view a, std::string_view b) noexcept {
  const int c = CompareKeys(a, b);
  return c != 0 ? c < 0 : a < b;
}

}  // namespace links
