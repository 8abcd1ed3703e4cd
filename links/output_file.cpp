#include "links/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "links/errors.h"
#include "links/file_error.h"
#include "links/sys_ops.h"

namespace links {
namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr int MaxNameAttempts = 100;

// Saving over a symbolic link replaces the file it points to, not the link.
std::string resolveTarget(const std::string& target) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
  std::error_code ec;
  const auto resolved = std::filesystem::weakly_canonical(target, ec);
  return ec ? target : resolved.string();
}

// The old file's status, whose permissions and owner the new file takes; none for a new name.
std::optional<struct stat> checkExistingTarget(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    // Only a target that does not exist yet may be created; a name that is too long or runs
    // through a file would fail only at the final rename.
    if (errno == ENOENT) return std::nullopt;
    ThrowFileError(errno, target);
  }
  if (S_ISDIR(st.st_mode)) ThrowFileError(EISDIR, target);
  if (!S_ISREG(st.st_mode)) throw EInOutError(io_code::AccessDenied);
  if (sys::ops().access(target.c_str(), W_OK) != 0) ThrowFileError(errno, target);
  return st;
}

// A private file must not come back readable for others, so failing to copy its permission
// bits fails the save. The owner is copied where the user may (root saving a user's file).
void takeOverAttributes(int fd, const struct stat& old, const std::string& target) {
  if (::fchmod(fd, old.st_mode & 07777) != 0) ThrowFileError(errno, target);
  // Not permitted for another user's file, which then simply becomes the user's own.
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) return;
}

// Makes the rename itself survive a crash; a failure here no longer endangers any data.
void syncDirectoryOf(const std::string& target) {
  auto dir = std::filesystem::path(target).parent_path();
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A short, fixed-shape name, so that a target whose name is at the length limit still gets
// a temporary file beside it.
std::string temporaryName(const std::string& target, int attempt) {
  const auto dir = std::filesystem::path(target).parent_path();
  const auto name =
      ".linkfang-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
  return (dir / name).string();
}

}  // namespace

OutputFile::OutputFile(const std::string& target) : m_target(resolveTarget(target)) {
  if (m_target.empty() || m_target.back() == '/') throw EInOutError(io_code::InvalidFileName);
  const auto old = checkExistingTarget(m_target);
  for (int attempt = 0; m_fd < 0; ++attempt) {
    m_temporary = temporaryName(m_target, attempt);
    m_fd = sys::ops().open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0 && (errno != EEXIST || attempt + 1 == MaxNameAttempts))
      ThrowFileError(errno, m_target);
  }
  m_buffer.reserve(BufferSize);
  if (old) {
    try {
      takeOverAttributes(m_fd, *old, m_target);
    } catch (...) {
      closeTemporary();
      sys::ops().unlink(m_temporary.c_str());
      throw;
    }
  }
}

OutputFile::~OutputFile() {
  if (m_committed) return;
  closeTemporary();
  sys::ops().unlink(m_temporary.c_str());
}

void OutputFile::closeTemporary() {
  if (m_fd < 0) return;
  sys::ops().close(m_fd);
  m_fd = -1;
}

void OutputFile::Write(std::string_view bytes) {
  if (m_buffer.size() + bytes.size() > BufferSize) flush();
  if (bytes.size() > BufferSize) {
    m_buffer.assign(bytes);
    flush();
  } else {
    m_buffer.append(bytes);
  }
}

void OutputFile::flush() {
  std::string_view rest = m_buffer;
  while (!rest.empty()) {
    const ssize_t n = sys::ops().write(m_fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowFileError(errno, m_target);
    if (static_cast<std::size_t>(n) < rest.size()) ThrowFileError(ENOSPC, m_target);
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  m_buffer.clear();
}

void OutputFile::Commit() {
  flush();
  if (sys::ops().fsync(m_fd) != 0) ThrowFileError(errno, m_target);
  const int fd = m_fd;
  m_fd = -1;
  if (sys::ops().close(fd) != 0) ThrowFileError(errno, m_target);
  if (sys::ops().rename(m_temporary.c_str(), m_target.c_str()) != 0)
    ThrowFileError(errno, m_target);
  m_committed = true;
  syncDirectoryOf(m_target);
}

}  // namespace links
