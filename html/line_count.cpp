#include "html/line_count.h"

namespace html {

void LineCount::unit(unsigned code) {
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
  if (m_encoding == PageEncoding::Utf16Le || m_encoding == PageEncoding::Utf16Be) {
    const bool little = m_encoding == PageEncoding::Utf16Le;
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      if (m_oddByte < 0) {
        m_oddByte = byte;
        continue;
      }
      unit(little ? static_cast<unsigned>(m_oddByte) | (byte << 8)
                  : (static_cast<unsigned>(m_oddByte) << 8) | byte);
      m_oddByte = -1;
    }
    return;
  }
  for (const char c : bytes) unit(static_cast<unsigned char>(c));
}

}  // namespace html
