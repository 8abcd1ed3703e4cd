#include "links/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "links/errors.h"
#include "links/file_error.h"
#include "links/followed_path.h"
#include "links/sys_ops.h"

namespace links {
namespace {

constexpr std::size_t BufferSize = 64 * 1024;

// The old file's status, whose permissions and owner the new file takes; none for a new name.
std::optional<struct stat> checkExistingTarget(const std::string& target) {
  struct stat st {};
  if (sys::ops().stat(target.c_str(), &st) != 0) {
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
  if (sys::ops().fchmod(fd, old.st_mode & 07777) != 0) ThrowFileError(errno, target);
  // Root may give the file its old owner, anyone else at most a group of their own. Where the
  // call is refused the new file is the user's own, as every file they write is, and the save
  // goes on: the refusal is no failure of it.
  static_cast<void>(sys::ops().fchown(fd, old.st_uid, old.st_gid));
}

std::string folderOf(const std::string& target) {
  const auto dir = std::filesystem::path(target).parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

// Makes the rename itself survive a crash; a failure here no longer endangers any data.
void syncFolder(const std::string& folder) noexcept {
  const int fd = sys::ops().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  sys::ops().fsync(fd);
  sys::ops().close(fd);
}

}  // namespace

OutputFile::OutputFile(const std::string& target) : m_target(FollowedPath(target)) {
  if (m_target.empty() || m_target.back() == '/') throw EInOutError(io_code::InvalidFileName);
  const auto old = checkExistingTarget(m_target);
  m_file.Create(m_target);
  if (old) takeOverAttributes(m_file.fd(), *old, m_target);
  m_buffer.reserve(BufferSize);
}

OutputFile::~OutputFile() = default;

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
    const ssize_t n = sys::ops().write(m_file.fd(), rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowFileError(errno, m_target);
    if (static_cast<std::size_t>(n) < rest.size()) ThrowFileError(ENOSPC, m_target);
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  m_buffer.clear();
}

void OutputFile::Commit() {
  flush();
  if (sys::ops().fsync(m_file.fd()) != 0) ThrowFileError(errno, m_target);
  // Made before the target is replaced, since nothing may fail after that.
  const std::string folder = folderOf(m_target);
  m_file.ReplaceTarget(m_target);
  syncFolder(folder);
}

}  // namespace links
