// Positions in the text that the HTML parser sees, mapped back to bytes of the file. Every
// character of the file becomes a known number of the parser's UTF-8 bytes (page_encoding.h),
// so walking the bytes forward from the last position asked for finds each position's byte
// exactly; the bytes behind that point are let go, so memory holds only what the parser has
// not yet passed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "html/page_encoding.h"

namespace html {

class PageOffsets {
 public:
  explicit PageOffsets(PageEncoding encoding = PageEncoding::Latin1) : m_encoding(encoding) {}

  // The file's next bytes, as they were read.
  void Append(std::string_view bytes);
  // The file offset of the parser's position, given as a UTF-8 offset from the start. Positions
  // must not decrease from call to call; one past the bytes appended so far gives their end.
  std::uint64_t ByteAt(std::uint64_t utf8Position);
  // The file's bytes from offset first (not before the last ByteAt) up to offset last, or
  // fewer where they have not been appended yet.
  std::string_view Bytes(std::uint64_t first, std::uint64_t last) const;
  // Bytes appended so far.
  std::uint64_t End() const { return m_windowStart + m_window.size(); }

 private:
  void DropPassed();

  PageEncoding m_encoding;
  std::string m_window;  // the file's bytes from m_windowStart on
  std::uint64_t m_windowStart = 0;
  std::uint64_t m_byte = 0;  // the last position asked for, as a file offset
  std::uint64_t m_utf8 = 0;  // and as a UTF-8 offset
};

}  // namespace html
