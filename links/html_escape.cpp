#include "links/html_escape.h"

namespace links {

void AppendHtmlEscaped(std::string& out, std::string_view text) {
  for (auto next = text.find_first_of("&<>\""); next != std::string_view::npos;
       next = text.find_first_of("&<>\"")) {
    out.append(text.substr(0, next));
    switch (text[next]) {
      case '&':
        out.append("&amp;");
        break;
      case '<':
        out.append("&lt;");
        break;
      case '>':
        out.append("&gt;");
        break;
      default:
        out.append("&quot;");
        break;
    }
    text.remove_prefix(next + 1);
  }
  out.append(text);
}

}  // namespace links
