#include "links/temporary_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>

#include "links/file_error.h"
#include "links/save_signals.h"
#include "links/sys_ops.h"

namespace links {
namespace {

constexpr int MaxNameAttempts = 100;

std::string FolderOf(const std::string& target) {
  const auto dir = std::filesystem::path(target).parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

// 64 bits no one can guess, so that no set of files planted beside the target can take every
// name a save would try. Without the kernel's random source (a seccomp filter, an ancient
// kernel) the clock's nanoseconds still differ from one attempt to the next.
std::uint64_t UnpredictableNumber() {
  std::uint64_t number = 0;
  if (::getrandom(&number, sizeof number, GRND_NONBLOCK) == sizeof number) return number;
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return (static_cast<std::uint64_t>(now.tv_sec) << 32) ^ static_cast<std::uint64_t>(now.tv_nsec);
}

// A short, fixed-shape name, so that a target whose name is at the length limit still gets
// a temporary file beside it.
std::string TemporaryName(const std::string& target) {
  char hex[17] = {};
  const std::uint64_t number = UnpredictableNumber();
  for (int i = 0; i < 16; ++i) hex[i] = "0123456789abcdef"[(number >> (60 - 4 * i)) & 0xF];
  const auto dir = std::filesystem::path(target).parent_path();
  const auto name = ".linkfang-" + std::to_string(::getpid()) + "-" + hex + ".tmp";
  return (dir / name).string();
}

// The name under which /proc shows descriptor fd, written into a buffer of the caller's so
// that making it cannot fail once the file exists.
struct ProcName {
  explicit ProcName(int fd) {
    constexpr std::string_view prefix = "/proc/self/fd/";
    prefix.copy(text, prefix.size());
    *std::to_chars(text + prefix.size(), text + sizeof text - 1, fd).ptr = '\0';
  }
  char text[32] = {};
};

}  // namespace

TemporaryFile::~TemporaryFile() {
  Close();
  if (!Named()) return;
  const HeldSignals held;
  sys::CurrentOps().unlink(m_name.c_str());
  PublishTemporaryName(nullptr);
}

void TemporaryFile::Close() {
  if (m_fd < 0) return;
  sys::CurrentOps().close(m_fd);
  m_fd = -1;
}

void TemporaryFile::Create(const std::string& target, mode_t mode) {
  if (!CreateUnnamed(target, mode)) CreateNamed(target, mode);
}

// Any refusal (a file system without unnamed files, an old kernel, a full folder) sends the
// save to the named file, whose open then reports a real cause with its usual message.
bool TemporaryFile::CreateUnnamed(const std::string& target, mode_t mode) {
  const std::string folder = FolderOf(target);
  m_fd = sys::CurrentOps().open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (m_fd < 0) return false;
  struct stat st {};
  if (sys::CurrentOps().lstat(ProcName(m_fd).text, &st) == 0) return true;
  Close();
  return false;
}

void TemporaryFile::CreateNamed(const std::string& target, mode_t mode) {
  for (int attempt = 0;; ++attempt) {
    std::string name = TemporaryName(target);
    const HeldSignals held;
    const int fd =
        sys::CurrentOps().open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      m_fd = fd;
      m_name = std::move(name);
      PublishTemporaryName(m_name.c_str());
      return;
    }
    if (errno != EEXIST || attempt + 1 == MaxNameAttempts) ThrowFileError(errno, target);
  }
}

void TemporaryFile::LinkName(const std::string& target) {
  const ProcName proc(m_fd);
  for (int attempt = 0;; ++attempt) {
    std::string name = TemporaryName(target);
    const HeldSignals held;
    if (sys::CurrentOps().linkat(AT_FDCWD, proc.text, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) ==
        0) {
      m_name = std::move(name);
      PublishTemporaryName(m_name.c_str());
      return;
    }
    if (errno != EEXIST || attempt + 1 == MaxNameAttempts) ThrowFileError(errno, target);
  }
}

void TemporaryFile::ReplaceTarget(const std::string& target) {
  if (!Named()) LinkName(target);
  // Linux frees the descriptor even when close reports an error.
  const int fd = m_fd;
  m_fd = -1;
  if (sys::CurrentOps().close(fd) != 0) ThrowFileError(errno, target);
  const HeldSignals held;
  if (sys::CurrentOps().rename(m_name.c_str(), target.c_str()) != 0) ThrowFileError(errno, target);
  PublishTemporaryName(nullptr);
  m_name.clear();
}

}  // namespace links
