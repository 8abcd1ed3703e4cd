#include "links/line_reader.h"

#include <algorithm>
#include <cstring>

namespace links {
namespace {

constexpr char EndOfFileMark = '\x1A';

}  // namespace

LineReader::LineReader(const std::string& path)
    : m_file(path), m_block(std::make_unique<char[]>(ReadBlockSize)) {}

bool LineReader::fill() {
  if (m_pos < m_limit) return true;
  if (m_stopped) return false;
  m_blockStart += m_blockSize;
  m_pos = 0;
  m_blockSize = m_file.read(m_block.get(), ReadBlockSize);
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

bool LineReader::AtEnd() { return !fill(); }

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

std::string_view LineReader::ReadLine() {
  std::size_t length = 0;
  m_lineStart = m_blockStart + m_pos;
  m_end = LineEnd::None;
  while (fill()) {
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
      if (fill() && m_block[m_pos] == '\n') {
        ++m_pos;
        m_end = LineEnd::CrLf;
      }
      break;
    }
  }
  return {m_line, length};
}

}  // namespace links
