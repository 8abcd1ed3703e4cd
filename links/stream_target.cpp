#include "links/stream_target.h"

#include <fcntl.h>

#include <cerrno>

#include "links/file_error.h"
#include "links/sys_ops.h"

namespace links {

bool IsStreamTarget(const struct stat& st) { return S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode); }

StreamTarget::~StreamTarget() {
  if (m_fd >= 0) sys::CurrentOps().close(m_fd);
}

// No O_NOFOLLOW: a pipe is reached through the kernel's own link in /proc (/dev/stdout), and
// whatever the name leads to must be the device or FIFO seen, or it is refused.
// O_NONBLOCK makes the open of a FIFO without a reader fail with ENXIO instead of waiting;
// taking it off again (it is the only status flag given) lets the writes wait for the reader,
// as a shell's do. O_NOCTTY keeps a terminal from becoming
// the program's own.
void StreamTarget::Open(const std::string& path, const struct stat& seen) {
  const int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  m_fd = sys::CurrentOps().open(path.c_str(), flags, 0);
  if (m_fd < 0) ThrowFileError(errno, path);
  struct stat now {};
  if (sys::CurrentOps().fstat(m_fd, &now) != 0) ThrowFileError(errno, path);
  if (now.st_dev != seen.st_dev || now.st_ino != seen.st_ino) ThrowFileError(EACCES, path);
  if (sys::CurrentOps().setStatusFlags(m_fd, 0) != 0) ThrowFileError(errno, path);
}

void StreamTarget::Close(const std::string& path) {
  // Linux frees the descriptor even when close reports an error.
  const int fd = m_fd;
  m_fd = -1;
  if (sys::CurrentOps().close(fd) != 0) ThrowFileError(errno, path);
}

}  // namespace links
