// Finding and loading liblinkfang-pages.so (cli/pages_module.h) for the command that needs it.
// It is looked for in one place only, fixed relative to the running program's own file as the
// kernel names it (/proc/self/exe, every link resolved): the same relative place in the build
// tree and in an installation. Never through the current directory, PATH, argv[0] or the
// loader's search path, which whoever starts the program chooses.
#pragma once

#include <stdexcept>

#include "cli/pages_module.h"

namespace cli {

// The module could not be found or loaded, or was built for another version of the program.
// what(): "cannot load the HTML parser: " and the reason, the module's path in it.
class PagesUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The module, loaded on the first call and kept for the run, or the failure of that first
// load again. Throws PagesUnavailable, std::bad_alloc.
const PagesModule& LoadPagesModule();

// The same, or nullptr where it cannot be loaded: for what only adds to a run.
const PagesModule* PagesModuleIfLoadable();

}  // namespace cli
