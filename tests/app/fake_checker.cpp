/*
 * Answers link checks from a script shared by the test and the checkers made for it. CheckAll
 * gives its results in address order on the caller's thread, and a held check sleeps on the
 * script's condition variable until Release or Cancel wakes it. One mutex guards the script and
 * each checker's cancelled flag. Shared pointers keep the script alive for a checker that outlasts
 * the Installed guard.
 */
#include "tests/app/fake_checker.h"

#include <utility>

namespace apptest {

class FakeChecker : public app::AddressChecker {
 public:
  explicit FakeChecker(std::shared_ptr<CheckScript> script) : m_script(std::move(script)) {}

  void CheckAll(const std::vector<std::string>& urls, const OnResult& onResult) override {
    CheckScript& script = *m_script;
    {
      // Noted before the first result, so a held check already shows in Asked().
      const std::lock_guard lock(script.m_mutex);
      script.m_asked.push_back(urls);
    }
    for (std::size_t i = 0; i < urls.size(); ++i) {
      check::CheckResult result;
      {
        // Locked afresh for each address and let go before onResult, which may therefore call
        // Cancel or the script.
        std::unique_lock lock(script.m_mutex);
        // With HoldAfter(3), indexes 0 to 2 are answered and index 3 waits; -1 holds nothing.
        if (script.m_holdAfter >= 0 && static_cast<int>(i) >= script.m_holdAfter)
          script.m_wake.wait(lock, [&] { return m_cancelled || script.m_released; });
        if (m_cancelled) {
          // As the real checker gives what a Cancel left undecided.
          result.state = check::LinkState::NotChecked;
          result.explanation = "cancelled";
        } else {
          const auto found = script.m_answers.find(urls[i]);
          result = found != script.m_answers.end() ? found->second
                                                   : Result(check::LinkState::Ok, 200, urls[i]);
        }
      }
      onResult(i, result);
    }
  }

  void Cancel() override {
    const std::lock_guard lock(m_script->m_mutex);
    // Repeated cancels of one checker count once.
    if (!m_cancelled) ++m_script->m_cancels;
    m_cancelled = true;
    m_script->m_wake.notify_all();
  }

 private:
  std::shared_ptr<CheckScript> m_script;
  bool m_cancelled = false;  // guarded by the script's mutex
};

void CheckScript::Answer(const std::string& address, check::CheckResult result) {
  const std::lock_guard lock(m_mutex);
  m_answers[address] = std::move(result);
}

void CheckScript::HoldAfter(int results) {
  const std::lock_guard lock(m_mutex);
  m_holdAfter = results;
  // Lets a script that was released hold again.
  m_released = false;
}

void CheckScript::Release() {
  const std::lock_guard lock(m_mutex);
  m_released = true;
  m_wake.notify_all();
}

std::vector<std::vector<std::string>> CheckScript::Asked() const {
  const std::lock_guard lock(m_mutex);
  return m_asked;
}

int CheckScript::Cancels() const {
  const std::lock_guard lock(m_mutex);
  return m_cancels;
}

CheckScript::Installed::Installed(std::shared_ptr<CheckScript> script)
    : m_previous(
          app::SetCheckerFactory([script] { return std::make_unique<FakeChecker>(script); })) {}

CheckScript::Installed::~Installed() { app::SetCheckerFactory(std::move(m_previous)); }

check::CheckResult Result(check::LinkState state, int status, const std::string& address,
                          const std::string& final) {
  check::CheckResult result;
  result.state = state;
  result.status = status;
  result.chain = {address};
  if (!final.empty() && final != address) result.chain.push_back(final);
  // Status 0 leaves the final address empty, even when the chain has two addresses.
  result.finalUrl = status != 0 ? (final.empty() ? address : final) : std::string();
  result.elapsed = std::chrono::milliseconds(42);
  result.explanation = "scripted " + std::string(check::StateName(state));
  return result;
}

}  // namespace apptest
