/*
 * Checks the two properties of a link state over the whole enumeration: its printed name and
 * whether it counts as broken. Both tests walk the numeric values from 0 to NotChecked.
 */
#include "check/link_state.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace check {
namespace {

// Relies on NotChecked being the last enumerator; a state added after it would go untested.
constexpr int StateCount = static_cast<int>(LinkState::NotChecked) + 1;

// The names are the command line's first column: each state its own, in its order.
TEST(StateName, EveryStateHasItsOwnName) {
  // A state inserted before NotChecked leaves the last entry null and shifts the rest, so its name
  // must be added at the matching place.
  const char* const names[StateCount] = {"ok",           "moved",
                                         "redirected",   "to-front-page",
                                         "dead",         "blocked",
                                         "server-error", "timeout",
                                         "refused",      "reset",
                                         "no-such-host", "tls-error",
                                         "loop",         "too-many-redirects",
                                         "not-checked"};
  for (int s = 0; s < StateCount; ++s) EXPECT_EQ(StateName(static_cast<LinkState>(s)), names[s]);
}

TEST(IsBroken, ExactlyTheFailuresOfTheLinkItself) {
  // Blocked and NotChecked are left out: neither shows that the link fails.
  const std::set<LinkState> broken = {
      LinkState::Dead,     LinkState::ServerError, LinkState::Timeout,
      LinkState::Refused,  LinkState::Reset,       LinkState::NoSuchHost,
      LinkState::TlsError, LinkState::Loop,        LinkState::TooManyRedirects};
  for (int s = 0; s < StateCount; ++s) {
    const auto state = static_cast<LinkState>(s);
    EXPECT_EQ(IsBroken(state), broken.count(state) == 1) << StateName(state);
  }
}

}  // namespace
}  // namespace check
