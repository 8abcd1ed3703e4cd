// A checker the window tests script: each address gives the result set for it (ok by default),
// and a check can be held after a number of results, as a slow server holds it, until it is
// cancelled or released. Cancelled, it gives the addresses left as not-checked, as
// check::LinkChecker does.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/link_check/checker_factory.h"

namespace apptest {

class CheckScript {
 public:
  // What address gives.
  void Answer(const std::string& address, check::CheckResult result);
  // Holds every check after its first results results, until Release().
  void HoldAfter(int results);
  void Release();

  // The addresses each check asked for, one list per check.
  std::vector<std::vector<std::string>> Asked() const;
  // The checks cancelled so far.
  int Cancels() const;

  // Makes the window's checkers follow this script until the guard goes.
  class Installed {
   public:
    explicit Installed(std::shared_ptr<CheckScript> script);
    ~Installed();
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

   private:
    app::CheckerFactory m_previous;
  };

 private:
  friend class FakeChecker;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::map<std::string, check::CheckResult> m_answers;
  int m_holdAfter = -1;
  bool m_released = false;
  int m_cancels = 0;
  std::vector<std::vector<std::string>> m_asked;
};

// A result of state with the status and the final address given, and a chain from address to
// final (or address alone).
check::CheckResult Result(check::LinkState state, int status, const std::string& address,
                          const std::string& final = {});

}  // namespace apptest
