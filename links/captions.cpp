/*
 * Formats progress captions by handing a write pointer from one append to the next through a
 * ProgressCaption's buffer, without allocating; the returned view points into that buffer.
 */
#include "links/captions.h"

#include <algorithm>
#include <charconv>

namespace links {
namespace {

// An int needs at most 11 characters, sign included, so to_chars cannot run out of room.
char* AppendNumber(char* out, int n) { return std::to_chars(out, out + 12, n).ptr; }

char* AppendNumber(char* out, std::int64_t n) { return std::to_chars(out, out + 20, n).ptr; }

char* AppendText(char* out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

// Written once for each width of line number, so that int lines convert as ints.
template <typename Number>
std::string_view FormatProgress(char* text, Number line, Number total, int found) {
  // No append checks the space left: the longest text takes 20 + 5 + 20 + 9 + 11 = 65 of m_text's
  // 72 bytes.
  char* out = AppendNumber(text, line);
  out = AppendText(out, " von ");
  out = AppendNumber(out, total);
  out = AppendText(out, " lines - ");
  out = AppendNumber(out, found);
  return {text, static_cast<std::size_t>(out - text)};
}

}  // namespace

std::string CountCaption(int count) {
  return "Linkfang: " + std::to_string(count) + " URLs collected";
}

std::string_view ProgressCaption::Format(int line, int total, int found) {
  return FormatProgress(m_text, line, total, found);
}

std::string_view ProgressCaption::Format(std::int64_t line, std::int64_t total, int found) {
  return FormatProgress(m_text, line, total, found);
}

void StatusCaption::SetProgress(int line, int total, int found) {
  ProgressCaption progress;
  // The view dies with progress, so an override must copy what it keeps.
  SetCaption(progress.Format(line, total, found));
}

void PendingProgress::FormatInto(std::string& text) {
  if (!m_pending) return;
  ProgressCaption progress;
  text.assign(progress.Format(m_line, m_total, m_found));
  // Cleared last, so the numbers stay pending if assign throws.
  m_pending = false;
}

}  // namespace links
