/*
 * Runs LinkChecker for real, against a loopback server that never answers and against addresses
 * that cannot be reached or asked. The silent server keeps requests pending, so a test can cancel
 * in the middle or throw from the callback and see that CheckAll still ends. Results come through
 * a callback with the index of the address, and the tests count those calls as well as reading
 * them. Timeouts are set to a minute so that none of them can be what ends a check.
 */
#include "check/link_checker.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace check {
namespace {

// A server on loopback that takes every connection and never answers.
class SilentServer {
 public:
  SilentServer() : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    // The port stays 0, so the kernel picks a free one and tests running side by side do not
    // collide; getsockname then tells which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The order matters: the socket must be bound before it can listen. The backlog of 64 leaves
    // room for the twenty addresses of the largest test.
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_socket, 64) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("no loopback socket");
    m_port = ntohs(address.sin_port);
    // The kernel completes the connections in the backlog; nothing ever reads them.
  }
  ~SilentServer() { ::close(m_socket); }
  int Port() const { return m_port; }

 private:
  int m_socket;
  int m_port = 0;
};

// The addresses are on loopback: a proxy from the environment must not get them.
class NoProxy : public ::testing::Environment {
 public:
  void SetUp() override {
    // HTTP_PROXY in capitals is not in the list because libcurl reads that variable in lower case
    // only.
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"})
      ::unsetenv(name);
  }
};
// Registered while globals are initialised, so SetUp runs before the first test. GoogleTest owns
// the object and deletes it.
const auto* const noProxy = ::testing::AddGlobalTestEnvironment(new NoProxy);

// Sized up front, so the callback can write at an address's index in whatever order results
// arrive; times starts at zero and shows a result given twice or never.
struct Seen {
  std::vector<int> times;
  std::vector<CheckResult> results;
  explicit Seen(std::size_t count) : times(count), results(count) {}
};

CheckSettings Slow() {
  CheckSettings settings;
  settings.connectTimeout = settings.totalTimeout = std::chrono::seconds(60);
  return settings;
}

std::vector<std::string> SilentAddresses(const SilentServer& server, int count) {
  std::vector<std::string> urls;
  // The paths differ because a repeated address is reported only once, at its first index.
  for (int i = 0; i < count; ++i)
    urls.push_back("http://127.0.0.1:" + std::to_string(server.Port()) + "/" + std::to_string(i));
  return urls;
}

TEST(LinkChecker, CancelEndsARunningCheckAndEveryUndecidedAddressIsNotChecked) {
  SilentServer server;
  const auto urls = SilentAddresses(server, 20);
  LinkChecker checker(Slow());
  Seen seen(urls.size());
  // Written by the checking thread and read by the test while that thread still runs, hence
  // atomic.
  std::atomic<bool> returned = false;
  std::thread run([&] {
    checker.CheckAll(urls, [&](std::size_t i, const CheckResult& result) {
      ++seen.times[i];
      seen.results[i] = result;
    });
    returned = true;
  });
  // Gives the requests time to start, so the cancel meets them running.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(returned) << "the requests should still wait for the silent server";
  const auto cancelled = std::chrono::steady_clock::now();
  checker.Cancel();
  // The join comes before seen is read: its vectors have no lock, and the callback may write to
  // them until CheckAll returns.
  run.join();
  // Well within the requests' minute: the cancel ended them, not a timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(10));
  for (std::size_t i = 0; i < urls.size(); ++i) {
    EXPECT_EQ(seen.times[i], 1) << urls[i];
    EXPECT_EQ(seen.results[i].state, LinkState::NotChecked) << urls[i];
    EXPECT_EQ(seen.results[i].explanation, "not checked: the check was cancelled");
  }
}

TEST(LinkChecker, CancelledBeforeItStartsItAsksNothing) {
  SilentServer server;
  const auto urls = SilentAddresses(server, 3);
  LinkChecker checker(Slow());
  // A cancel given before CheckAll must still hold once it is called.
  checker.Cancel();
  Seen seen(urls.size());
  checker.CheckAll(urls, [&](std::size_t i, const CheckResult& result) {
    ++seen.times[i];
    seen.results[i] = result;
  });
  for (std::size_t i = 0; i < urls.size(); ++i) {
    EXPECT_EQ(seen.times[i], 1);
    EXPECT_EQ(seen.results[i].state, LinkState::NotChecked);
    EXPECT_TRUE(seen.results[i].chain.empty());
  }
}

TEST(LinkChecker, EachAddressOnceAtItsFirstIndexAndWhatCannotBeAskedAtOnce) {
  CheckSettings settings = Slow();
  // A libcurl resolve entry of host, port and an empty address; the lookup of nowhere.test must
  // then fail without asking a name server.
  settings.resolve = {"nowhere.test:80:"};
  const std::vector<std::string> urls = {"mailto:a@b.test", "http://nowhere.test/x",
                                         "mailto:a@b.test", "http://nowhere.test/x",
                                         "ftp://f.test/"};
  std::vector<std::size_t> indexes;
  std::vector<CheckResult> results;
  LinkChecker(settings).CheckAll(urls, [&](std::size_t i, const CheckResult& result) {
    indexes.push_back(i);
    results.push_back(result);
  });
  // Indexes 2 and 3 repeat 0 and 1, so they get no call of their own. ASSERT stops here on a
  // mismatch, as the lines below read three results.
  ASSERT_EQ(indexes, (std::vector<std::size_t>{0, 1, 4}));
  EXPECT_EQ(results[0].state, LinkState::NotChecked);
  EXPECT_TRUE(results[0].chain.empty());
  EXPECT_EQ(results[1].state, LinkState::NoSuchHost);
  EXPECT_EQ(results[1].chain, (std::vector<std::string>{"http://nowhere.test/x"}));
  // No answer came, so there is no final address, though the chain still names the one asked.
  EXPECT_EQ(results[1].finalUrl, "");
  EXPECT_EQ(results[2].state, LinkState::NotChecked);
}

TEST(LinkChecker, WhatOnResultThrowsEndsTheCheck) {
  SilentServer server;
  auto urls = SilentAddresses(server, 5);
  // The mailto address needs no request, so its result comes at once and the callback throws while
  // the silent addresses are still undecided.
  urls.insert(urls.begin(), "mailto:a@b.test");
  int calls = 0;
  EXPECT_THROW(LinkChecker(Slow()).CheckAll(urls,
                                            [&](std::size_t, const CheckResult&) {
                                              ++calls;
                                              throw std::runtime_error("the reader went away");
                                            }),
               std::runtime_error);
  // After the throw the callback is not called again, not even to report the other five as
  // unchecked.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace check
