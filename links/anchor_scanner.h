// The line-by-line scan for links: at most one anchor a line, opened by <a href="http:// in one
// of four spellings; its address trimmed, its text kept as the title, and a title that is not
// closed on its line completed from the next one.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "links/counter16.h"
#include "links/link_list.h"
#include "links/step_sink.h"

namespace links {

// Tried in this order; the first that occurs anywhere in the line wins.
inline constexpr std::array<std::string_view, 4> AnchorOpenings = {
    "<a href=\"http://", "<A HREF=\"http://", "<a href=\"HTTP://", "<A HREF=\"HTTP://"};
inline constexpr std::size_t OpeningLength = 16;
// From the opening's first byte to the first byte of its "http://".
inline constexpr std::size_t OpeningSchemeOffset = 9;

// The address with one trailing "/", then "/index.html", then "/index.htm" removed.
std::string_view TrimURL(std::string_view url);

class AnchorScanner {
 public:
  // With a sink, every anchor step and continuation step is told to it as well. source names
  // the file the entries come from (none when empty); it must outlive the scanner.
  explicit AnchorScanner(LinkList& list, StepSink* sink = nullptr, std::string_view source = {})
      : m_list(list), m_sink(sink), m_source(source) {}

  // Scans one line (at most 255 bytes); lineNumber only names it to the sink. Throws what
  // the list throws.
  void ScanLine(std::string_view line, int lineNumber = 0);
  // Entries that new anchors added so far.
  int FoundCount() const { return m_found.Value(); }

 private:
  void ContinueTitle(std::string_view line, int lineNumber);
  void TakeAnchor(std::string_view rest, int lineNumber, int opening);
  StepOutcome Judge(std::string_view entry) const;
  void RebuildEntry();
  void AddEntry();

  LinkList& m_list;
  StepSink* m_sink;
  std::string_view m_source;
  Counter16 m_found;
  bool m_pendingTitle = false;
  std::string m_lastTitle;  // as found, before "Unknown Title" stands in for a short one
  std::string m_lastURL;
  std::string m_lastEntry;
  std::size_t m_lastTitleLength = 0;  // of m_lastEntry's title
};

}  // namespace links
