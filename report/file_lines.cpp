#include "report/file_lines.h"

#include <algorithm>
#include <cstring>

namespace report {

void FileLines::Read(links::LineReader& reader, int visited, const Visit& visit) {
  do {
    const auto text = reader.ReadLine();
    ++m_lineCount;
    KeepStart(reader.LineStart());
    if (reader.End() == links::LineEnd::CrLf) ++m_crlf;
    if (reader.End() == links::LineEnd::Cr) ++m_crAlone;
    if (m_lineCount <= visited) visit(static_cast<int>(m_lineCount), reader.LineStart(), text);
  } while (!reader.AtEnd());
  m_endMark = reader.EndMark();
  if (!m_endMark) return;
  // A 0x1A right behind a line end stands on a line the reader never gave; the rest of the line
  // it stands on is no line of its own.
  if (reader.End() != links::LineEnd::None) KeepStart(*m_endMark);
  reader.ReadPastEndMark();
  if (reader.AtEnd()) return;
  reader.ReadLine();
  while (!reader.AtEnd()) {
    reader.ReadLine();
    KeepStart(reader.LineStart());
  }
}

void FileLines::KeepStart(std::uint64_t start) {
  if (m_starts.size() <= static_cast<std::size_t>(ReadableLines)) m_starts.push_back(start);
}

std::optional<std::uint64_t> FileLines::PastReadableLines() const {
  if (m_starts.size() <= static_cast<std::size_t>(ReadableLines)) return std::nullopt;
  return m_starts.back();
}

void FileLines::NoteBytes(std::string_view bytes, std::uint64_t offset) {
  if (!WantsBytes() || (m_endMark && offset >= *m_endMark)) return;
  const auto before =
      m_endMark ? std::min<std::uint64_t>(bytes.size(), *m_endMark - offset) : bytes.size();
  m_lf = std::memchr(bytes.data(), '\n', before) != nullptr;
}

LineEnds FileLines::Ends() const {
  if (m_crlf > 0 && m_crAlone > 0) return LineEnds::Mixed;
  if (m_crlf > 0) return LineEnds::CrLf;
  if (m_crAlone > 0) return LineEnds::Cr;
  return m_lf ? LineEnds::Lf : LineEnds::None;
}

// Anchors come in file order, mostly one or a few lines apart: the walk from the last place
// asked for is short, and a step back is searched for.
LinePlace FileLines::PlaceOf(std::uint64_t offset) const {
  if (offset < m_starts[m_placed]) {
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    m_placed = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, after - m_starts.begin()) - 1);
  }
  while (m_placed + 1 < m_starts.size() && m_starts[m_placed + 1] <= offset) ++m_placed;
  return {static_cast<std::int64_t>(m_placed) + 1, offset - m_starts[m_placed]};
}

std::uint64_t FileLines::LineStart(std::int64_t line) const {
  if (line < 1 || line > static_cast<std::int64_t>(m_starts.size())) return 0;
  return m_starts[static_cast<std::size_t>(line - 1)];
}

}  // namespace report
