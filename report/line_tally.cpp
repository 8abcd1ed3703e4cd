#include "report/line_tally.h"

#include <cstring>

#include "links/link_list.h"

namespace report {
namespace {

// The lines an import can read (it fails at the one after its 32767th), and the start of the
// line behind them, where the report stops.
constexpr std::size_t KeptStarts = LineTally::ReadableLines + 1;

// Whether any of the 8 bytes at p lies below 0x1B: CR, LF and 0x1A, the only bytes that
// matter here, all do, and most words of a page hold none.
bool mayMatter(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  constexpr std::uint64_t Ones = 0x0101010101010101u;
  return ((word - Ones * 0x1B) & ~word & (Ones * 0x80)) != 0;
}

}  // namespace

// Past the lines an import can read no anchor is placed, so their starts are only counted: a
// file of CR bytes alone would otherwise keep one start for each of its bytes.
void LineTally::lineStarts(std::uint64_t at) {
  if (m_starts.size() >= KeptStarts) return;
  m_pendingStarts.push_back(at);
  m_starts.push_back(at);
}

std::optional<std::uint64_t> LineTally::PastReadableLines() const {
  return LineStart(ReadableLines + 1);
}

// The LF behind a CR belongs to its line end: the next line starts one byte later.
void LineTally::moveLineStart(std::uint64_t at) {
  if (!m_pendingStarts.empty() && m_pendingStarts.back() == at - 1) m_pendingStarts.back() = at;
  if (m_placeStart == at - 1 && m_pendingStarts.empty()) m_placeStart = at;
  if (m_starts.back() == at - 1) m_starts.back() = at;
}

std::optional<std::uint64_t> LineTally::LineStart(int line) const {
  if (line < 1 || static_cast<std::size_t>(line) > m_starts.size()) return std::nullopt;
  return m_starts[static_cast<std::size_t>(line) - 1];
}

void LineTally::Feed(std::string_view bytes) {
  const std::uint64_t base = m_fed;
  m_fed += bytes.size();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i + 8 <= bytes.size() && !mayMatter(bytes.data() + i)) {
      i += 7;
      continue;
    }
    const char c = bytes[i];
    if (static_cast<unsigned char>(c) > 0x1A) continue;
    const std::uint64_t at = base + i;
    if (c == '\r') {
      lineStarts(at + 1);
      m_crAt = at;
      if (!m_endMark) {
        ++m_crAlone;
        ++m_linesEnded;
        m_lastLineStart = at + 1;
      }
    } else if (c == '\n') {
      const bool afterCR = m_crAt + 1 == at && m_seenCR;
      if (afterCR) moveLineStart(at + 1);
      if (m_endMark) continue;
      if (afterCR) {
        --m_crAlone;
        ++m_crlf;
        m_lastLineStart = at + 1;
      } else {
        ++m_lfAlone;
      }
    } else if (c == '\x1A' && !m_endMark) {
      m_endMark = true;
      m_markOffset = at;
    }
    if (c == '\r') m_seenCR = true;
  }
}

LineEnds LineTally::Ends() const {
  if (m_crlf > 0 && m_crAlone > 0) return LineEnds::Mixed;
  if (m_crlf > 0) return LineEnds::CrLf;
  if (m_crAlone > 0) return LineEnds::Cr;
  return m_lfAlone > 0 ? LineEnds::Lf : LineEnds::None;
}

std::int64_t LineTally::LineCount() const {
  // The reader delivers one line per line end, and one more for bytes behind the last one;
  // a file without any byte before its end is one empty line.
  const bool rest = ReadEnd() > m_lastLineStart || m_linesEnded == 0;
  return m_linesEnded + (rest ? 1 : 0);
}

LinePlace LineTally::PlaceOf(std::uint64_t offset) {
  while (!m_pendingStarts.empty() && m_pendingStarts.front() <= offset) {
    m_placeStart = m_pendingStarts.front();
    m_pendingStarts.pop_front();
    ++m_placeLine;
  }
  return {m_placeLine, offset - m_placeStart};
}

}  // namespace report
