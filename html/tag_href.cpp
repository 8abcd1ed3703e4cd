/*
 * Reads a start tag's bytes from left to right to find where its href value stands, as an offset
 * and a length. The reader keeps one position, which its helpers only move forward: past the
 * element's name, then over each attribute's name and value in turn, until an href with a value
 * turns up or the tag ends.
 */
#include "html/tag_href.h"

namespace html {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// As libxml2 reads a name: a letter, "_", ":" or "." first, then digits, "-" as well.
bool IsNameStart(char c) { return IsLetter(c) || c == ':' || c == '_' || c == '.'; }

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-'; }

bool IsHref(std::string_view name) {
  if (name.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    if ((name[i] | 0x20) != "href"[i]) return false;
  }
  return true;
}

class TagReader {
 public:
  explicit TagReader(std::string_view tag) : m_tag(tag) {}

  std::optional<ValueSpan> FindHref() {
    m_at = 1;
    Name();
    for (;;) {
      SkipBlanks();
      if (AtEnd()) return std::nullopt;
      const auto attribute = Name();
      // Neither the tag's end nor a name starts here, so at least one byte is passed and the loop
      // cannot stand still.
      if (attribute.empty()) {
        SkipBogus();
        continue;
      }
      SkipBlanks();
      if (AtEnd() || m_tag[m_at] != '=') continue;
      ++m_at;
      SkipBlanks();
      // Read whatever the name is, so that the position passes the value: in title="href=x" the
      // inner href is never taken for an attribute.
      const auto span = Value();
      if (IsHref(attribute)) return span;
    }
  }

 private:
  bool AtEnd() const { return m_at >= m_tag.size() || m_tag[m_at] == '>'; }

  std::string_view Name() {
    const std::size_t start = m_at;
    if (m_at >= m_tag.size() || !IsNameStart(m_tag[m_at])) return {};
    while (m_at < m_tag.size() && IsNameChar(m_tag[m_at])) ++m_at;
    return m_tag.substr(start, m_at - start);
  }

  void SkipBlanks() {
    while (m_at < m_tag.size() && IsBlank(m_tag[m_at])) ++m_at;
  }

  // What is no attribute goes up to the next blank, or the tag's end.
  void SkipBogus() {
    while (!AtEnd() && !IsBlank(m_tag[m_at]) && m_tag.substr(m_at, 2) != "/>") ++m_at;
    if (m_tag.substr(m_at, 2) == "/>") m_at = m_tag.size();
  }

  ValueSpan Value() {
    if (m_at < m_tag.size() && (m_tag[m_at] == '"' || m_tag[m_at] == '\'')) {
      const char quote = m_tag[m_at++];
      const std::size_t start = m_at;
      const auto close = m_tag.find(quote, start);
      m_at = close == std::string_view::npos ? m_tag.size() : close + 1;
      return {start, (close == std::string_view::npos ? m_tag.size() : close) - start};
    }
    // Only a blank or ">" ends a value without quotes, so "/" belongs to it: "<a href=x/>" gives
    // offset 8 and length 2.
    const std::size_t start = m_at;
    while (!AtEnd() && !IsBlank(m_tag[m_at])) ++m_at;
    return {start, m_at - start};
  }

  std::string_view m_tag;
  std::size_t m_at = 0;
};

}  // namespace

std::optional<ValueSpan> FindHref(std::string_view tag) { return TagReader(tag).FindHref(); }

}  // namespace html
