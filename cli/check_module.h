// What linkfang-collect does through the link checker (--check). It is built as a module of its
// own, liblinkfang-check.so beside liblinkfang-pages.so, which the program loads
// (cli/load_check_module.h) only for --check, so that every other run starts without libcurl
// and what libcurl brings (OpenSSL, nghttp2, ...). Both sides are built together from this
// header, so the C++ types cross between them as they are; exceptions pass through as from any
// other call.
#pragma once

#include <string>

#include "check/check_settings.h"
#include "links/byte_sink.h"
#include "links/link_list.h"

namespace cli {

struct CheckSummary {
  // cli::StateCounts::Lines: a line per state that occurred.
  std::string lines;
  // An entry is broken (check::IsBroken).
  bool broken = false;
};

struct CheckModule {
  // The version of the program the module was built with: the program uses only its own.
  const char* version;
  // Checks the address of every entry of list, each distinct one once, and writes a row per
  // entry in list order to rows (cli/check_rows.h), each as soon as it and every entry before
  // it are decided. Throws what rows throws (the check then ends) and std::bad_alloc.
  CheckSummary (*checkEntries)(const links::LinkList& list, const check::CheckSettings& settings,
                               links::ByteSink& rows);
};

// The module's one exported function, by this name: it gives the module's CheckModule.
using CheckModuleEntry = const CheckModule* (*)();
inline constexpr const char* CheckModuleEntryName = "linkfang_check_module";

}  // namespace cli
