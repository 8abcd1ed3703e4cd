/*
 * Keeps one process-wide factory that MakeChecker reads afresh at each call, so a swap takes
 * effect from the next checker made and leaves those already handed out alone.
 */
#include "app/link_check/checker_factory.h"

#include <utility>

#include "app/checker_module/checker_module.h"

namespace app {
namespace {

CheckerFactory& CurrentCheckerFactory() {
  static CheckerFactory factory;
  return factory;
}

}  // namespace

CheckerFactory SetCheckerFactory(CheckerFactory factory) {
  return std::exchange(CurrentCheckerFactory(), std::move(factory));
}

std::unique_ptr<AddressChecker> MakeChecker() {
  if (CurrentCheckerFactory()) return CurrentCheckerFactory()();
  return LoadCheckerModule().makeChecker(check::CheckSettings{});
}

}  // namespace app
