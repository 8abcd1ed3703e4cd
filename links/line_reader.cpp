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
  m_pos = 0;
  m_limit = m_file.read(m_block.get(), ReadBlockSize);
  // Cutting the block at the first 0x1A once spares every line a search for it.
  if (const void* mark = std::memchr(m_block.get(), EndOfFileMark, m_limit)) {
    m_limit = static_cast<std::size_t>(static_cast<const char*>(mark) - m_block.get());
    m_stopped = true;
  } else if (m_limit == 0) {
    m_stopped = true;
  }
  return m_pos < m_limit;
}

bool LineReader::AtEnd() { return !fill(); }

std::string_view LineReader::ReadLine() {
  std::size_t length = 0;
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
      if (fill() && m_block[m_pos] == '\n') ++m_pos;
      break;
    }
  }
  return {m_line, length};
}

}  // namespace links
