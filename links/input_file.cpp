#include "links/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "links/errors.h"
#include "links/file_error.h"
#include "links/sys_ops.h"

namespace links {

InputFile::InputFile(const std::string& path) : m_path(path) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; it has no effect on the
  // reads of a regular file.
  m_fd = sys::CurrentOps().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
  if (m_fd < 0) ThrowFileError(errno, path);
  struct stat st {};
  if (sys::CurrentOps().fstat(m_fd, &st) != 0) {
    const int err = errno;
    sys::CurrentOps().close(m_fd);
    ThrowFileError(err, path);
  }
  if (!S_ISREG(st.st_mode)) {
    sys::CurrentOps().close(m_fd);
    throw EInOutError(io_code::AccessDenied);
  }
  m_identity = IdentityOf(st);
}

InputFile::~InputFile() { sys::CurrentOps().close(m_fd); }

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = sys::CurrentOps().read(m_fd, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) ThrowFileError(errno, m_path);
  }
}

}  // namespace links
