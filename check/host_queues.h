// Who may be asked next: a queue per host name, each with its requests in flight and the time
// before which a Retry-After keeps it waiting, taken in turn so that no host gets more than its
// share and none waits behind another's queue.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace check {

class HostQueues {
 public:
  using Clock = std::chrono::steady_clock;

  HostQueues(int perHost, int connections);

  // Queues address number item for host; first: before every other of that host (the next hop
  // of an address already begun). Throws std::bad_alloc.
  void Push(const std::string& host, std::size_t item, bool first = false);

  // The next address that may be asked for now, counted as in flight, in turn across the hosts;
  // nothing when every host is full, waiting or empty, or the connections are all taken.
  struct Start {
    std::size_t item;
    std::size_t host;
  };
  std::optional<Start> Next(Clock::time_point now);

  // A request of the host numbered host (from Next) ended.
  void Done(std::size_t host);
  // The host gets no request before until (a Retry-After).
  void Hold(std::size_t host, Clock::time_point until);

  // When the next held host may be asked again; nothing while none is held.
  std::optional<Clock::time_point> NextRelease() const;
  int InFlight() const { return m_inFlight; }

 private:
  struct Host {
    std::deque<std::size_t> queue;
    int inFlight = 0;
    Clock::time_point heldUntil{};
    bool listed = false;  // in m_turns
    bool held = false;    // in m_held
  };
  void List(std::size_t host);

  int m_perHost, m_connections;
  int m_inFlight = 0;
  std::vector<Host> m_hosts;
  std::unordered_map<std::string, std::size_t> m_ids;
  // The hosts that may have something to ask for now, in turn.
  std::deque<std::size_t> m_turns;
  std::vector<std::size_t> m_held;
};

}  // namespace check
