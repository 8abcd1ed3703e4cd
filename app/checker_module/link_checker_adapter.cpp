// check::LinkChecker as the window's AddressChecker, in the checker module and in the tests that
// check for real.
#include "app/checker_module/checker_module.h"
#include "check/link_checker.h"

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

}  // namespace

std::unique_ptr<AddressChecker> MakeLinkChecker(const check::CheckSettings& settings) {
  return std::make_unique<LinkCheckerAdapter>(settings);
}

}  // namespace app
