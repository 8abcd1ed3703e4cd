#include "links/html_escape.h"

namespace links {
namespace {

// Bitwise, so that a loop over it needs no branch.
constexpr bool NeedsReference(char c) { return (c == '&') | (c == '<') | (c == '>') | (c == '"'); }

// Most text holds none of the four: one pass over it that the compiler takes many bytes a step
// tells so, before any byte is looked at alone.
bool HoldsAny(std::string_view text) {
  unsigned any = 0;
  for (const char c : text) any |= static_cast<unsigned>(NeedsReference(c));
  return any != 0;
}

std::string_view ReferenceOf(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    default:
      return "&quot;";
  }
}

}  // namespace

void AppendHtmlEscaped(std::string& out, std::string_view text) {
  if (!HoldsAny(text)) {
    out.append(text);
    return;
  }
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!NeedsReference(text[i])) continue;
    out.append(text.substr(plain, i - plain)).append(ReferenceOf(text[i]));
    plain = i + 1;
  }
  out.append(text.substr(plain));
}

}  // namespace links
