/*
 * Puts an address's outcome into words, going by its last hop: a hop that failed is described by
 * its failure, one that answered by the state chosen for the chain. ExplainState makes that
 * choice, Failed and Answered build the text, and Twice adds the note about a retry to those texts
 * that pass through it.
 */
#include "check/check_explanation.h"

namespace check {
namespace {

std::string Twice(const ExplanationFacts& facts, std::string text) {
  return facts.retried ? text + " (asked twice)" : text;
}

// "refused" with no failure text and a retry gives "refused (asked twice)"; a failure text goes
// between the two, after a colon.
std::string Failed(const ExplanationFacts& facts, const char* what) {
  return Twice(facts, facts.failureText.empty() ? std::string(what)
                                                : std::string(what) + ": " + facts.failureText);
}

// Needs at least one hop, which ExplainState checks. A redirect is told by the first hop's status
// and the last hop's address: 301, then 200 at b.test, starts with "301 to".
std::string Answered(const ExplanationFacts& facts, const Hop& last) {
  const std::string code = std::to_string(last.status);
  const std::string firstCode = std::to_string(facts.hops->front().status);
  switch (facts.state) {
    case LinkState::Ok:
      return code + ": the page is there";
    case LinkState::Moved:
      return firstCode + " to " + last.url + ": moved for good, the link can take the new address";
    case LinkState::Redirected:
      return firstCode + " to " + last.url + ": redirected for now, the link stays as it is";
    case LinkState::ToFrontPage:
      return firstCode + " to the front page " + last.url + ": the page is probably gone";
    case LinkState::Dead:
      return code + ": the server has no page at this address";
    case LinkState::Blocked:
      return Twice(facts,
                   code + ": the server is up but refuses a program; a browser may get the page");
    case LinkState::ServerError:
      if (last.status >= 500 && last.status <= 599)
        return Twice(facts, code + ": the server failed to answer with the page");
      return Twice(facts, code + ": neither a page nor an address to go on to");
    case LinkState::Loop:
      return code + " back to " + last.location + ", already in the chain: the redirects loop";
    case LinkState::TooManyRedirects:
      return "more than " + std::to_string(MaxRedirects) + " redirects";
    // The last hop answered with a redirect that was not followed, so its location is named and
    // not its url.
    case LinkState::NotChecked:
      return code + " to " + last.location + ", not an http or https address: not followed";
    default:
      return code;
  }
}

}  // namespace

std::string ExplainState(const ExplanationFacts& facts) {
  // Tested before the hops, since a cancelled address may have none yet, or an unfinished chain
  // whose last answer would mislead.
  if (facts.cancelled) return "not checked: the check was cancelled";
  if (!facts.hops || facts.hops->empty()) return "not checked: not an http or https address";
  const Hop& last = facts.hops->back();
  switch (last.failure) {
    case TransferFailure::None:
      return Answered(facts, last);
    case TransferFailure::Timeout:
      return Failed(facts, "timed out");
    case TransferFailure::Refused:
      return Failed(facts, "refused");
    case TransferFailure::Reset:
      return Failed(facts, "the connection broke before the answer");
    case TransferFailure::NoSuchHost:
      return Failed(facts, "no such host");
    case TransferFailure::Tls:
      return Failed(facts, "no trusted TLS connection");
    case TransferFailure::NotHttp:
      return Failed(facts, "the server's reply is not HTTP");
    case TransferFailure::NotAsked:
      return "not checked: not an address that can be asked for";
    // Shares the closing line. With no default in this switch, a compiler can warn when a
    // TransferFailure is left out.
    case TransferFailure::Cancelled:
      break;
  }
  return "not checked: the check was cancelled";
}

}  // namespace check
