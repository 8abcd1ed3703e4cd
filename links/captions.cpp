#include "links/captions.h"

#include <algorithm>
#include <charconv>

namespace links {
namespace {

char* appendNumber(char* out, std::int64_t n) { return std::to_chars(out, out + 20, n).ptr; }

char* appendText(char* out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

}  // namespace

std::string CountCaption(int count) {
  return "Linkfang: " + std::to_string(count) + " URLs collected";
}

std::string_view ProgressCaption::format(std::int64_t line, std::int64_t total, int found) {
  char* out = appendNumber(m_text, line);
  out = appendText(out, " von ");
  out = appendNumber(out, total);
  out = appendText(out, " lines - ");
  out = appendNumber(out, found);
  return {m_text, static_cast<std::size_t>(out - m_text)};
}

}  // namespace links
