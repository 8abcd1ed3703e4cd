#include "links/descriptor_sink.h"

#include <cerrno>

#include "links/file_error.h"
#include "links/sys_ops.h"

namespace links {
namespace {

// Large enough that a long list reaches a pipe in a few writes, not one a line.
constexpr std::size_t BufferSize = 64 * 1024;

}  // namespace

DescriptorSink::DescriptorSink(int fd) : m_fd(fd) {}

void DescriptorSink::Write(std::string_view bytes) {
  if (m_buffer.size() + bytes.size() > BufferSize) Flush();
  m_buffer.append(bytes);
  if (m_buffer.size() >= BufferSize) Flush();
}

void DescriptorSink::Commit() { Flush(); }

void DescriptorSink::Flush() {
  std::string_view rest = m_buffer;
  while (!rest.empty()) {
    const ssize_t n = sys::CurrentOps().write(m_fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      m_readerGone = err == EPIPE;
      // No path: an error number that depends on one (ENOENT) cannot come from a write.
      ThrowFileError(err, std::string());
    }
    if (n == 0) ThrowFileError(ENOSPC, std::string());
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  m_buffer.clear();
}

}  // namespace links
