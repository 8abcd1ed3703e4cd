// A file read as text lines, the way the importer sees it:
//  - a line ends at CR; the CR and one LF right behind it belong to no line;
//  - any other LF is an ordinary byte, so a file of LF line ends is one line;
//  - a line keeps its first 255 bytes; the rest up to its line end is skipped;
//  - a byte 0x1A ends the file: nothing behind it is read;
//  - the last line needs no line end; an empty file is one empty line.
// The file is read in blocks of a fixed size, so memory does not grow with it, and a line of
// any length is skipped at the speed of memchr.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "links/input_file.h"

namespace links {

inline constexpr std::size_t MaxLineLength = 255;
// Small enough that the kernel copies each block while it is still in the cache.
inline constexpr std::size_t ReadBlockSize = 32 * 1024;

// What ended the line ReadLine gave last.
enum class LineEnd : std::uint8_t {
  CrLf,  // a CR and the LF right behind it
  Cr,    // a CR alone
  None,  // the end of the file, or a 0x1A
};

class LineReader {
 public:
  // Throws EInOutError when the file cannot be opened for reading.
  explicit LineReader(const std::string& path);

  // The next line, valid until the next call. Throws EInOutError on a read error.
  std::string_view ReadLine();
  // True when no byte remains or the next one is 0x1A. Throws EInOutError on a read error.
  bool AtEnd();
  // Reads on to the end and gives how many lines ReadLine would still have delivered (at least
  // one), without copying them; stops at limit + 1 once there are more than limit.
  // Throws EInOutError on a read error.
  int CountLines(int limit);
  // The file as it was when it was opened.
  const FileIdentity& Identity() const { return m_file.Identity(); }

  // Where the line ReadLine gave last starts in the file, and what ended it.
  std::uint64_t LineStart() const { return m_lineStart; }
  LineEnd End() const { return m_end; }
  // Once AtEnd(): the offset of the 0x1A that ended the reading, or nothing at the file's end.
  std::optional<std::uint64_t> EndMark() const;
  // Once AtEnd() with an EndMark(): reads on as if that 0x1A and every later one were ordinary
  // bytes, so that the lines behind it can be counted as the file would give them. The next
  // ReadLine gives the rest of the line the 0x1A cut.
  void ReadPastEndMark();

 private:
  bool Fill();

  InputFile m_file;
  std::unique_ptr<char[]> m_block;
  std::uint64_t m_blockStart = 0;  // the file offset of the block's first byte
  std::size_t m_blockSize = 0;     // bytes in the block
  std::size_t m_pos = 0;
  std::size_t m_limit = 0;   // the block's end, or its first 0x1A
  bool m_stopped = false;    // the end of the file or a 0x1A was met: read nothing more
  bool m_marksRead = false;  // ReadPastEndMark: 0x1A is an ordinary byte
  std::uint64_t m_lineStart = 0;
  LineEnd m_end = LineEnd::None;
  char m_line[MaxLineLength];
};

}  // namespace links
