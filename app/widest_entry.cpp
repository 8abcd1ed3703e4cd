#include "app/widest_entry.h"

#include <cmath>

#include "app/entry_text.h"
#include "links/entry.h"
#include "links/link_list.h"

namespace app {
namespace {

constexpr double FixedOne = 64.0;

// A line is laid out as a whole: kerning mostly narrows it, and the rounding of the advances
// can widen it by a fraction of a pixel. The margin keeps the judged width on the wide side.
int roundedUp(std::int64_t sum) { return static_cast<int>(std::ceil(sum / FixedOne * 1.005)) + 1; }

}  // namespace

WidestEntry::WidestEntry(const QFont& font) : m_metrics(font) { setFont(font); }

void WidestEntry::setFont(const QFont& font) {
  m_metrics = QFontMetricsF(font);
  m_others.clear();
  // Controls are shown as U+FFFD (EntryDisplayText), so they are judged as that.
  const Fixed replacement = codePointAdvance(U'\uFFFD');
  for (char16_t c = 0; c < 128; ++c)
    m_ascii[c] = c < 0x20 || c == 0x7F ? replacement : codePointAdvance(c);
  m_separator = codePointAdvance(U'\u00B0') + m_ascii[' '];
  m_stale = true;
}

void WidestEntry::added(std::string_view entry) {
  if (m_stale) return;
  const int width = lineWidth(entry);
  if (width <= m_width) return;
  m_width = width;
  m_widestEntry.assign(entry);
}

void WidestEntry::removed(std::string_view entry) {
  if (!m_stale && entry == m_widestEntry) m_stale = true;
}

void WidestEntry::clear() {
  m_widestEntry.clear();
  m_width = 0;
  m_stale = false;
}

int WidestEntry::width(const links::LinkList& list) {
  if (m_stale) {
    clear();
    for (int i = 0; i < list.EntryCount(); ++i) added(list.EntryAt(i));
  }
  return m_width;
}

int WidestEntry::lineWidth(std::string_view entry) {
  const auto separator = entry.find(links::EntrySeparator);
  if (separator == std::string_view::npos) return roundedUp(advance(entry));
  return roundedUp(advance(entry.substr(0, separator)) + m_separator +
                   advance(entry.substr(separator + links::EntrySeparator.size())));
}

WidestEntry::Fixed WidestEntry::advance(std::string_view bytes) {
  Fixed sum = 0;
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0x80) return decodedAdvance(bytes);
    sum += m_ascii[b];
  }
  return sum;
}

// Text beyond ASCII is judged as the list shows it: UTF-8 where valid, else Windows-1252.
WidestEntry::Fixed WidestEntry::decodedAdvance(std::string_view bytes) {
  Fixed sum = 0;
  for (const char32_t c : TextFromBytes(bytes).toUcs4()) sum += codePointAdvance(c);
  return sum;
}

WidestEntry::Fixed WidestEntry::codePointAdvance(char32_t c) {
  if (const auto known = m_others.constFind(c); known != m_others.cend()) return *known;
  const Fixed advance =
      static_cast<Fixed>(std::ceil(m_metrics.horizontalAdvance(QString::fromUcs4(&c, 1)) * 64));
  m_others.insert(c, advance);
  return advance;
}

}  // namespace app
