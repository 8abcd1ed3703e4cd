// The result of checking one address.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "check/link_state.h"

namespace check {

struct CheckResult {
  LinkState state = LinkState::NotChecked;
  // The HTTP status of the last address asked for; 0 when it gave no answer (or was not asked).
  int status = 0;
  // The addresses in the order they were met: the one checked first, then every redirect's
  // target, including a target that was not asked for (the repeat of a loop, the one past the
  // tenth redirect, one of another scheme). So chain.size() - 1 redirects were answered; empty
  // for an address that was not asked for at all.
  std::vector<std::string> chain;
  // The last address that answered, or the other scheme's target of a redirect; empty when
  // nothing answered.
  std::string finalUrl;
  // From the first request to the decision, the wait for a retry included.
  std::chrono::milliseconds elapsed{};
  // One line of plain English: what happened, e.g. "404: the server has no page at this address".
  std::string explanation;
};

// The number of redirects answered: chain.size() - 1, 0 for an empty chain.
inline std::size_t Hops(const CheckResult& result) {
  return result.chain.empty() ? 0 : result.chain.size() - 1;
}

}  // namespace check
