#include "cli/load_module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include "cli/module_image.h"
#include "cli/sealed_copy.h"
#include "links/errors.h"

#ifndef LINKFANG_VERSION
#error "the build passes LINKFANG_VERSION"
#endif

namespace cli {
namespace {

// The module's image (cli/module_image.h) read from path, if it is the one the program was
// built with. Throws ModuleRejected, std::bad_alloc.
std::string CheckedImage(const std::string& path, const BuiltModule& built) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ModuleRejected(std::generic_category().message(errno));
  std::string image;
  try {
    image = ReadModuleImage(fd, built.imageSize);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  if (image.size() != built.imageSize || DigestOf(image) != built.digest)
    throw ModuleRejected("not the module linkfang-collect " LINKFANG_VERSION
                         " was built with (damaged, or from another build)");
  return image;
}

// What the loader maps is a sealed copy of the image that was checked, never the file, which
// could change, or be cut short under the mapping, after the check. The cost is one copy of
// the module's loaded part in memory (some 200 KiB for the pages module).
void* OpenChecked(const std::string& path, const BuiltModule& built) {
  const std::string copy =
      MakeSealedCopy(std::filesystem::path(path).filename().c_str(), CheckedImage(path, built));
  void* const handle = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw ModuleRejected(::dlerror());
  return handle;
}

}  // namespace

LoadedEntry LoadModuleEntry(const char* fromProgram, const char* entryName,
                            const BuiltModule& built) {
  try {
    // The program's file with every link resolved, so that removing ".." from the module's
    // path cannot lead elsewhere: it only makes the path in a message the one a user would
    // type. realpath writes at most PATH_MAX bytes, which the fortified call checks against
    // the array.
    char program[PATH_MAX];
    if (!::realpath("/proc/self/exe", program))
      return {nullptr, "/proc/self/exe: " + std::generic_category().message(errno), {}};
    const std::string path =
        (std::filesystem::path(program).parent_path() / fromProgram).lexically_normal();
    try {
      // Kept for the run: what it gave may be in use until the program ends.
      return {::dlsym(OpenChecked(path, built), entryName), {}, path};
    } catch (const ModuleRejected& rejected) {
      return {nullptr, path + ": " + rejected.what(), path};
    }
  } catch (const std::bad_alloc&) {
    return {nullptr, links::OutOfMemoryMessage, {}};
  }
}

}  // namespace cli
