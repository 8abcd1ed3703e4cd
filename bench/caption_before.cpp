/*
 * Builds the caption in the object's own buffer without allocating; the returned view has no
 * terminator and holds until the next Format.
 */
#include "bench/caption_before.h"

#include <algorithm>
#include <charconv>

namespace bench {
namespace {

// An int takes at most 11 characters, so the longest caption is 33 + 14 = 47 of 48 bytes.
char* AppendNumber(char* out, int n) { return std::to_chars(out, out + 12, n).ptr; }

char* AppendText(char* out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

}  // namespace

std::string_view ProgressCaptionBefore::Format(int line, int total, int found) {
  char* out = AppendNumber(m_text, line);
  out = AppendText(out, " von ");
  out = AppendNumber(out, total);
  out = AppendText(out, " lines - ");
  out = AppendNumber(out, found);
  return {m_text, static_cast<std::size_t>(out - m_text)};
}

}  // namespace bench
