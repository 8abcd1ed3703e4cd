// Finding and loading liblinkfang-pages.so (cli/pages_module.h) for the command that needs it,
// where cli/load_module.h looks for a module.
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
