/*
 * Hands out queued items host by host under a limit per host and one overall. Push, Done and an
 * expired hold bring a host into m_turns through List; Next takes the front host and lists it
 * again behind the others while it has room. Every Start must be matched by one Done, or its slot
 * stays taken. Nothing is locked, so calls must not overlap.
 */
#include "check/host_queues.h"

#include <algorithm>

namespace check {

HostQueues::HostQueues(int perHost, int connections)
    : m_perHost(std::max(perHost, 1)), m_connections(std::max(connections, 1)) {}

void HostQueues::Push(const std::string& host, std::size_t item, bool first) {
  const auto [at, added] = m_ids.try_emplace(host, m_hosts.size());
  if (added) m_hosts.emplace_back();
  Host& queue = m_hosts[at->second];
  if (first)
    queue.queue.push_front(item);
  else
    queue.queue.push_back(item);
  List(at->second);
}

void HostQueues::List(std::size_t host) {
  Host& h = m_hosts[host];
  // The listed flag keeps a host in m_turns at most once, so it cannot gain extra turns.
  if (h.listed || h.held || h.queue.empty() || h.inFlight >= m_perHost) return;
  h.listed = true;
  m_turns.push_back(host);
}

std::optional<HostQueues::Start> HostQueues::Next(Clock::time_point now) {
  for (std::size_t i = 0; i < m_held.size();) {
    Host& h = m_hosts[m_held[i]];
    if (h.heldUntil > now) {
      ++i;
      continue;
    }
    h.held = false;
    List(m_held[i]);
    // The last entry fills the gap, so i stays put to examine it next.
    m_held[i] = m_held.back();
    m_held.pop_back();
  }
  while (m_inFlight < m_connections && !m_turns.empty()) {
    const std::size_t host = m_turns.front();
    m_turns.pop_front();
    Host& h = m_hosts[host];
    h.listed = false;
    // Hold leaves a listed host in m_turns, so its turn is checked again here; List brings it back
    // on release.
    if (h.held || h.queue.empty() || h.inFlight >= m_perHost) continue;
    const std::size_t item = h.queue.front();
    h.queue.pop_front();
    ++h.inFlight;
    ++m_inFlight;
    // To the back of the turns: one request a host a round.
    List(host);
    return Start{item, host};
  }
  return std::nullopt;
}

void HostQueues::Done(std::size_t host) {
  --m_hosts[host].inFlight;
  --m_inFlight;
  List(host);
}

void HostQueues::Hold(std::size_t host, Clock::time_point until) {
  Host& h = m_hosts[host];
  // A hold is only ever extended: 30 s followed by 10 s stays at 30 s.
  h.heldUntil = std::max(h.heldUntil, until);
  if (h.held) return;
  h.held = true;
  m_held.push_back(host);
}

std::optional<HostQueues::Clock::time_point> HostQueues::NextRelease() const {
  std::optional<Clock::time_point> next;
  for (const std::size_t host : m_held)
    if (!next || m_hosts[host].heldUntil < *next) next = m_hosts[host].heldUntil;
  return next;
}

}  // namespace check
