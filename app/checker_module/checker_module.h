// The link checker as a module of its own, liblinkfang-window-check.so beside the modules of
// linkfang-collect, which the window loads at its first check: libcurl and what it brings
// (OpenSSL, nghttp2, Kerberos, LDAP ...) would otherwise cost every start of the program about a
// third more time. Both sides are built together from this header, so the C++ types cross
// between them as they are; exceptions pass through as from any other call.
#pragma once

#include <memory>
#include <stdexcept>

#include "app/checker_module/address_checker.h"
#include "check/check_settings.h"

namespace app {

struct CheckerModule {
  // The version of the program the module was built with: the program uses only its own.
  const char* version;
  std::unique_ptr<AddressChecker> (*makeChecker)(const check::CheckSettings& settings);
};

// The module's one exported function, by this name (app/checker_module/checker_module.cpp).
using CheckerModuleEntry = const CheckerModule* (*)();
inline constexpr const char* CheckerModuleEntryName = "linkfang_window_checker_module";

// A checker over check::LinkChecker with these settings: what the module makes; the tests that
// use the real checker link it in (app/checker_module/link_checker_adapter.cpp).
std::unique_ptr<AddressChecker> MakeLinkChecker(const check::CheckSettings& settings);

// The module could not be found or loaded, or was built for another version of the program.
// what(): "cannot load the link checker: " and the reason, the module's path in it.
class CheckerUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The module at fromProgram, a path relative to the running program's folder (as the kernel
// names the program's file, every link resolved; never through the current folder, PATH or
// the loader's search path), loaded on the first call and kept for the run. Throws
// CheckerUnavailable.
const CheckerModule& LoadCheckerModuleAt(const char* fromProgram);
// The module where the build and an installation put it beside the program.
const CheckerModule& LoadCheckerModule();

}  // namespace app
