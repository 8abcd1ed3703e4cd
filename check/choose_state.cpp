/*
 * Turns the hops asked so far into a state, keeping nothing between calls. ChooseState starts from
 * the last hop: a failure or a final status is mapped at once, a 2xx is judged together with the
 * first hop, and a redirect is compared with the whole chain. An empty result tells the caller to
 * ask for the last hop's location and call again with the longer chain. IsTransient works on the
 * state chosen and needs the status beside it.
 */
#include "check/choose_state.h"

#include <algorithm>
#include <string_view>

namespace check {
namespace {

// Only text is folded, so lowerPrefix must already be lowercase or nothing matches.
bool StartsWithFolded(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerPrefix[i]) return false;
  }
  return true;
}

// The path of an absolute address: after the authority, before the query and the fragment.
std::string_view PathOf(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return url;
  const std::size_t start = url.find_first_of("/?#", scheme + 3);
  if (start == std::string_view::npos) return {};
  const std::size_t end = url.find_first_of("?#", start);
  return url.substr(start, end == std::string_view::npos ? url.size() - start : end - start);
}

bool AtRoot(std::string_view url) {
  const std::string_view path = PathOf(url);
  return path.empty() || path == "/";
}

LinkState Failed(TransferFailure failure) {
  switch (failure) {
    case TransferFailure::Timeout:
      return LinkState::Timeout;
    case TransferFailure::Refused:
      return LinkState::Refused;
    case TransferFailure::Reset:
      return LinkState::Reset;
    case TransferFailure::NoSuchHost:
      return LinkState::NoSuchHost;
    case TransferFailure::Tls:
      return LinkState::TlsError;
    case TransferFailure::NotHttp:
      return LinkState::ServerError;
    case TransferFailure::None:
    case TransferFailure::NotAsked:
    case TransferFailure::Cancelled:
      break;
  }
  return LinkState::NotChecked;
}

// A 2xx at the end of a chain of redirects.
LinkState Arrived(const std::vector<Hop>& hops) {
  if (hops.size() == 1) return LinkState::Ok;
  if (!AtRoot(hops.front().url) && AtRoot(hops.back().url)) return LinkState::ToFrontPage;
  return IsPermanentRedirect(hops.front().status) ? LinkState::Moved : LinkState::Redirected;
}

std::optional<LinkState> Redirected(const std::vector<Hop>& hops) {
  const std::string& target = hops.back().location;
  if (!IsHttpAddress(target)) return LinkState::NotChecked;
  // The last hop is searched too, so an address that redirects to itself is a loop.
  const bool seen =
      std::any_of(hops.begin(), hops.end(), [&](const Hop& hop) { return hop.url == target; });
  if (seen) return LinkState::Loop;
  // Ten hops ending in a redirect still go on to an eleventh; if that one redirects as well, the
  // size is 11 and the chain ends.
  if (hops.size() > MaxRedirects) return LinkState::TooManyRedirects;
  return std::nullopt;
}

}  // namespace

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool IsPermanentRedirect(int status) { return status == 301 || status == 308; }

std::optional<LinkState> ChooseState(const std::vector<Hop>& hops) {
  if (hops.empty()) return LinkState::NotChecked;
  const Hop& last = hops.back();
  // Has to precede the status tests: a failed hop has status 0, which would fall through to
  // ServerError.
  if (last.failure != TransferFailure::None) return Failed(last.failure);
  const int status = last.status;
  if (status >= 200 && status <= 299) return Arrived(hops);
  if (status == 404 || status == 410) return LinkState::Dead;
  if (status >= 400 && status <= 499) return LinkState::Blocked;
  if (IsRedirect(status) && !last.location.empty()) return Redirected(hops);
  return LinkState::ServerError;
}

bool IsTransient(LinkState state, int status) {
  switch (state) {
    case LinkState::Timeout:
    case LinkState::Reset:
    case LinkState::ServerError:
      return true;
    case LinkState::Blocked:
      // Other 4xx answers share this state, so only the status can single out 429.
      return status == 429;
    default:
      return false;
  }
}

bool IsHttpAddress(const std::string& url) {
  return StartsWithFolded(url, "http://") || StartsWithFolded(url, "https://");
}

}  // namespace check
