// What the window checks addresses with: check::LinkChecker in the program, from the module the
// window loads at its first check (app/checker_module/checker_module.h). A test puts a checker of
// its own in its place through the factory (app/link_check/checker_factory.h), to decide what each
// address gives and when; the end-to-end tests give the real checker settings that map host names
// to loopback.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "check/check_result.h"

namespace app {

class AddressChecker {
 public:
  using OnResult = std::function<void(std::size_t, const check::CheckResult&)>;

  virtual ~AddressChecker() = default;
  // As check::LinkChecker::CheckAll: called on a thread of its own, calls onResult on that
  // thread once per distinct address as it is decided, and returns when all are decided or
  // soon after Cancel.
  virtual void CheckAll(const std::vector<std::string>& urls, const OnResult& onResult) = 0;
  // From any thread, while CheckAll runs or before it starts.
  virtual void Cancel() = 0;
};

}  // namespace app
