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

ExistingTarget CheckExistingTarget(const std::string& target) {
  ExistingTarget existing;
  if (sys::CurrentOps().stat(target.c_str(), &existing.st) != 0) {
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
  if (sys::CurrentOps().access(target.c_str(), W_OK) != 0) ThrowFileError(errno, target);
  existing.kind = ExistingTarget::Kind::File;
  return existing;
}

std::string FolderOf(const std::string& target) {
  const auto dir = std::filesystem::path(target).parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

// Makes the rename itself survive a crash; a failure here no longer endangers any data.
void SyncFolder(const std::string& folder) noexcept {
  const int fd = sys::CurrentOps().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  sys::CurrentOps().fsync(fd);
  sys::CurrentOps().close(fd);
}

}  // namespace

OutputFile::OutputFile(const std::string& target) : m_target(FollowedPath(target)) {
  if (m_target.empty() || m_target.back() == '/') throw EInOutError(io_code::InvalidFileName);
  const ExistingTarget existing = CheckExistingTarget(m_target);
  switch (existing.kind) {
    case ExistingTarget::Kind::Stream:
      m_stream.Open(m_target, existing.st);
      break;
    case ExistingTarget::Kind::File:
      // Read while the old file is the only one; the new one starts with no permission bits.
      m_kept.emplace(m_target, existing.st);
      m_file.Create(m_target, 0);
      m_kept->GiveBeforeWriting(m_file.Fd());
      break;
    case ExistingTarget::Kind::Nothing:
      m_file.Create(m_target, 0666);
      break;
  }
  m_buffer.reserve(BufferSize);
}

OutputFile::~OutputFile() = default;

void OutputFile::Write(std::string_view bytes) {
  if (m_buffer.size() + bytes.size() > BufferSize) Flush();
  if (bytes.size() > BufferSize) {
    m_buffer.assign(bytes);
    Flush();
  } else {
    m_buffer.append(bytes);
  }
}

void OutputFile::Flush() {
  std::string_view rest = m_buffer;
  while (!rest.empty()) {
    const ssize_t n = sys::CurrentOps().write(Fd(), rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowFileError(errno, m_target);
    if (static_cast<std::size_t>(n) < rest.size()) ThrowFileError(ENOSPC, m_target);
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  m_buffer.clear();
}

int OutputFile::Fd() const { return m_stream.Opened() ? m_stream.Fd() : m_file.Fd(); }

void OutputFile::Commit() {
  Flush();
  // A device or FIFO has nothing to flush to a disk (fsync refuses them) and nothing to replace.
  if (m_stream.Opened()) {
    m_stream.Close(m_target);
    return;
  }
  if (m_kept) m_kept->GiveAfterWriting(m_file.Fd());
  if (sys::CurrentOps().fsync(m_file.Fd()) != 0) ThrowFileError(errno, m_target);
  // Made before the target is replaced, since nothing may fail after that.
  const std::string folder = FolderOf(m_target);
  m_file.ReplaceTarget(m_target);
  SyncFolder(folder);
}

}  // namespace links
