#include "links/line_reader.h"

#include <algorithm>
#include <cstring>

namespace links {
namespace {

constexpr char EndOfFileMark = '\x1A';

}  // namespace

LineReader::LineReader(const std::string& path)
    : m_file(path), m_block(std::make_unique<char[]>(ReadBlockSize)) {}

bool LineReader::Fill() {
  if (m_pos < m_limit) return true;
  if (m_stopped) return false;
  m_blockStart += m_blockSize;
  m_pos = 0;
  m_blockSize = m_file.Read(m_block.get(), ReadBlockSize);
  m_limit = m_blockSize;
  // Cutting the block at the first 0x1A once spares every line a search for it.
  const void* mark = m_marksRead ? nullptr : std::memchr(m_block.get(), EndOfFileMark, m_limit);
  if (mark) {
    m_limit = static_cast<std::size_t>(static_cast<const char*>(mark) - m_block.get());
    m_stopped = true;
  } else if (m_limit == 0) {
    m_stopped = true;
  }
  return m_pos < m_limit;
}

bool LineReader::AtEnd() { return !Fill(); }

std::optional<std::uint64_t> LineReader::EndMark() const {
  if (m_pos < m_limit || m_limit == m_blockSize) return std::nullopt;
  return m_blockStart + m_limit;
}

void LineReader::ReadPastEndMark() {
  if (!EndMark()) return;
  m_marksRead = true;
  m_stopped = false;
  m_pos = m_limit + 1;
  m_limit = m_blockSize;
}

// Only a CR ends a line, so the count is the CRs read plus the line behind the last of them,
// if any byte stands there other than the one LF that the CR takes along.
int LineReader::CountLines(int limit) {
  int lineEnds = 0;
  bool bytesAfterLastEnd = false;
  bool lfMayFollow = false;  // the block before ended in a CR
  while (Fill()) {
    const char* at = m_block.get() + m_pos;
    const char* const end = m_block.get() + m_limit;
    m_pos = m_limit;
    if (lfMayFollow && *at == '\n') ++at;
    lfMayFollow = false;
    while (at < end) {
      const auto* cr = static_cast<const char*>(std::memchr(at, '\r', end - at));
      if (!cr) {
        bytesAfterLastEnd = true;
        break;
      }
      if (++lineEnds > limit) return limit + 1;
      bytesAfterLastEnd = false;
      at = cr + 1;
      if (at == end)
        lfMayFollow = true;
      else if (*at == '\n')
        ++at;
    }
  }
  return std::max(1, lineEnds + (bytesAfterLastEnd ? 1 : 0));
}

std::string_view LineReader::ReadLine() {
  m_lineStart = m_blockStart + m_pos;
  m_end = LineEnd::None;
  // A short line that lies whole in the block is handed out where it lies.
  if (Fill()) {
    const char* start = m_block.get() + m_pos;
    const std::size_t available = std::min(m_limit - m_pos, MaxLineLength + 1);
    if (const auto* cr = static_cast<const char*>(std::memchr(start, '\r', available))) {
      const auto length = static_cast<std::size_t>(cr - start);
      if (length <= MaxLineLength && m_pos + length + 1 < m_limit) {
        m_pos += length + 1;
        m_end = LineEnd::Cr;
        if (m_block[m_pos] == '\n') {
          ++m_pos;
          m_end = LineEnd::CrLf;
        }
        return {start, length};
      }
    }
  }
  std::size_t length = 0;
  while (Fill()) {
    const char* start = m_block.get() + m_pos;
    const std::size_t available = m_limit - m_pos;
    const auto* cr = static_cast<const char*>(std::memchr(start, '\r', available));
    const std::size_t chunk = cr ? static_cast<std::size_t>(cr - start) : available;
    const std::size_t kept = std::min(chunk, MaxLineLength - length);
    std::memcpy(m_line + length, start, kept);
    length += kept;
    m_pos += chunk;
    if (cr) {
      ++m_pos;
      m_end = LineEnd::Cr;
      if (Fill() && m_block[m_pos] == '\n') {
        ++m_pos;
        m_end = LineEnd::CrLf;
      }
      break;
    }
  }
  return {m_line, length};
}

}  // namespace links
