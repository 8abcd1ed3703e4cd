/*
 * Drives HostQueues through its limits, holds and priorities without any connection. A test pushes
 * items under a host name, takes starts until none is given, and reports ends with Done, using the
 * host index that came with the start. Time is passed in as an argument, so a hold of seconds is
 * tested without waiting.
 */
#include "check/host_queues.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

namespace check {
namespace {

using Clock = HostQueues::Clock;

// Takes every start Next gives now, as items.
std::vector<std::size_t> StartAll(HostQueues& queues, Clock::time_point now,
                                  std::vector<std::size_t>* hosts = nullptr) {
  // Nothing here calls Done, so the items returned stay in flight and count against the limits in
  // the next call.
  std::vector<std::size_t> items;
  while (const auto start = queues.Next(now)) {
    items.push_back(start->item);
    if (hosts) hosts->push_back(start->host);
  }
  return items;
}

TEST(HostQueues, HostsTakeTurnsWithinTheLimitsPerHostAndInAll) {
  // At most two in flight for one host and three over all hosts.
  HostQueues queues(2, 3);
  for (std::size_t item : {0, 1, 2}) queues.Push("a.test", item);
  for (std::size_t item : {10, 11}) queues.Push("b.test", item);
  std::vector<std::size_t> hosts;
  // One a host a turn, until the three connections are taken.
  EXPECT_EQ(StartAll(queues, Clock::now(), &hosts), (std::vector<std::size_t>{0, 10, 1}));
  EXPECT_EQ(queues.InFlight(), 3);
  // b's ends: b's next; a is at its two.
  queues.Done(hosts[1]);
  // Item 11 fills the place b.test gave up, so three are in flight again. The next Done(hosts[1])
  // ends this item, as hosts[1] is b.test's index.
  EXPECT_EQ(StartAll(queues, Clock::now()), (std::vector<std::size_t>{11}));
  queues.Done(hosts[1]);
  EXPECT_TRUE(StartAll(queues, Clock::now()).empty()) << "a.test has two in flight already";
  queues.Done(hosts[0]);
  EXPECT_EQ(StartAll(queues, Clock::now()), (std::vector<std::size_t>{2}));
}

TEST(HostQueues, AHeldHostWaitsWithItsWholeQueueWhileOthersGoOn) {
  HostQueues queues(4, 16);
  const auto now = Clock::now();
  queues.Push("a.test", 0);
  std::vector<std::size_t> hosts;
  ASSERT_EQ(StartAll(queues, now, &hosts), (std::vector<std::size_t>{0}));
  queues.Done(hosts[0]);
  // The hold is on the host, not on items: 1 and 2 are pushed after it and wait all the same.
  queues.Hold(hosts[0], now + std::chrono::seconds(5));
  queues.Push("a.test", 1);
  queues.Push("a.test", 2);
  queues.Push("b.test", 3);
  EXPECT_EQ(StartAll(queues, now), (std::vector<std::size_t>{3}));
  EXPECT_EQ(queues.NextRelease(), now + std::chrono::seconds(5));
  // A shorter hold never shortens a longer one.
  queues.Hold(hosts[0], now + std::chrono::seconds(1));
  EXPECT_TRUE(StartAll(queues, now + std::chrono::seconds(2)).empty());
  // The moment of release itself already counts as free; afterwards no release is pending.
  EXPECT_EQ(StartAll(queues, now + std::chrono::seconds(5)), (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(queues.NextRelease(), std::nullopt);
}

TEST(HostQueues, TheNextHopOfAnAddressBegunGoesFirst) {
  HostQueues queues(1, 1);
  queues.Push("a.test", 0);
  queues.Push("a.test", 1);
  // The third argument puts item 7 ahead of the two already queued. With a limit of one, only the
  // front of the queue can start.
  queues.Push("a.test", 7, true);
  EXPECT_EQ(StartAll(queues, Clock::now()), (std::vector<std::size_t>{7}));
}

}  // namespace
}  // namespace check
