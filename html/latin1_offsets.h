// Positions in the text that the HTML parser sees, mapped back to bytes of the file. The file
// is handed to the parser as ISO-8859-1, which gives every byte one character: a byte below
// 0x80 becomes one byte of the parser's UTF-8, any other byte two. Walking the bytes forward
// from the last position asked for therefore finds each position's byte exactly; the bytes
// behind that point are let go, so memory holds only what the parser has not yet passed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace html {

class Latin1Offsets {
 public:
  // The next bytes handed to the parser.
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
  void dropPassed();

  std::string m_window;  // the file's bytes from m_windowStart on
  std::uint64_t m_windowStart = 0;
  std::uint64_t m_byte = 0;  // the last position asked for, as a file offset
  std::uint64_t m_utf8 = 0;  // and as a UTF-8 offset
};

}  // namespace html
