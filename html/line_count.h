// Lines as a reader of HTML counts them: a line ends at LF, at CR LF, or at a CR alone; the
// last line needs no line end, and a file without a byte is one empty line. In a UTF-16 page
// the line ends are its code units, not its bytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "html/page_encoding.h"

namespace html {

class LineCount {
 public:
  explicit LineCount(PageEncoding encoding = PageEncoding::Latin1) : m_encoding(encoding) {}

  // The file's next bytes.
  void Feed(std::string_view bytes);
  // The lines of the bytes fed so far; the last byte fed lies in the last of them.
  std::int64_t Lines() const { return m_ended + (m_inLine || m_ended == 0 ? 1 : 0); }
  // The last byte fed ended a line: the next byte starts line Lines() + 1.
  bool EndsInLineEnd() const { return m_ended > 0 && !m_inLine; }

 private:
  void Unit(unsigned code);

  PageEncoding m_encoding;
  std::int64_t m_ended = 0;  // line ends so far
  bool m_inLine = false;     // a byte of a line follows the last line end
  bool m_afterCR = false;    // the last unit was a CR
  int m_oddByte = -1;        // UTF-16: the first byte of a unit cut by the end of a block
};

}  // namespace html
