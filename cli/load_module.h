// Finding and loading one of linkfang-collect's modules (cli/pages_module.h,
// cli/check_module.h) for the command that needs it. A module is looked for in one place only,
// fixed relative to the running program's own file as the kernel names it (/proc/self/exe, every
// link resolved): the same relative place in the build tree and in an installation. Never through
// the current directory, PATH, argv[0] or the loader's search path, which whoever starts the
// program chooses. Before it is loaded, a module is checked against the one the program was
// built with (cli/image_digest.h): a file cut short, zeroed, changed in a single byte or from
// another build is refused, not mapped.
#pragma once

#include <string>

#include "cli/image_digest.h"

namespace cli {

struct LoadedEntry {
  // The module's exported entry; nullptr when it could not be loaded, or when the module loaded
  // has no such entry (and failure is empty): not a module of this program.
  void* entry = nullptr;
  // Why it could not be found, checked or loaded: the module's path, ": " and the reason.
  std::string failure;
  // The module's path.
  std::string path;
};

// Loads the module at fromProgram (relative to the program's folder), if it is built, and looks
// up entryName in it. The module stays loaded for the run. Throws nothing: a lack of memory
// is a failure too, for a run that only wanted what the module adds.
LoadedEntry LoadModuleEntry(const char* fromProgram, const char* entryName,
                            const BuiltModule& built);

}  // namespace cli
