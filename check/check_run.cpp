/*
 * Checks a list of addresses on the calling thread, with one libcurl multi handle carrying the
 * transfers. An address goes from Ask into the host queues, StartReady gives it a request, and
 * Finished turns the outcome into a hop for Settle, which asks for the next hop, parks the address
 * for a second attempt or has Decide report it. m_undecided keeps the loop going, and m_firstRound
 * tells when the parked addresses may start. A cancel comes in through CancelSignal, whose mutex
 * guards its pointer to the multi handle.
 */
#include "check/check_run.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "check/check_explanation.h"

namespace check {
namespace {

using Clock = HostQueues::Clock;

// The longest a Retry-After holds a host.
constexpr std::chrono::seconds LongestWait{60};
// How long one wait for the network lasts at most, so that a cancel is seen in time even where
// waking the multi handle failed.
constexpr int PollMilliseconds = 250;

bool AsksToWait(int status) { return status == 429 || status == 503; }

}  // namespace

// The flag is set before the wake-up, so that the woken loop finds it. The lock keeps the
// destructor, which withdraws the handle under the same mutex, from freeing it during the call.
void CancelSignal::Cancel() {
  cancelled = true;
  const std::lock_guard lock(mutex);
  if (multi) curl_multi_wakeup(multi);
}

CheckRun::CheckRun(const CheckSettings& settings, CancelSignal& cancel, const OnResult& onResult)
    : m_settings(settings),
      m_cancel(cancel),
      m_onResult(onResult),
      m_resolve(settings.resolve),
      m_queues(settings.perHost, settings.connections),
      m_multi(curl_multi_init()) {
  if (!m_multi) throw std::bad_alloc();
  const std::lock_guard lock(m_cancel.mutex);
  m_cancel.multi = m_multi;
}

CheckRun::~CheckRun() {
  {
    const std::lock_guard lock(m_cancel.mutex);
    m_cancel.multi = nullptr;
  }
  for (const auto& request : m_busy) curl_multi_remove_handle(m_multi, request->Easy());
  curl_multi_cleanup(m_multi);
}

void CheckRun::CheckAll(const std::vector<std::string>& urls) {
  std::unordered_map<std::string_view, std::size_t> seen;
  m_addresses.reserve(urls.size());
  for (std::size_t i = 0; i < urls.size(); ++i) {
    // The first of equal addresses stands for them all: for a, b, a the callback gets the indexes
    // 0 and 1 only.
    if (!seen.emplace(urls[i], i).second) continue;
    Address& address = m_addresses.emplace_back();
    address.index = i;
    address.first = ParseAskable(urls[i]);
  }
  // Both counts are full before any address is settled, because the loop below can already settle
  // some; counting up as it went could reach zero early and start the second round too soon.
  m_undecided = m_firstRound = m_addresses.size();
  for (std::size_t item = 0; item < m_addresses.size(); ++item) {
    if (m_cancel.cancelled) break;
    Address& address = m_addresses[item];
    if (address.first) {
      Ask(item, *address.first, false);
    } else {
      address.hops.push_back({urls[address.index], TransferFailure::NotAsked, 0, {}});
      Settle(item);
    }
  }
  while (m_undecided > 0 && !m_cancel.cancelled) {
    StartReady();
    int wait = PollMilliseconds;
    if (const auto release = m_queues.NextRelease()) {
      // Rounded up, so that the loop does not wake just before the release and spin: 0.4 ms waits
      // 1 ms, 3 s waits 250 ms, and a release already past does not wait.
      const auto until = std::chrono::ceil<std::chrono::milliseconds>(*release - Clock::now());
      wait = static_cast<int>(std::clamp<long long>(until.count(), 0, wait));
    }
    curl_multi_poll(m_multi, nullptr, 0, wait, nullptr);
    int running = 0;
    curl_multi_perform(m_multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
      // Finished removes the handle, after which libcurl no longer keeps the message, so what it
      // needs is passed by value.
      if (message->msg == CURLMSG_DONE) Finished(message->easy_handle, message->data.result);
    }
  }
  if (m_undecided > 0) CancelRest();
}

void CheckRun::Ask(std::size_t item, const AskableAddress& address, bool next) {
  Address& a = m_addresses[item];
  if (m_resolve.MapsToNothing(address.host, address.port)) {
    a.hops.push_back({address.url, TransferFailure::NoSuchHost, 0, {}});
    a.failureText = "--resolve gives " + address.host + " no address";
    Settle(item);
    return;
  }
  a.asking = address.url;
  m_queues.Push(address.host, item, next);
}

void CheckRun::StartReady() {
  const auto now = Clock::now();
  while (const auto start = m_queues.Next(now)) {
    Address& a = m_addresses[start->item];
    // Set at the first request only, so the elapsed time spans redirects, the wait for a retry and
    // the retry itself, but not the first stay in the queue.
    if (!a.begun) {
      a.begun = true;
      a.started = now;
    }
    a.host = start->host;
    if (m_idle.empty()) m_idle.push_back(std::make_unique<HopRequest>());
    m_busy.push_back(std::move(m_idle.back()));
    m_idle.pop_back();
    HopRequest& request = *m_busy.back();
    request.Prepare(a.asking, start->item, m_settings, m_resolve.Mapped());
    curl_multi_add_handle(m_multi, request.Easy());
  }
}

void CheckRun::Finished(CURL* easy, CURLcode code) {
  const auto at = std::find_if(m_busy.begin(), m_busy.end(),
                               [&](const auto& request) { return request->Easy() == easy; });
  if (at == m_busy.end()) return;
  // The last request fills the gap. Where it is the one found, the assignment moves an empty
  // pointer onto itself and pop_back drops it.
  std::unique_ptr<HopRequest> request = std::move(*at);
  *at = std::move(m_busy.back());
  m_busy.pop_back();
  curl_multi_remove_handle(m_multi, easy);
  const std::size_t item = request->Item();
  Address& a = m_addresses[item];
  m_queues.Done(a.host);
  Hop hop = request->Finish(code);
  if (hop.failure == TransferFailure::None && AsksToWait(hop.status) &&
      request->RetryAfter().count() > 0)
    m_queues.Hold(a.host, Clock::now() + std::min(request->RetryAfter(), LongestWait));
  a.failureText = hop.failure == TransferFailure::None ? std::string() : request->FailureText(code);
  m_idle.push_back(std::move(request));
  a.hops.push_back(std::move(hop));
  Settle(item);
}

void CheckRun::Settle(std::size_t item) {
  Address& a = m_addresses[item];
  const std::optional<LinkState> state = ChooseState(a.hops);
  if (!state) {
    if (const auto next = ParseAskable(a.hops.back().location)) {
      Ask(item, *next, true);
    } else {
      a.hops.push_back({a.hops.back().location, TransferFailure::NotAsked, 0, {}});
      Decide(item, LinkState::NotChecked);
    }
    return;
  }
  // Only a first attempt is parked; the outcome of the second stands, transient or not.
  if (!a.retry && IsTransient(*state, a.hops.back().status)) {
    Park(item);
    return;
  }
  Decide(item, *state);
}

void CheckRun::Park(std::size_t item) {
  m_addresses[item].retry = true;
  m_parked.push_back(item);
  EndFirstAttempt();
}

void CheckRun::EndFirstAttempt() {
  // Without a cancel each address is counted here once, when it is parked or when it is decided
  // without a retry. With three addresses, one of them parked, the count goes 3, 2, 1, 0, and then
  // the parked one is asked again.
  if (--m_firstRound > 0 || m_parked.empty()) return;
  // Every address has had its first answer: now the second attempts, in their order.
  std::vector<std::size_t> parked;
  parked.swap(m_parked);
  for (const std::size_t again : parked) {
    Address& a = m_addresses[again];
    // The second attempt starts from the list's own address with an empty chain, not from the hop
    // that failed.
    a.hops.clear();
    Ask(again, *a.first, false);
  }
}

void CheckRun::Decide(std::size_t item, LinkState state, bool cancelled) {
  Address& a = m_addresses[item];
  const CheckResult result = ResultOf(a, state, cancelled);
  a.decided = true;
  --m_undecided;
  // What a decided address no longer needs, so that a long list keeps only its results.
  a.hops = {};
  a.asking = {};
  a.failureText = {};
  a.first.reset();
  m_onResult(a.index, result);
  if (!a.retry && !cancelled) EndFirstAttempt();
}

CheckResult CheckRun::ResultOf(const Address& a, LinkState state, bool cancelled) const {
  CheckResult result;
  result.state = state;
  // A first hop that was asked for also means that a last hop marked NotAsked has one before it,
  // which size() - 2 below relies on.
  const bool asked = !a.hops.empty() && a.hops.front().failure != TransferFailure::NotAsked;
  if (asked) {
    for (const Hop& hop : a.hops) result.chain.push_back(hop.url);
    const Hop& last = a.hops.back();
    if (last.failure == TransferFailure::None) {
      result.status = last.status;
      result.finalUrl = last.url;
      // The target that ended the chain without being asked for.
      if (state == LinkState::Loop || state == LinkState::TooManyRedirects ||
          state == LinkState::NotChecked) {
        // For a redirect from a to b and back to a, the hops are a and b, the chain is a, b, a and
        // the final address is b.
        result.chain.push_back(last.location);
        if (state == LinkState::NotChecked) result.finalUrl = last.location;
      }
    } else if (last.failure == TransferFailure::NotAsked) {
      // A redirect to an address that cannot be asked for: the redirect is the last answer.
      result.status = a.hops[a.hops.size() - 2].status;
      result.finalUrl = last.url;
    }
  }
  if (a.begun)
    result.elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - a.started);
  result.explanation = ExplainState({state, &a.hops, a.retry, cancelled, a.failureText});
  return result;
}

void CheckRun::CancelRest() {
  // The cancelled flag keeps Decide from counting the first round down, which could ask for the
  // parked addresses again.
  for (std::size_t item = 0; item < m_addresses.size(); ++item)
    if (!m_addresses[item].decided) Decide(item, LinkState::NotChecked, true);
}

}  // namespace check
