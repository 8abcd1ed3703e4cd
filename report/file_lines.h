// The lines of a file as links::LineReader delivers them, read once more for the report: where
// each starts, what ends them, how many the reader counts and whether a 0x1A stops it. Behind a
// 0x1A the lines are counted on as if it were an ordinary byte, so that anchors there still
// name the line they stand on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "links/line_reader.h"
#include "links/link_list.h"
#include "report/file_report.h"

namespace report {

struct LinePlace {
  std::int64_t line = 1;     // from 1
  std::uint64_t column = 0;  // bytes from the line's first byte, from 0
};

class FileLines {
 public:
  // The lines an import can read: it fails on the one after the 32767th. Only their starts,
  // and that of the line behind them, are kept; the lines past them are only counted, so that
  // a file of CR bytes alone does not keep one start for each of its bytes.
  static constexpr int ReadableLines = links::MaxEntries + 1;

  // A line as the reader delivered it: its number (from 1), its first byte in the file, its
  // bytes.
  using Visit = std::function<void(int line, std::uint64_t start, std::string_view text)>;

  // Reads every line of reader's file and hands lines 1 .. visited to visit on the way.
  // Throws what the reader throws.
  void Read(links::LineReader& reader, int visited, const Visit& visit);
  // The file's bytes from offset on, in order, as another reading passes them: a file without
  // a CR has LF line ends if an LF stands before the 0x1A. Only needed while WantsBytes().
  void NoteBytes(std::string_view bytes, std::uint64_t offset);
  bool WantsBytes() const { return m_crlf == 0 && m_crAlone == 0 && !m_lf; }

  LineEnds Ends() const;
  // As the line reader counts, up to the 0x1A if one stops it; may pass 32767.
  std::int64_t LineCount() const { return m_lineCount; }
  // The offset of the 0x1A that stops the reader, if one does.
  const std::optional<std::uint64_t>& EndMark() const { return m_endMark; }

  // Quickest for offsets in file order; for offsets before PastReadableLines.
  LinePlace PlaceOf(std::uint64_t offset) const;
  // The first byte of line (from 1), for the lines up to ReadableLines + 1.
  std::uint64_t LineStart(std::int64_t line) const;
  // The first byte behind the lines an import can read, where the file has more.
  std::optional<std::uint64_t> PastReadableLines() const;

 private:
  void KeepStart(std::uint64_t start);

  // of every line up to ReadableLines + 1, those behind a 0x1A included
  std::vector<std::uint64_t> m_starts;
  mutable std::size_t m_placed = 0;  // the line PlaceOf found last, from 0
  std::int64_t m_lineCount = 0;
  std::int64_t m_crlf = 0;
  std::int64_t m_crAlone = 0;
  bool m_lf = false;
  std::optional<std::uint64_t> m_endMark;
};

}  // namespace report
