#include "html/line_count.h"

namespace html {

void LineCount::Unit(unsigned code) {
  if (code == '\n' && m_afterCR) {
    m_afterCR = false;
    return;
  }
  m_afterCR = code == '\r';
  if (code == '\n' || code == '\r') {
    ++m_ended;
    m_inLine = false;
  } else {
    m_inLine = true;
  }
}

void LineCount::Feed(std::string_view bytes) {
  if (IsUtf16(m_encoding)) {
    const bool little = m_encoding == PageEncoding::Utf16Le;
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      if (m_oddByte < 0) {
        m_oddByte = byte;
        continue;
      }
      Unit(little ? static_cast<unsigned>(m_oddByte) | (byte << 8)
                  : (static_cast<unsigned>(m_oddByte) << 8) | byte);
      m_oddByte = -1;
    }
    return;
  }
  if (bytes.empty()) return;
  // Every CR ends a line, and every LF that no CR stands right before: counted in loops the
  // compiler makes wide, since this sees every byte of the page twice.
  const char* b = bytes.data();
  const std::size_t n = bytes.size();
  std::int64_t ends = 0;
  for (std::size_t i = 0; i < n; ++i) ends += (b[i] == '\r') + (b[i] == '\n');
  std::int64_t pairs = m_afterCR && b[0] == '\n' ? 1 : 0;
  for (std::size_t i = 0; i + 1 < n; ++i) pairs += (b[i] == '\r') & (b[i + 1] == '\n');
  m_ended += ends - pairs;
  const char last = b[n - 1];
  m_afterCR = last == '\r';
  m_inLine = last != '\r' && last != '\n';
}

}  // namespace html
