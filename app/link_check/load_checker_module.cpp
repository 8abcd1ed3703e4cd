#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/checker_module/checker_module.h"

#ifndef LINKFANG_VERSION
#error "the build passes LINKFANG_VERSION"
#endif
#ifndef LINKFANG_CHECKER_MODULE
#error "the build passes LINKFANG_CHECKER_MODULE, the module's path from the program's folder"
#endif

namespace app {
namespace {

const CheckerModule& Load(const char* fromProgram) {
  const std::string failed = "cannot load the link checker: ";
  // The program's file with every link resolved, so that the module's path cannot lead
  // elsewhere. realpath writes at most PATH_MAX bytes.
  char program[PATH_MAX];
  if (!::realpath("/proc/self/exe", program))
    throw CheckerUnavailable(failed + "/proc/self/exe: " + std::generic_category().message(errno));
  const std::string path =
      (std::filesystem::path(program).parent_path() / fromProgram).lexically_normal();
  // Kept for the run: the checkers it makes may be in use until the program ends.
  void* const handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw CheckerUnavailable(failed + ::dlerror());
  void* const entry = ::dlsym(handle, CheckerModuleEntryName);
  const CheckerModule* const module =
      entry ? reinterpret_cast<CheckerModuleEntry>(entry)() : nullptr;
  if (!module || std::strcmp(module->version, LINKFANG_VERSION) != 0)
    throw CheckerUnavailable(failed + path + ": not the module of Linkfang " LINKFANG_VERSION);
  return *module;
}

}  // namespace

const CheckerModule& LoadCheckerModuleAt(const char* fromProgram) {
  // Once: a failure is told at each check, a loaded module kept.
  static const CheckerModule* loaded = nullptr;
  if (loaded == nullptr) loaded = &Load(fromProgram);
  return *loaded;
}

const CheckerModule& LoadCheckerModule() { return LoadCheckerModuleAt(LINKFANG_CHECKER_MODULE); }

}  // namespace app
