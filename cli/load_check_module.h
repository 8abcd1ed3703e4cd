// Loading liblinkfang-check.so (cli/check_module.h) for --check, where cli/load_module.h looks
// for a module.
#pragma once

#include <stdexcept>

#include "cli/check_module.h"

namespace cli {

// The module could not be found or loaded, or was built for another version of the program.
// what(): "cannot load the link checker: " and the reason, the module's path in it.
class CheckUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The module, loaded on the first call and kept for the run. Throws CheckUnavailable,
// std::bad_alloc.
const CheckModule& LoadCheckModule();

}  // namespace cli
