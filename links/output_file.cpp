#include "links/output_file.h"

#include <fcntl.h>
#include <limits.h>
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
// As many links as the kernel follows in one path, after which a name counts as a loop.
constexpr int MaxLinkHops = 40;

// In a sticky folder that everyone may write to (/tmp), a link is followed only where it
// belongs to the saver or to the folder's owner, as the kernel does for every open
// (fs.protected_symlinks): otherwise anyone could plant a link that makes a save replace or
// create a file of their choosing.
bool mayFollow(const std::filesystem::path& link, const struct stat& linkStatus) {
  struct stat folder {};
  const auto parent = link.has_parent_path() ? link.parent_path() : ".";
  if (sys::ops().stat(parent.c_str(), &folder) != 0) return true;
  if (!(folder.st_mode & S_ISVTX) || !(folder.st_mode & S_IWOTH)) return true;
  return linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folder.st_uid;
}

// Saving over a symbolic link writes the file it points to, not the link; a link that points
// nowhere yet is written through as well. Only the last part of the name needs following:
// the folders on the way are followed by every call that uses the name.
std::string resolveTarget(const std::string& target) {
  std::filesystem::path path = target;
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    struct stat st {};
    if (sys::ops().lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path.string();
    if (!mayFollow(path, st)) throw EInOutError(io_code::AccessDenied);
    char link[PATH_MAX];
    const ssize_t n = sys::ops().readlink(path.c_str(), link, sizeof link);
    if (n < 0 || static_cast<std::size_t>(n) == sizeof link) return target;
    path = path.parent_path() / std::string_view(link, static_cast<std::size_t>(n));
  }
  // A loop: the name as given, whose status then reports it.
  return target;
}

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
  // Not permitted for another user's file, which then simply becomes the user's own.
  if (sys::ops().fchown(fd, old.st_uid, old.st_gid) != 0) return;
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

OutputFile::OutputFile(const std::string& target) : m_target(resolveTarget(target)) {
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
