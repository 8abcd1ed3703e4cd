#include "app/link_list/widest_entry.h"

#include <cmath>
#include <cstring>

#include "app/widgets/entry_text.h"
#include "links/entry.h"
#include "links/link_list.h"

namespace app {
namespace {

constexpr double FixedOne = 64.0;

// A line is laid out as a whole: kerning mostly narrows it, and the rounding of the advances
// can widen it by a fraction of a pixel. The margin keeps the judged width on the wide side.
int RoundedUp(std::int64_t sum) { return static_cast<int>(std::ceil(sum / FixedOne * 1.005)) + 1; }

int Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

void WidestEntry::SetFont(const QFont& font, const links::LinkList& list) {
  m_font = font;
  m_metrics.reset();
  clear();
  if (list.EntryCount() > 0) Judge(list, true);
}

// On the first entry rather than at start-up, so that an empty window measures nothing.
void WidestEntry::MeasureFont() {
  m_metrics.emplace(*m_font);
  m_others.clear();
  m_perByte = 0;
  // Controls are shown as U+FFFD (EntryDisplayText), so they are judged as that.
  const Fixed replacement = CodePointAdvance(U'\uFFFD', 1);
  for (char16_t c = 0; c < 128; ++c)
    m_ascii[c] = c < 0x20 || c == 0x7F ? replacement : CodePointAdvance(c, 1);
  m_separator = CodePointAdvance(U'\u00B0', 1) + m_ascii[' '];
}

void WidestEntry::Added(std::string_view entry) {
  if (!m_font) return;
  if (!m_metrics) MeasureFont();
  if (!m_stale && !MayBeWider(entry.size()) && KnownCharacters(entry)) return;
  // Judged even while the width is stale: its characters keep the advance per byte true.
  const int width = LineWidth(entry);
  if (m_stale || width <= m_width) return;
  SetWidth(width);
  m_widestEntry.assign(entry);
}

void WidestEntry::Removed(std::string_view entry) {
  if (!m_stale && entry == m_widestEntry) m_stale = true;
}

void WidestEntry::clear() {
  m_widestEntry.clear();
  SetWidth(0);
  m_stale = false;
}

int WidestEntry::Width(const links::LinkList& list) {
  if (m_stale) Judge(list, false);
  return m_width;
}

// The longest entry first: it is likely among the widest, and then most entries are too
// short to be wider and need not be read.
void WidestEntry::Judge(const links::LinkList& list, bool everyEntry) {
  clear();
  const int count = list.EntryCount();
  int longest = -1;
  for (int i = 0; i < count; ++i)
    if (longest < 0 || list.EntryAt(i).size() > list.EntryAt(longest).size()) longest = i;
  if (longest >= 0) Added(list.EntryAt(longest));
  for (int i = 0; i < count; ++i) {
    const std::string_view entry = list.EntryAt(i);
    if (everyEntry || MayBeWider(entry.size())) Added(entry);
  }
}

bool WidestEntry::MayBeWider(std::size_t bytes) const { return bytes > m_unreadBytes; }

// The longest entry that cannot be wider than the widest, however its bytes read.
void WidestEntry::SetWidth(int width) {
  m_width = width;
  std::size_t bytes = m_perByte > 0 ? static_cast<std::size_t>(width * FixedOne / m_perByte) : 0;
  while (bytes > 0 && RoundedUp(static_cast<Fixed>(bytes) * m_perByte) > width) --bytes;
  m_unreadBytes = bytes;
}

// ASCII and "°" (whose byte every separator brings), whose advances are known, eight bytes at
// a time: a byte above 0x7F that is not 0xB0 is told by bit tricks, gathered over the whole
// entry without a branch, so that the compiler can take several words at once.
bool WidestEntry::KnownCharacters(std::string_view entry) {
  constexpr std::uint64_t high = 0x8080808080808080u;
  constexpr std::uint64_t low = 0x7F7F7F7F7F7F7F7Fu;
  constexpr std::uint64_t degrees = 0xB0B0B0B0B0B0B0B0u;
  const auto unknown = [](std::uint64_t word) {
    const std::uint64_t x = word ^ degrees;
    const std::uint64_t degree = ~(((x & low) + low) | x | low);  // 0x80 in each byte 0xB0
    return word & high & ~degree;
  };
  const auto wordAt = [&entry](std::size_t i) {
    std::uint64_t word;
    std::memcpy(&word, entry.data() + i, sizeof word);
    return word;
  };
  if (entry.size() < 8) {
    std::uint64_t word = 0;  // the zero bytes that fill it up are ASCII
    for (std::size_t i = 0; i < entry.size(); ++i)
      word |= std::uint64_t{static_cast<unsigned char>(entry[i])} << (8 * i);
    return unknown(word) == 0;
  }
  // The last word overlaps the one before it rather than being copied short.
  std::uint64_t found = unknown(wordAt(entry.size() - 8));
  for (std::size_t i = 0; i + 8 <= entry.size(); i += 8) found |= unknown(wordAt(i));
  return found == 0;
}

int WidestEntry::LineWidth(std::string_view entry) {
  const auto separator = entry.find(links::EntrySeparator);
  if (separator == std::string_view::npos) return RoundedUp(Advance(entry));
  return RoundedUp(Advance(entry.substr(0, separator)) + m_separator +
                   Advance(entry.substr(separator + links::EntrySeparator.size())));
}

WidestEntry::Fixed WidestEntry::Advance(std::string_view bytes) {
  Fixed sum = 0;
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0x80) return DecodedAdvance(bytes);
    sum += m_ascii[b];
  }
  return sum;
}

// Text beyond ASCII is judged as the list shows it: UTF-8 where valid, else Windows-1252,
// one byte a character.
WidestEntry::Fixed WidestEntry::DecodedAdvance(std::string_view bytes) {
  const bool utf8 = IsValidUtf8(bytes);
  Fixed sum = 0;
  for (const char32_t c : TextFromBytes(bytes).toUcs4())
    sum += CodePointAdvance(c, utf8 ? Utf8Length(c) : 1);
  return sum;
}

WidestEntry::Fixed WidestEntry::CodePointAdvance(char32_t c, int bytes) {
  auto known = m_others.constFind(c);
  if (known == m_others.cend()) {
    const double advance = m_metrics->horizontalAdvance(QString::fromUcs4(&c, 1));
    known = m_others.insert(c, static_cast<Fixed>(std::ceil(advance * FixedOne)));
  }
  if (const Fixed perByte = (*known + bytes - 1) / bytes; perByte > m_perByte) {
    m_perByte = perByte;
    SetWidth(m_width);
  }
  return *known;
}

}  // namespace app
