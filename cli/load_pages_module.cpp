#include "cli/load_pages_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#ifndef LINKFANG_VERSION
#error "the build passes LINKFANG_VERSION"
#endif
#ifndef LINKFANG_PAGES_MODULE
#error "the build passes LINKFANG_PAGES_MODULE, the module's path from the program's folder"
#endif

namespace cli {
namespace {

struct Loaded {
  const PagesModule* module = nullptr;
  std::string failure;
};

Loaded failed(const std::string& reason) {
  return {nullptr, "cannot load the HTML parser: " + reason};
}

Loaded load() {
  // The program's file with every link resolved, so that removing ".." from the module's path
  // cannot lead elsewhere: it only makes the path in a message the one a user would type.
  // realpath writes at most PATH_MAX bytes, which the fortified call checks against the array.
  char program[PATH_MAX];
  if (!::realpath("/proc/self/exe", program))
    return failed("/proc/self/exe: " + std::generic_category().message(errno));
  const std::string path =
      (std::filesystem::path(program).parent_path() / LINKFANG_PAGES_MODULE).lexically_normal();
  // Kept for the run: what it gave may be in use until the program ends.
  void* const handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return failed(::dlerror());
  const auto entry = reinterpret_cast<PagesModuleEntry>(::dlsym(handle, PagesModuleEntryName));
  const PagesModule* const module = entry ? entry() : nullptr;
  if (!module || std::strcmp(module->version, LINKFANG_VERSION) != 0)
    return failed(path + ": not the module of linkfang-collect " LINKFANG_VERSION);
  return {module, {}};
}

const Loaded& loaded() {
  static const Loaded once = load();
  return once;
}

}  // namespace

const PagesModule& LoadPagesModule() {
  const Loaded& pages = loaded();
  if (!pages.module) throw PagesUnavailable(pages.failure);
  return *pages.module;
}

const PagesModule* PagesModuleIfLoadable() { return loaded().module; }

}  // namespace cli
