// How wide ListBox1 must be to show its widest line whole. Measuring a line of text costs Qt
// some twenty microseconds, which for a full list of 32767 is most of a second; instead each
// entry is judged from the advances of its characters, read once per character from the font.
// An entry too short to be wider than the widest, in characters no wider per byte than any
// judged before, is not read at all. Only removing the widest entry makes the list be judged
// again, once, when the width is next asked for, and then too only the entries long enough.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace links {
class LinkList;
}

namespace app {

class WidestEntry {
 public:
  // Judges the entries of list, and from now on those that come and go, in font.
  void SetFont(const QFont& font, const links::LinkList& list);

  void Added(std::string_view entry);
  // Only the removal of the widest entry costs anything: the next Width() judges the list.
  void Removed(std::string_view entry);
  void clear();
  // Every entry may read differently now: the next Width() judges the list again.
  void Rejudge() { m_stale = true; }

  // In pixels: at least the width of every line of list as EntryDisplayText shows it, and
  // wider than the widest by no more than its kerning and a pixel or two. 0 before SetFont.
  int Width(const links::LinkList& list);

 private:
  using Fixed = std::int64_t;  // 1/64 pixel
  Fixed Advance(std::string_view bytes);
  Fixed DecodedAdvance(std::string_view bytes);
  Fixed CodePointAdvance(char32_t c, int bytes);
  int LineWidth(std::string_view entry);
  bool MayBeWider(std::size_t bytes) const;
  void SetWidth(int width);
  static bool KnownCharacters(std::string_view entry);
  void Judge(const links::LinkList& list, bool everyEntry);
  void MeasureFont();

  std::optional<QFont> m_font;
  std::optional<QFontMetricsF> m_metrics;
  std::array<Fixed, 128> m_ascii{};
  QHash<char32_t, Fixed> m_others;
  Fixed m_separator = 0;
  // The widest advance per byte of any character judged since the font was set: every entry
  // of the list was judged, so none is wider than its length times this.
  Fixed m_perByte = 0;

  std::string m_widestEntry;
  int m_width = 0;
  std::size_t m_unreadBytes = 0;  // entries this long or shorter cannot be wider
  bool m_stale = false;
};

}  // namespace app
