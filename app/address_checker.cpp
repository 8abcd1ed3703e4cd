/*
 * Supplies the checker for a check: from the installed factory if there is one, otherwise an
 * adapter that owns a check::LinkChecker and passes its calls on.
 */
#include "app/address_checker.h"

#include <utility>

namespace app {
namespace {

class LinkCheckerAdapter : public AddressChecker {
 public:
  explicit LinkCheckerAdapter(const check::CheckSettings& settings) : m_checker(settings) {}

  void CheckAll(const std::vector<std::string>& urls, const OnResult& onResult) override {
    m_checker.CheckAll(urls, onResult);
  }
  void Cancel() override { m_checker.Cancel(); }

 private:
  check::LinkChecker m_checker;
};

CheckerFactory& checkerFactory() {
  // Built on first use and empty until set, so no other static's initialisation order matters.
  static CheckerFactory factory;
  return factory;
}

}  // namespace

std::unique_ptr<AddressChecker> MakeLinkChecker(const check::CheckSettings& settings) {
  return std::make_unique<LinkCheckerAdapter>(settings);
}

CheckerFactory SetCheckerFactory(CheckerFactory factory) {
  // Handing back the old factory lets a caller restore it afterwards.
  return std::exchange(checkerFactory(), std::move(factory));
}

std::unique_ptr<AddressChecker> MakeChecker() {
  if (checkerFactory()) return checkerFactory()();
  return MakeLinkChecker(check::CheckSettings{});
}

}  // namespace app
