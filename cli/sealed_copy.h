// A copy of a module's image in memory that no one can change, shrink or grow once made (a
// sealed memfd), so that what was checked is what the loader maps: the file itself could be
// rewritten after the check, or cut short under the mapping, which kills the process with
// SIGBUS wherever it next touches a page of it.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Copies bytes into a new sealed memfd and gives the name under which dlopen opens it,
// /proc/self/fd/N. The descriptor stays open for the run: the loader knows a module by the name
// it was opened by, and would take a later copy that got the same number for this one.
// Throws ModuleRejected (cli/module_image.h) with the call that failed and why.
std::string MakeSealedCopy(const char* name, std::string_view bytes);

}  // namespace cli
