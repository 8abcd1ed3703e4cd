#include "cli/load_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace cli {

LoadedEntry LoadModuleEntry(const char* fromProgram, const char* entryName) {
  // The program's file with every link resolved, so that removing ".." from the module's path
  // cannot lead elsewhere: it only makes the path in a message the one a user would type.
  // realpath writes at most PATH_MAX bytes, which the fortified call checks against the array.
  char program[PATH_MAX];
  if (!::realpath("/proc/self/exe", program))
    return {nullptr, "/proc/self/exe: " + std::generic_category().message(errno), {}};
  const std::string path =
      (std::filesystem::path(program).parent_path() / fromProgram).lexically_normal();
  // Kept for the run: what it gave may be in use until the program ends.
  void* const handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return {nullptr, ::dlerror(), path};
  return {::dlsym(handle, entryName), {}, path};
}

}  // namespace cli
