// Where each check gets its checker: from the module the window loads at its first check, or
// from a test that puts a checker of its own in its place.
#pragma once

#include <functional>
#include <memory>

#include "app/checker_module/address_checker.h"

namespace app {

// Makes the checker of each check: the module's, with the default settings, unless a test gives
// another; an empty factory restores that. Returns the previous one.
using CheckerFactory = std::function<std::unique_ptr<AddressChecker>()>;
CheckerFactory SetCheckerFactory(CheckerFactory factory);
// Throws CheckerUnavailable (checker_module.h) when the module cannot be loaded.
std::unique_ptr<AddressChecker> MakeChecker();

}  // namespace app
