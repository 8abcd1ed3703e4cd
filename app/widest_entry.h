// How wide ListBox1 must be to show its widest line whole. Measuring a line of text costs
// Qt some twenty microseconds, so a full list of 32767 would take most of a second on every
// change; instead each entry is judged from the advances of its characters, read once per
// character from the font, and only a removal of the widest entry makes the list be judged
// again, once, when the width is next asked for.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace links {
class LinkList;
}

namespace app {

class WidestEntry {
 public:
  explicit WidestEntry(const QFont& font = QFont());

  // Entries are judged in this font from now on; the list is judged again when next asked.
  void setFont(const QFont& font);

  void added(std::string_view entry);
  // Only the removal of the widest entry costs anything: the next width() judges the list.
  void removed(std::string_view entry);
  void clear();

  // In pixels: at least the width of every line of list (as EntryDisplayText shows it), and
  // wider than the widest by no more than its kerning and a pixel or two.
  int width(const links::LinkList& list);

 private:
  using Fixed = std::int64_t;  // 1/64 pixel
  Fixed advance(std::string_view bytes);
  Fixed decodedAdvance(std::string_view bytes);
  Fixed codePointAdvance(char32_t c);
  int lineWidth(std::string_view entry);

  QFontMetricsF m_metrics;
  std::array<Fixed, 128> m_ascii{};
  QHash<char32_t, Fixed> m_others;
  Fixed m_separator = 0;

  std::string m_widestEntry;
  int m_width = 0;
  bool m_stale = false;
};

}  // namespace app
