// The line structure of a file as the line reader sees it, gathered in one pass over its bytes
// as they stream by: what ends its lines, how many lines the reader counts, whether a 0x1A
// stops it, and which line (and where in it) each byte offset lies. Past a 0x1A lines are
// counted on as if the reader went on, so that rows behind it still name a line.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "links/link_list.h"
#include "report/file_report.h"

namespace report {

struct LinePlace {
  std::int64_t line = 1;     // from 1
  std::uint64_t column = 0;  // bytes from the line's first byte, from 0
};

class LineTally {
 public:
  // The file's next bytes.
  void Feed(std::string_view bytes);

  // Valid once every byte has been fed.
  LineEnds Ends() const;
  std::int64_t LineCount() const;
  bool EndMark() const { return m_endMark; }
  // Offset of the 0x1A that stops the reader, or of the file's end.
  std::uint64_t ReadEnd() const { return m_endMark ? m_markOffset : m_fed; }

  // The lines an import can read: it fails on the one after the 32767th.
  static constexpr int ReadableLines = links::MaxEntries + 1;

  // Where offset lies. Offsets must not decrease from call to call, and must lie within the
  // bytes fed so far and before PastReadableLines.
  LinePlace PlaceOf(std::uint64_t offset);
  // The first byte of line (from 1), kept for the lines an import can read and the one after.
  std::optional<std::uint64_t> LineStart(int line) const;
  // The first byte behind the lines an import can read, once the bytes fed reach it.
  std::optional<std::uint64_t> PastReadableLines() const;

 private:
  void lineStarts(std::uint64_t at);
  void moveLineStart(std::uint64_t at);

  std::uint64_t m_fed = 0;
  std::uint64_t m_crAt = 0;  // the last CR, once m_seenCR
  bool m_seenCR = false;
  bool m_endMark = false;
  std::uint64_t m_markOffset = 0;
  // Up to the 0x1A
  std::int64_t m_crlf = 0;
  std::int64_t m_crAlone = 0;
  std::int64_t m_lfAlone = 0;
  std::int64_t m_linesEnded = 0;
  std::uint64_t m_lastLineStart = 0;  // of the line after the last line end before the 0x1A
  // The first bytes of lines not yet asked about, and the line before the first of them.
  std::deque<std::uint64_t> m_pendingStarts;
  std::vector<std::uint64_t> m_starts{0};
  std::int64_t m_placeLine = 1;
  std::uint64_t m_placeStart = 0;
};

}  // namespace report
