// What became of one address when it was asked for: the states a check gives, in the order in
// which check/choose_state.h tries them, with their names as the command line prints them.
#pragma once

#include <cstdint>
#include <string_view>

namespace check {

enum class LinkState : std::uint8_t {
  Ok,                // answered 2xx at once
  Moved,             // a permanent first redirect (301, 308), then 2xx: the link wants updating
  Redirected,        // a temporary first redirect (302, 303, 307), then 2xx
  ToFrontPage,       // redirected from a deeper path to a site's root: the page is probably gone
  Dead,              // 404, 410
  Blocked,           // the server is up but refuses a program (401, 403, 429, 451, other 4xx)
  ServerError,       // 5xx, or an answer that is not HTTP
  Timeout,           // no answer within the timeouts
  Refused,           // nothing listens at the address
  Reset,             // the connection broke before the answer
  NoSuchHost,        // the host name has no address
  TlsError,          // no trustworthy TLS connection (handshake, certificate)
  Loop,              // a redirect back to an address already in the chain
  TooManyRedirects,  // more than 10 redirects
  NotChecked,        // not asked (yet), cancelled, not http(s), or a redirect to another scheme
};

// "ok", "moved", "redirected", "to-front-page", "dead", "blocked", "server-error", "timeout",
// "refused", "reset", "no-such-host", "tls-error", "loop", "too-many-redirects", "not-checked".
std::string_view StateName(LinkState state);

// The states that make linkfang-collect --check exit 3 and that Select Broken selects: dead,
// server-error, timeout, refused, reset, no-such-host, tls-error, loop, too-many-redirects.
// Blocked is not broken: the page may well be there for a browser.
bool IsBroken(LinkState state);

}  // namespace check
