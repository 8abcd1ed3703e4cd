/*
 * Makes checkers with the factory set last or, while that is empty, through the checker module.
 */
#include "app/checker_factory.h"

#include <utility>

#include "app/checker_module.h"

namespace app {
namespace {

CheckerFactory& checkerFactory() {
  static CheckerFactory factory;
  return factory;
}

}  // namespace

CheckerFactory SetCheckerFactory(CheckerFactory factory) {
  return std::exchange(checkerFactory(), std::move(factory));
}

std::unique_ptr<AddressChecker> MakeChecker() {
  if (checkerFactory()) return checkerFactory()();
  // Not reached while a factory is set; CheckerUnavailable passes to the caller.
  return LoadCheckerModule().makeChecker(check::CheckSettings{});
}

}  // namespace app
