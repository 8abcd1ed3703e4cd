/*
 * Builds the caption texts, formatting progress numbers at once or when the text is asked for.
 * Progress is written straight into the buffer of a ProgressCaption, so the view it returns must
 * be used or copied while that object lives.
 */
#include "links/captions.h"

#include <algorithm>
#include <charconv>

namespace links {
namespace {

char* appendNumber(char* out, int n) { return std::to_chars(out, out + 12, n).ptr; }

char* appendNumber(char* out, std::int64_t n) { return std::to_chars(out, out + 20, n).ptr; }

char* appendText(char* out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

// Written once for each width of line number, so that int lines convert as ints.
template <typename Number>
std::string_view formatProgress(char* text, Number line, Number total, int found) {
  // The longest case, with 64-bit line numbers, takes 20 + 5 + 20 + 9 + 11 = 65 of the 72 bytes in
  // m_text; appendText checks no bound.
  char* out = appendNumber(text, line);
  out = appendText(out, " von ");
  out = appendNumber(out, total);
  out = appendText(out, " lines - ");
  out = appendNumber(out, found);
  return {text, static_cast<std::size_t>(out - text)};
}

}  // namespace

std::string CountCaption(int count) {
  return "Linkfang: " + std::to_string(count) + " URLs collected";
}

std::string_view ProgressCaption::format(int line, int total, int found) {
  return formatProgress(m_text, line, total, found);
}

std::string_view ProgressCaption::format(std::int64_t line, std::int64_t total, int found) {
  return formatProgress(m_text, line, total, found);
}

void StatusCaption::SetProgress(int line, int total, int found) {
  ProgressCaption progress;
  SetCaption(progress.format(line, total, found));
}

void PendingProgress::formatInto(std::string& text) {
  // With nothing pending, text keeps the caption it already holds.
  if (!m_pending) return;
  ProgressCaption progress;
  text.assign(progress.format(m_line, m_total, m_found));
  m_pending = false;
}

}  // namespace links
