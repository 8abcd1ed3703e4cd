#include "links/line_reader.h"

#include <algorithm>
#include <cstdint>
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

namespace {

// The CRs of a block, eight bytes at a time: a byte of the word is zero exactly where it was
// a CR, and the sum of the high bits below counts the zero bytes without a false one.
std::size_t countCarriageReturns(const char* bytes, std::size_t size) {
  constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
  std::size_t count = 0, i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes + i, sizeof w);
    w ^= 0x0D0D0D0D0D0D0D0Du;
    const std::uint64_t zero = ~(((w & low7) + low7) | w | low7);
    count += static_cast<std::size_t>(__builtin_popcountll(zero));
  }
  for (; i < size; ++i) count += bytes[i] == '\r';
  return count;
}

}  // namespace

// Only a CR ends a line, so the count is the CRs read plus the line behind the last of them,
// if any byte stands there other than the one LF that the CR takes along.
int LineReader::CountLines(int limit) {
  std::size_t lineEnds = 0;
  bool bytesAfterLastEnd = false;
  bool lfMayFollow = false;  // the block before ended in a CR
  while (fill()) {
    const char* start = m_block.get() + m_pos;
    std::size_t size = m_limit - m_pos;
    m_pos = m_limit;
    if (lfMayFollow && *start == '\n') {
      ++start;
      --size;
    }
    lfMayFollow = false;
    if (size == 0) continue;
    lineEnds += countCarriageReturns(start, size);
    if (lineEnds > static_cast<std::size_t>(limit)) return limit + 1;
    const auto* last = static_cast<const char*>(::memrchr(start, '\r', size));
    if (!last) {
      bytesAfterLastEnd = true;
      continue;
    }
    const std::size_t after = static_cast<std::size_t>(last - start) + 1;
    lfMayFollow = after == size;
    const std::size_t tail = size - after;
    bytesAfterLastEnd = tail > 1 || (tail == 1 && start[after] != '\n');
  }
  const auto lines = std::max<std::size_t>(1, lineEnds + (bytesAfterLastEnd ? 1 : 0));
  return static_cast<int>(std::min<std::size_t>(lines, static_cast<std::size_t>(limit) + 1));
}

std::string_view LineReader::ReadLine() {
  // A short line that lies whole in the block is handed out where it lies.
  if (fill()) {
    const char* start = m_block.get() + m_pos;
    const std::size_t available = std::min(m_limit - m_pos, MaxLineLength + 1);
    if (const auto* cr = static_cast<const char*>(std::memchr(start, '\r', available))) {
      const auto length = static_cast<std::size_t>(cr - start);
      if (length <= MaxLineLength && m_pos + length + 1 < m_limit) {
        m_pos += length + 1;
        if (m_block[m_pos] == '\n') ++m_pos;
        return {start, length};
      }
    }
  }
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
