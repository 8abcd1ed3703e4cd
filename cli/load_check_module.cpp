/*
 * Loads the link checker's module through LoadModuleEntry and turns every reason for not having it
 * into CheckUnavailable.
 */
#include "cli/load_check_module.h"

#include <cstring>
#include <string>

#include "cli/load_module.h"

#ifndef LINKFANG_VERSION
#error "the build passes LINKFANG_VERSION"
#endif
#ifndef LINKFANG_CHECK_MODULE
#error "the build passes LINKFANG_CHECK_MODULE, the module's path from the program's folder"
#endif

namespace cli {

const CheckModule& LoadCheckModule() {
  // The static keeps a failure as well as a success, so a later call throws the same reason again
  // without another load.
  static const LoadedEntry loaded =
      LoadModuleEntry(LINKFANG_CHECK_MODULE, CheckModuleEntryName, BuiltCheckModule);
  if (!loaded.failure.empty())
    throw CheckUnavailable("cannot load the link checker: " + loaded.failure);
  // An empty failure with a null entry means the symbol was not found; the null module is then
  // refused below.
  const CheckModule* const module =
      loaded.entry ? reinterpret_cast<CheckModuleEntry>(loaded.entry)() : nullptr;
  if (!module || std::strcmp(module->version, LINKFANG_VERSION) != 0)
    throw CheckUnavailable("cannot load the link checker: " + loaded.path +
                           ": not the module of linkfang-collect " LINKFANG_VERSION);
  return *module;
}

}  // namespace cli
