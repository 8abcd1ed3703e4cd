// The checker module's one exported symbol.
#include "app/checker_module/checker_module.h"

#ifndef LINKFANG_VERSION
#error "the build passes LINKFANG_VERSION"
#endif

// C linkage keeps the name unmangled, so it must stay equal to CheckerModuleEntryName, by which it
// is declared.
extern "C" __attribute__((visibility("default"))) const app::CheckerModule*
linkfang_window_checker_module() {
  static const app::CheckerModule module = {LINKFANG_VERSION, &app::MakeLinkChecker};
  return &module;
}
