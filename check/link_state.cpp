/*
 * Maps a state to its printed name and to whether it counts as broken. Both switches name every
 * state and have no default, which lets a compiler warn about a newly added one; a value outside
 * the enum ends as "not-checked" and not broken.
 */
#include "check/link_state.h"

namespace check {

// The views refer to string literals, so they stay valid for the whole program.
std::string_view StateName(LinkState state) {
  switch (state) {
    case LinkState::Ok:
      return "ok";
    case LinkState::Moved:
      return "moved";
    case LinkState::Redirected:
      return "redirected";
    case LinkState::ToFrontPage:
      return "to-front-page";
    case LinkState::Dead:
      return "dead";
    case LinkState::Blocked:
      return "blocked";
    case LinkState::ServerError:
      return "server-error";
    case LinkState::Timeout:
      return "timeout";
    case LinkState::Refused:
      return "refused";
    case LinkState::Reset:
      return "reset";
    case LinkState::NoSuchHost:
      return "no-such-host";
    case LinkState::TlsError:
      return "tls-error";
    case LinkState::Loop:
      return "loop";
    case LinkState::TooManyRedirects:
      return "too-many-redirects";
    case LinkState::NotChecked:
      break;
  }
  return "not-checked";
}

// Redirects fall on both sides: chains that ended in a 2xx are not broken, while Loop and
// TooManyRedirects never reached an answer.
bool IsBroken(LinkState state) {
  switch (state) {
    case LinkState::Dead:
    case LinkState::ServerError:
    case LinkState::Timeout:
    case LinkState::Refused:
    case LinkState::Reset:
    case LinkState::NoSuchHost:
    case LinkState::TlsError:
    case LinkState::Loop:
    case LinkState::TooManyRedirects:
      return true;
    case LinkState::Ok:
    case LinkState::Moved:
    case LinkState::Redirected:
    case LinkState::ToFrontPage:
    case LinkState::Blocked:
    case LinkState::NotChecked:
      break;
  }
  return false;
}

}  // namespace check
