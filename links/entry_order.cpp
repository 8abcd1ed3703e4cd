#include "links/entry_order.h"

#include <algorithm>

#include "links/entry.h"

namespace links {
namespace {

constexpr unsigned char foldAscii(unsigned char c) noexcept {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// The key as a sequence of ints: folded bytes, with the first separator as -1.
class KeyCursor {
 public:
  explicit KeyCursor(std::string_view s) noexcept : m_s(s), m_sep(s.find(EntrySeparator)) {}
  bool done() const noexcept { return m_pos >= m_s.size(); }
  int next() noexcept {
    if (m_pos == m_sep) {
      m_pos += EntrySeparator.size();
      return -1;
    }
    return foldAscii(static_cast<unsigned char>(m_s[m_pos++]));
  }

 private:
  std::string_view m_s;
  std::size_t m_sep;
  std::size_t m_pos = 0;
};

}  // namespace

bool SameEntry(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return foldAscii(static_cast<unsigned char>(x)) == foldAscii(static_cast<unsigned char>(y));
         });
}

int CompareKeys(std::string_view a, std::string_view b) noexcept {
  KeyCursor x(a), y(b);
  while (!x.done() && !y.done()) {
    const int cx = x.next();
    const int cy = y.next();
    if (cx != cy) return cx < cy ? -1 : 1;
  }
  return x.done() == y.done() ? 0 : (x.done() ? -1 : 1);
}

bool EntryLess(std::string_view a, std::string_view b) noexcept {
  const int c = CompareKeys(a, b);
  return c != 0 ? c < 0 : a < b;
}

}  // namespace links
