/*
 * Both public functions draw on one load result, which LoadedOnce keeps in a static: the first
 * call to either runs Load, and the other then sees the same module or failure. They differ only
 * in how they tell of a failure, by exception or by nullptr.
 */
#include "cli/load_pages_module.h"

#include <cstring>
#include <string>

#include "cli/load_module.h"

#ifndef LINKFANG_VERSION
#error "the build passes LINKFANG_VERSION"
#endif
#ifndef LINKFANG_PAGES_MODULE
#error "the build passes LINKFANG_PAGES_MODULE, the module's path from the program's folder"
#endif

namespace cli {
namespace {

// Either module is set and failure is empty, or module is null and failure holds the whole
// message.
struct Loaded {
  const PagesModule* module = nullptr;
  std::string failure;
};

Loaded Failed(const std::string& reason) {
  return {nullptr, "cannot load the HTML parser: " + reason};
}

Loaded Load() {
  const LoadedEntry loaded =
      LoadModuleEntry(LINKFANG_PAGES_MODULE, PagesModuleEntryName, BuiltPagesModule);
  if (!loaded.failure.empty()) return Failed(loaded.failure);
  const PagesModule* const module =
      loaded.entry ? reinterpret_cast<PagesModuleEntry>(loaded.entry)() : nullptr;
  if (!module || std::strcmp(module->version, LINKFANG_VERSION) != 0)
    return Failed(loaded.path + ": not the module of linkfang-collect " LINKFANG_VERSION);
  return {module, {}};
}

const Loaded& LoadedOnce() {
  // If Load itself throws, the static stays unset and the next call tries again.
  static const Loaded once = Load();
  return once;
}

}  // namespace

const PagesModule& LoadPagesModule() {
  const Loaded& pages = LoadedOnce();
  if (!pages.module) throw PagesUnavailable(pages.failure);
  return *pages.module;
}

const PagesModule* PagesModuleIfLoadable() { return LoadedOnce().module; }

}  // namespace cli
