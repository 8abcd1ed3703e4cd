#include "links/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "links/errors.h"
#include "links/file_error.h"
#include "links/followed_path.h"
#include "links/stream_target.h"
#include "links/sys_ops.h"

namespace links {
namespace {

constexpr std::size_t BufferSize = 64 * 1024;

// What lies under the target's name: nothing yet, a file to replace (whose permissions and
// owner the new file takes), or a device or FIFO to write to in place.
struct ExistingTarget {
  enum class Kind { Nothing, File, Stream } kind = Kind::Nothing;
  struct stat st {};
};

ExistingTarget checkExistingTarget(const std::string& target) {
  ExistingTarget existing;
  if (sys::ops().stat(target.c_str(), &existing.st) != 0) {
    // Only a target that does not exist yet may be created; a name that is too long or runs
    // through a file would fail only at the final rename.
    if (errno == ENOENT) return existing;
    ThrowFileError(errno, target);
  }
  const mode_t mode = existing.st.st_mode;
  if (S_ISDIR(mode)) ThrowFileError(EISDIR, target);
  if (IsStreamTarget(existing.st)) {
    existing.kind = ExistingTarget::Kind::Stream;
    return existing;
  }
  if (!S_ISREG(mode)) throw EInOutError(io_code::AccessDenied);
  if (sys::ops().access(target.c_str(), W_OK) != 0) ThrowFileError(errno, target);
  existing.kind = ExistingTarget::Kind::File;
  return existing;
}

// Root may give the new file the old owner and group; anyone else at most the old group, where
// they belong to it, so the group alone is tried when the pair is refused (as cp -p does). A
// refusal is no failure of the save: the new file then belongs to this user, as every file
// they write does, and keptMode gives it a mode that suits that.
void keepOwner(int fd, const struct stat& old) {
  if (sys::ops().fchown(fd, old.st_uid, old.st_gid) == 0) return;
  static_cast<void>(sys::ops().fchown(fd, static_cast<uid_t>(-1), old.st_gid));
}

// The old mode, cut so that the new file lets no one in whom the old one kept out. Where the
// group could not be kept, the file's group is one the old mode never named (the saver's own):
// it gets no bits at all, and the others keep only what the old group had as well, since the
// old group's members now count as others and a mode such as 0604 shut them out on purpose.
// Where the owner or the group could not be kept, the set-user-ID, set-group-ID and sticky
// bits go, as cp -p drops them: they would stand for a user or group they were not set for.
// The owner's bits stay, since the new owner is the saver, who may set them anyway.
mode_t keptMode(const struct stat& old, const struct stat& now) {
  mode_t mode = old.st_mode & 07777;
  const bool groupKept = now.st_gid == old.st_gid;
  if (!groupKept) {
    const mode_t groupBitsAsOthers = (mode & S_IRWXG) >> 3;
    mode &= ~(S_IRWXG | (S_IRWXO & ~groupBitsAsOthers));
  }
  if (!groupKept || now.st_uid != old.st_uid) mode &= ~(S_ISUID | S_ISGID | S_ISVTX);
  return mode;
}

// The owner goes first: changing it clears the set-ID bits of a file, and the mode depends on
// which of owner and group were kept. Until then the new file is empty. A private file must not
// come back readable for others, so failing to set the mode fails the save.
void takeOverAttributes(int fd, const struct stat& old, const std::string& target) {
  keepOwner(fd, old);
  struct stat now {};
  if (sys::ops().fstat(fd, &now) != 0) ThrowFileError(errno, target);
  if (sys::ops().fchmod(fd, keptMode(old, now)) != 0) ThrowFileError(errno, target);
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
  const ExistingTarget existing = checkExistingTarget(m_target);
  if (existing.kind == ExistingTarget::Kind::Stream) {
    m_stream.Open(m_target, existing.st);
  } else {
    m_file.Create(m_target);
    if (existing.kind == ExistingTarget::Kind::File)
      takeOverAttributes(m_file.fd(), existing.st, m_target);
  }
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
    const ssize_t n = sys::ops().write(fd(), rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowFileError(errno, m_target);
    if (static_cast<std::size_t>(n) < rest.size()) ThrowFileError(ENOSPC, m_target);
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  m_buffer.clear();
}

int OutputFile::fd() const { return m_stream.opened() ? m_stream.fd() : m_file.fd(); }

void OutputFile::Commit() {
  flush();
  // A device or FIFO has nothing to flush to a disk (fsync refuses them) and nothing to replace.
  if (m_stream.opened()) {
    m_stream.Close(m_target);
    return;
  }
  if (sys::ops().fsync(m_file.fd()) != 0) ThrowFileError(errno, m_target);
  // Made before the target is replaced, since nothing may fail after that.
  const std::string folder = folderOf(m_target);
  m_file.ReplaceTarget(m_target);
  syncFolder(folder);
}

}  // namespace links
