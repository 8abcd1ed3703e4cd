// What the window checks addresses with: check::LinkChecker in the program. A test puts a
// checker of its own in its place through the factory, to decide what each address gives and
// when; the end-to-end tests give the real checker settings that map host names to loopback.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "check/link_checker.h"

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

// A checker over check::LinkChecker with these settings.
std::unique_ptr<AddressChecker> MakeLinkChecker(const check::CheckSettings& settings);

// Makes the checker of each check: MakeLinkChecker with the default settings unless a test
// gives another; an empty factory restores that. Returns the previous one.
using CheckerFactory = std::function<std::unique_ptr<AddressChecker>()>;
CheckerFactory SetCheckerFactory(CheckerFactory factory);
std::unique_ptr<AddressChecker> MakeChecker();

}  // namespace app
