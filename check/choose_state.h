// The one place where an address's state is chosen: from the hops asked so far, the first state
// of LinkState's order that applies, or "go on" while the last hop is a redirect worth following.
//
// Where the table of states leaves a case open, this is decided here:
//   - to-front-page is tried before moved and redirected: a deleted page that a site sends to its
//     front page with a 301 must not be offered as "moved" (its final address would replace the
//     link with the front page);
//   - a chain whose first redirect is temporary is redirected, whatever follows it: the address
//     itself has not moved for good;
//   - a 4xx other than 404, 410 (dead) is blocked: the server is up and answers, and a page it
//     refuses a program may be there for a browser, so it is not counted as broken;
//   - an answer that is neither 2xx, 4xx nor a redirect with a target (a 5xx, a 3xx without
//     Location, a status outside 200..599, a reply that is not HTTP) is a server error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/link_state.h"

namespace check {

// How one request ended before an answer, as far as the state is concerned.
enum class TransferFailure : std::uint8_t {
  None,        // it answered: status and location hold the answer
  Timeout,     // no connection or no whole header within the timeouts
  Refused,     // the connection was refused, or the address cannot be reached
  Reset,       // the connection broke, or closed, before the header was whole
  NoSuchHost,  // the host name (or the proxy's) has no address
  Tls,         // the TLS handshake failed or the certificate was not trusted
  NotHttp,     // the server's reply was not HTTP
  NotAsked,    // the address is not an http(s) address that can be asked for
  Cancelled,   // the check was cancelled before the answer
};

struct Hop {
  // The absolute address asked for.
  std::string url;
  TransferFailure failure = TransferFailure::None;
  // The answer's HTTP status, when it answered.
  int status = 0;
  // The absolute address the answer's Location names, resolved against url; empty when it
  // names none.
  std::string location;
};

// The redirects whose target is followed.
bool IsRedirect(int status);
// 301 and 308.
bool IsPermanentRedirect(int status);

// Redirects after which the next one is too many.
inline constexpr std::size_t MaxRedirects = 10;

// The state of an address from its hops, the first being the address itself; nothing when the
// last hop is a redirect to follow: to an http or https address not yet in the chain, within
// MaxRedirects. No hops at all: NotChecked.
std::optional<LinkState> ChooseState(const std::vector<Hop>& hops);

// Whether a first attempt that ended so is asked once more, after every other address: a
// timeout, a reset, a 5xx (server-error) and a 429 (blocked).
bool IsTransient(LinkState state, int status);

// Whether url begins with "http://" or "https://", ASCII letters in either case.
bool IsHttpAddress(const std::string& url);

}  // namespace check
