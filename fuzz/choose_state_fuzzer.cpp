// The state function over random chains: random statuses and failures, each redirect to a new
// address, one already in the chain, another scheme, a site's root, or nowhere, asked hop by hop
// as the checker asks. Whatever the chain, the function comes to a state within the redirects
// allowed, asks to follow only a redirect worth following, and each state holds what its rule
// says of the chain.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/choose_state.h"
#include "fuzz/fuzz_support.h"

namespace {

using check::Hop;
using check::LinkState;
using check::TransferFailure;

constexpr int Statuses[] = {200, 204, 299, 301, 302, 303, 304, 307, 308, 300, 400, 401,
                            403, 404, 405, 410, 429, 451, 500, 503, 599, 0,   99,  999};

std::string PathOf(const std::string& url) {
  const std::size_t start = url.find('/', url.find("://") + 3);
  return start == std::string::npos ? std::string() : url.substr(start);
}

bool AtRoot(const std::string& url) {
  const std::string path = PathOf(url);
  return path.empty() || path[0] != '/' || path == "/" || path[1] == '?' || path[1] == '#';
}

std::string Target(FuzzedDataProvider& data, const std::vector<Hop>& hops, int& fresh) {
  switch (data.ConsumeIntegralInRange(0, 5)) {
    case 0:
      return hops[data.ConsumeIntegralInRange<std::size_t>(0, hops.size() - 1)].url;
    case 1:
      return data.PickValueInArray({"ftp://h.test/f", "mailto:a@h.test", "HTTPS://h.test/x"});
    case 2:
      return data.PickValueInArray({"http://h.test/", "https://other.test", "http://h.test/?q"});
    case 3:
      return {};
    default:
      return "http://h.test/page/" + std::to_string(++fresh);
  }
}

Hop HopAt(FuzzedDataProvider& data, std::string url, const std::vector<Hop>& hops, int& fresh) {
  Hop hop{std::move(url), TransferFailure::None, 0, {}};
  if (data.ConsumeIntegralInRange(0, 7) == 0) {
    hop.failure = static_cast<TransferFailure>(
        data.ConsumeIntegralInRange<int>(1, static_cast<int>(TransferFailure::Cancelled)));
    return hop;
  }
  hop.status = data.ConsumeBool() ? data.PickValueInArray(Statuses) : data.ConsumeIntegral<int>();
  std::vector<Hop> with = hops;
  with.push_back(hop);
  if (data.ConsumeIntegralInRange(0, 3) != 0) hop.location = Target(data, with, fresh);
  return hop;
}

void CheckState(const std::vector<Hop>& hops, LinkState state) {
  const Hop& first = hops.front();
  const Hop& last = hops.back();
  const bool answered = last.failure == TransferFailure::None;
  const bool arrived = answered && last.status >= 200 && last.status <= 299;
  switch (state) {
    case LinkState::Ok:
      FUZZ_CHECK(arrived && hops.size() == 1);
      break;
    case LinkState::Moved:
      FUZZ_CHECK(arrived && hops.size() > 1 && check::IsPermanentRedirect(first.status));
      break;
    case LinkState::Redirected:
      FUZZ_CHECK(arrived && hops.size() > 1 && !check::IsPermanentRedirect(first.status));
      break;
    case LinkState::ToFrontPage:
      FUZZ_CHECK(arrived && hops.size() > 1 && !AtRoot(first.url) && AtRoot(last.url));
      break;
    case LinkState::Dead:
      FUZZ_CHECK(answered && (last.status == 404 || last.status == 410));
      break;
    case LinkState::Blocked:
      FUZZ_CHECK(answered && last.status >= 400 && last.status <= 499);
      break;
    case LinkState::Loop:
      FUZZ_CHECK(answered && check::IsRedirect(last.status));
      FUZZ_CHECK(std::any_of(hops.begin(), hops.end(),
                             [&](const Hop& hop) { return hop.url == last.location; }));
      break;
    case LinkState::TooManyRedirects:
      FUZZ_CHECK(answered && hops.size() > check::MaxRedirects);
      break;
    case LinkState::Timeout:
      FUZZ_CHECK(last.failure == TransferFailure::Timeout);
      break;
    default:
      break;
  }
  // Every chain the checker goes on with is all redirects until its last hop.
  for (std::size_t i = 0; i + 1 < hops.size(); ++i) FUZZ_CHECK(check::IsRedirect(hops[i].status));
  if (check::IsBroken(state)) FUZZ_CHECK(!arrived);
  FUZZ_CHECK(!check::StateName(state).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  std::vector<Hop> hops;
  int fresh = 0;
  std::string next = data.ConsumeBool() ? "http://h.test/deep/page" : "http://h.test/";
  for (;;) {
    hops.push_back(HopAt(data, next, hops, fresh));
    const std::optional<LinkState> state = check::ChooseState(hops);
    FUZZ_CHECK(state == check::ChooseState(hops));
    if (state) {
      CheckState(hops, *state);
      return 0;
    }
    // Going on: a redirect to an http(s) address the chain has not had, within the limit.
    const Hop& last = hops.back();
    FUZZ_CHECK(last.failure == TransferFailure::None && check::IsRedirect(last.status));
    FUZZ_CHECK(check::IsHttpAddress(last.location));
    FUZZ_CHECK(hops.size() <= check::MaxRedirects);
    FUZZ_CHECK(std::none_of(hops.begin(), hops.end(),
                            [&](const Hop& hop) { return hop.url == last.location; }));
    next = last.location;
  }
}
