// One CheckAll: the addresses, the queues, the requests in flight on one libcurl multi handle,
// and the loop that drives them on the calling thread until every address is decided.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "check/address_parts.h"
#include "check/check_result.h"
#include "check/check_settings.h"
#include "check/choose_state.h"
#include "check/hop_request.h"
#include "check/host_queues.h"
#include "check/resolve_list.h"

namespace check {

// What Cancel reaches from another thread: the flag, and the multi handle to wake.
struct CancelSignal {
  std::atomic<bool> cancelled{false};
  std::mutex mutex;
  CURLM* multi = nullptr;

  void Cancel();
};

class CheckRun {
 public:
  using OnResult = std::function<void(std::size_t, const CheckResult&)>;

  // Throws std::bad_alloc.
  CheckRun(const CheckSettings& settings, CancelSignal& cancel, const OnResult& onResult);
  ~CheckRun();
  CheckRun(const CheckRun&) = delete;
  CheckRun& operator=(const CheckRun&) = delete;

  // Throws std::bad_alloc and what onResult throws.
  void CheckAll(const std::vector<std::string>& urls);

 private:
  struct Address {
    std::size_t index;                    // of its first occurrence in urls
    std::optional<AskableAddress> first;  // the address itself, as it is asked for
    std::string asking;                   // the hop asked for now or next
    std::size_t host = 0;                 // the queue of the hop in flight
    std::vector<Hop> hops;
    std::string failureText;
    bool retry = false;  // the second attempt
    bool begun = false;
    bool decided = false;
    HostQueues::Clock::time_point started{};
  };

  void Ask(std::size_t item, const AskableAddress& address, bool next);
  void StartReady();
  void Finished(CURL* easy, CURLcode code);
  void Settle(std::size_t item);
  void Park(std::size_t item);
  void EndFirstAttempt();
  void Decide(std::size_t item, LinkState state, bool cancelled = false);
  CheckResult ResultOf(const Address& address, LinkState state, bool cancelled) const;
  void CancelRest();

  const CheckSettings& m_settings;
  CancelSignal& m_cancel;
  const OnResult& m_onResult;
  ResolveList m_resolve;
  HostQueues m_queues;
  CURLM* m_multi;
  std::vector<Address> m_addresses;
  std::vector<std::unique_ptr<HopRequest>> m_idle;
  std::vector<std::unique_ptr<HopRequest>> m_busy;
  std::vector<std::size_t> m_parked;  // their first attempt failed transiently
  std::size_t m_firstRound = 0;       // addresses in their first attempt
  std::size_t m_undecided = 0;
};

}  // namespace check
