#include "app/widgets/entry_text.h"

#include <algorithm>
#include <iterator>

#include "links/entry.h"

namespace app {
namespace {

constexpr char16_t Replacement = u'\uFFFD';

// Windows-1252 where it differs from Latin-1; 0 marks the five bytes it leaves undefined.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The C0 and C1 controls, the two separators that end a line wherever Qt lays out text, and
// the bidirectional embeddings, overrides and isolates, which could turn the URL shown behind a
// title around so that it reads as another address.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed sequence at the start of bytes, or 0.
std::size_t Utf8SequenceLength(std::string_view bytes) {
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  if (b0 < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;   // overlong
    if (b0 == 0xED) high = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;   // overlong
    if (b0 == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  const auto b1 = static_cast<unsigned char>(bytes[1]);
  if (b1 < low || b1 > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(static_cast<unsigned char>(bytes[i]))) return 0;
  return length;
}

QString WithoutControls(QString text) {
  for (QChar& c : text)
    if (IsControl(c.unicode())) c = QChar(Replacement);
  return text;
}

QString FromCp1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    char16_t c = b;
    if (b >= 0x80 && b < 0xA0) c = Cp1252High[b - 0x80];
    text.append(QChar(c == 0 || IsControl(c) ? Replacement : c));
  }
  return text;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t length = Utf8SequenceLength(bytes);
    if (length == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

QString TextFromBytes(std::string_view bytes) {
  if (!IsValidUtf8(bytes)) return FromCp1252(bytes);
  return WithoutControls(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString EntryDisplayText(std::string_view entry) {
  const auto separator = entry.find(links::EntrySeparator);
  if (separator == std::string_view::npos) return TextFromBytes(entry);
  QString text = TextFromBytes(entry.substr(0, separator));
  text.append(QStringView(u"\u00B0 "));
  text.append(TextFromBytes(entry.substr(separator + links::EntrySeparator.size())));
  return text;
}

QString ReportLineText(std::string_view line) {
  QString text;
  for (;;) {
    const auto tab = line.find('\t');
    text.append(TextFromBytes(line.substr(0, tab)));
    if (tab == std::string_view::npos) break;
    text.append(u'\t');
    line.remove_prefix(tab + 1);
  }
  return text.append(u'\n');
}

std::optional<std::string> Cp1252Bytes(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      bytes.push_back(static_cast<char>(u));
      continue;
    }
    const auto* high = std::find(std::begin(Cp1252High), std::end(Cp1252High), u);
    if (high == std::end(Cp1252High)) return std::nullopt;
    bytes.push_back(static_cast<char>(0x80 + (high - std::begin(Cp1252High))));
  }
  return bytes;
}

}  // namespace app
