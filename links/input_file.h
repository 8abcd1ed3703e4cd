// A regular file opened for reading. Anything else (a directory, a FIFO, a device) is refused
// at once, so that an import can neither block on it nor read it forever.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include "links/file_error.h"
#include "links/file_identity.h"
#include "links/sys_ops.h"

namespace links {

class InputFile {
 public:
  // Throws EInOutError with the cause's text; "Dateizugriff verweigert" for a non-regular file.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Up to size bytes into buffer; 0 at the end of the file. Throws EInOutError.
  std::size_t Read(char* buffer, std::size_t size);
  // Up to size bytes from offset into buffer, leaving the position of Read() alone; fewer at
  // the end of the file. Throws EInOutError. Inline for sys::Pread's sake: the caller's buffer
  // is a fixed array, whose size the fortified pread can then check.
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
    for (;;) {
      const ssize_t n = sys::Pread(m_fd, buffer, size, static_cast<off_t>(offset));
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) ThrowFileError(errno, m_path);
    }
  }
  // The file as it was when it was opened.
  const FileIdentity& Identity() const { return m_identity; }

 private:
  std::string m_path;
  int m_fd = -1;
  FileIdentity m_identity;
};

}  // namespace links
