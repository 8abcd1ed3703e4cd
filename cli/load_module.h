// Finding and loading one of linkfang-collect's modules (cli/pages_module.h,
// cli/check_module.h) for the command that needs it. A module is looked for in one place only,
// fixed relative to the running program's own file as the kernel names it (/proc/self/exe, every
// link resolved): the same relative place in the build tree and in an installation. Never through
// the current directory, PATH, argv[0] or the loader's search path, which whoever starts the
// program chooses.
#pragma once

#include <string>

namespace cli {

struct LoadedEntry {
  // The module's exported entry; nullptr when it could not be loaded, or when the module loaded
  // has no such entry (and failure is empty): not a module of this program.
  void* entry = nullptr;
  // Why it could not be loaded: the reason, with the module's path in it.
  std::string failure;
  // The module's path.
  std::string path;
};

// Loads the module at fromProgram (relative to the program's folder) and looks up entryName in
// it. The module stays loaded for the run. Throws std::bad_alloc.
LoadedEntry LoadModuleEntry(const char* fromProgram, const char* entryName);

}  // namespace cli
