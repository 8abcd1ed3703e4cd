// The one line that says, in plain English, what became of an address.
#pragma once

#include <string>
#include <vector>

#include "check/choose_state.h"
#include "check/link_state.h"

namespace check {

struct ExplanationFacts {
  LinkState state = LinkState::NotChecked;
  // The hops asked for; empty for an address that was not asked for.
  const std::vector<Hop>* hops = nullptr;
  // It was asked for a second time after a transient failure.
  bool retried = false;
  bool cancelled = false;
  // libcurl's words for the last hop's failure.
  std::string failureText;
};

// E.g. "404: the server has no page at this address", "301 to https://b.test/x: moved for good,
// the link can take the new address", "timed out: Operation timed out after 2001 milliseconds
// with 0 bytes received (twice)". Throws std::bad_alloc.
std::string ExplainState(const ExplanationFacts& facts);

}  // namespace check
