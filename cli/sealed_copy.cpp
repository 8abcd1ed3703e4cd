#include "cli/sealed_copy.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "cli/module_image.h"

// Kernels from 6.3 on may make a memfd made without this flag unfit for code
// (vm.memfd_noexec); older ones know no such flag and refuse it.
#ifndef MFD_EXEC
#define MFD_EXEC 0x0010U
#endif

namespace cli {
namespace {

[[noreturn]] void Fail(const char* call) {
  throw ModuleRejected(std::string(call) + ": " + std::generic_category().message(errno));
}

int NewMemoryFile(const char* name) {
  const unsigned flags = MFD_CLOEXEC | MFD_ALLOW_SEALING;
  int fd = ::memfd_create(name, flags | MFD_EXEC);
  if (fd < 0 && errno == EINVAL) fd = ::memfd_create(name, flags);
  if (fd < 0) Fail("memfd_create");
  return fd;
}

}  // namespace

std::string MakeSealedCopy(const char* name, std::string_view bytes) {
  const int fd = NewMemoryFile(name);
  try {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail("write");
      done += static_cast<std::size_t>(n);
    }
    if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
      Fail("fcntl(F_ADD_SEALS)");
    return "/proc/self/fd/" + std::to_string(fd);
  } catch (...) {
    ::close(fd);
    throw;
  }
}

}  // namespace cli
