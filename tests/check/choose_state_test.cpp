/*
 * Checks how a chain of hops is turned into a link's state, which states are worth a second
 * request, and which addresses count as http or https. Small builders make the hops, and one table
 * pairs each chain with the state ChooseState must give, or with no state while the chain has to
 * go on. Many rows fit more than one state, so the table also fixes which one wins. No network is
 * involved: the hops are plain values.
 */
#include "check/choose_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/links/case_name.h"

namespace check {
namespace {

// A hop that got a reply. Left out, location is empty, which is how the table makes a redirect
// that names no target.
Hop Answer(std::string url, int status, std::string location = {}) {
  return {std::move(url), TransferFailure::None, status, std::move(location)};
}

// A hop without a usable reply: its status is 0 and its location empty, so only the failure can
// decide the state.
Hop Failure(std::string url, TransferFailure how) { return {std::move(url), how, 0, {}}; }

// A chain of redirects a -> b -> ... of the given statuses, each to the next address, the last
// hop answering end.
std::vector<Hop> Chain(const std::vector<int>& redirects, int end, const std::string& last) {
  // For example, redirects {308, 302} with end 200 give three hops: /0/page answers 308 to
  // /1/page, /1/page answers 302 to last, and last answers 200.
  std::vector<Hop> hops;
  for (std::size_t i = 0; i < redirects.size(); ++i) {
    // The final redirect points to last instead of a numbered address, so each location equals the
    // url of the hop after it.
    const std::string next =
        i + 1 < redirects.size() ? "http://h.test/" + std::to_string(i + 1) + "/page" : last;
    hops.push_back(Answer("http://h.test/" + std::to_string(i) + "/page", redirects[i], next));
  }
  // Without redirects there is one hop, /0/page, and last goes unused.
  hops.push_back(Answer(redirects.empty() ? "http://h.test/0/page" : last, end));
  return hops;
}

// An empty state means the chain is undecided: its last hop redirects to an address that is still
// to be asked.
struct StateCase {
  const char* name;
  std::vector<Hop> hops;
  std::optional<LinkState> state;
};

class States : public ::testing::TestWithParam<StateCase> {};

TEST_P(States, TheFirstStateThatAppliesWins) {
  EXPECT_EQ(ChooseState(GetParam().hops), GetParam().state);
}

// count hops, each a 302 to an address not asked yet.
std::vector<Hop> RedirectsOnly(std::size_t count) {
  std::vector<Hop> hops;
  // The last hop points one past the end: with a count of 11 the hops are /hop/0 to /hop/10 and
  // the open target is /hop/11. No address repeats, so only the number of redirects can stop the
  // chain.
  const auto address = [](std::size_t i) { return "http://h.test/hop/" + std::to_string(i); };
  for (std::size_t i = 0; i < count; ++i) hops.push_back(Answer(address(i), 302, address(i + 1)));
  return hops;
}

// Both have a path below the root, so a chain that ends at one of them cannot be taken for a
// redirect to the front page.
const std::string page = "http://h.test/deep/page";
const std::string other = "https://other.test/new/page";

// The rows that fit several states carry the order. A 301 that ends at a root is ToFrontPage, not
// Moved, unless the link itself was a root. The first redirect decides between Moved and
// Redirected: 308 then 302 is Moved, 307 then 301 is Redirected. The last answer outranks the
// redirects before it, so a 301 followed by 410 is Dead.
INSTANTIATE_TEST_SUITE_P(
    Chains, States,
    ::testing::Values(
        StateCase{"ok", {Answer(page, 200)}, LinkState::Ok},
        StateCase{"ok_any_2xx", {Answer(page, 204)}, LinkState::Ok},
        StateCase{"moved_301", Chain({301}, 200, other), LinkState::Moved},
        StateCase{"moved_308_then_temporary", Chain({308, 302}, 200, other), LinkState::Moved},
        StateCase{"redirected_302", Chain({302}, 200, other), LinkState::Redirected},
        StateCase{"redirected_303_307", Chain({303, 307}, 200, other), LinkState::Redirected},
        StateCase{"temporary_first_then_permanent_is_redirected", Chain({307, 301}, 200, other),
                  LinkState::Redirected},
        StateCase{"front_page_before_moved", Chain({301}, 200, "https://h.test/"),
                  LinkState::ToFrontPage},
        StateCase{"front_page_without_slash", Chain({302}, 200, "http://h.test?from=old"),
                  LinkState::ToFrontPage},
        StateCase{"front_page_of_another_site", Chain({302, 302}, 200, "http://parked.test/"),
                  LinkState::ToFrontPage},
        StateCase{"root_to_root_is_moved",
                  {Answer("http://h.test/", 301, "https://h.test/"), Answer("https://h.test/", 200)},
                  LinkState::Moved},
        StateCase{"dead_404", {Answer(page, 404)}, LinkState::Dead},
        StateCase{"dead_410_after_a_redirect", Chain({301}, 410, other), LinkState::Dead},
        StateCase{"blocked_401", {Answer(page, 401)}, LinkState::Blocked},
        StateCase{"blocked_403", {Answer(page, 403)}, LinkState::Blocked},
        StateCase{"blocked_429", {Answer(page, 429)}, LinkState::Blocked},
        StateCase{"blocked_451", {Answer(page, 451)}, LinkState::Blocked},
        StateCase{"other_4xx_is_blocked", {Answer(page, 405)}, LinkState::Blocked},
        StateCase{"server_error_500", {Answer(page, 500)}, LinkState::ServerError},
        StateCase{"server_error_503_after_redirect", Chain({302}, 503, other),
                  LinkState::ServerError},
        StateCase{"redirect_without_location", {Answer(page, 302)}, LinkState::ServerError},
        StateCase{"not_modified_is_no_page", {Answer(page, 304, other)}, LinkState::ServerError},
        StateCase{"status_outside_http", {Answer(page, 999)}, LinkState::ServerError},
        StateCase{"not_http", {Failure(page, TransferFailure::NotHttp)}, LinkState::ServerError},
        StateCase{"timeout", {Failure(page, TransferFailure::Timeout)}, LinkState::Timeout},
        StateCase{"refused", {Failure(page, TransferFailure::Refused)}, LinkState::Refused},
        StateCase{"reset_after_a_redirect",
                  {Answer(page, 301, other), Failure(other, TransferFailure::Reset)},
                  LinkState::Reset},
        StateCase{"no_such_host", {Failure(page, TransferFailure::NoSuchHost)},
                  LinkState::NoSuchHost},
        StateCase{"tls", {Failure(page, TransferFailure::Tls)}, LinkState::TlsError},
        StateCase{"loop_to_itself", {Answer(page, 301, page)}, LinkState::Loop},
        StateCase{"loop_seen_at_its_first_repeat",
                  {Answer(page, 302, other), Answer(other, 302, page)}, LinkState::Loop},
        StateCase{"the_tenth_redirect_is_followed", RedirectsOnly(10), std::nullopt},
        StateCase{"the_eleventh_is_too_many", RedirectsOnly(11), LinkState::TooManyRedirects},
        StateCase{"a_loop_past_ten_is_still_a_loop",
                  [] {
                    // Eleven redirects alone give TooManyRedirects; sending the last one back to
                    // /hop/0 makes both states apply, and the loop has to win.
                    auto hops = RedirectsOnly(11);
                    hops.back().location = hops.front().url;
                    return hops;
                  }(),
                  LinkState::Loop},
        StateCase{"follow_a_redirect", {Answer(page, 301, other)}, std::nullopt},
        StateCase{"follow_to_the_scheme_in_capitals", {Answer(page, 302, "HTTPS://h.test/x")},
                  std::nullopt},
        StateCase{"other_scheme_not_checked", {Answer(page, 302, "ftp://h.test/file")},
                  LinkState::NotChecked},
        StateCase{"not_asked", {Failure("mailto:a@h.test", TransferFailure::NotAsked)},
                  LinkState::NotChecked},
        StateCase{"cancelled_in_a_chain",
                  {Answer(page, 301, other), Failure(other, TransferFailure::Cancelled)},
                  LinkState::NotChecked},
        StateCase{"nothing_asked", {}, LinkState::NotChecked}),
    links::testing::CaseName());

// The status is given beside the state because Blocked covers both outcomes: 429 is transient, 403
// is not.
struct TransientCase {
  LinkState state;
  int status;
  bool transient;
};

// Asked once more only where a second try may well go otherwise; a 4xx other than 429 never.
TEST(IsTransient, TimeoutsResetsServerErrorsAndTooManyRequests) {
  // ServerError is transient with status 0 too, the status a hop carries when the reply was not
  // HTTP.
  const TransientCase cases[] = {
      {LinkState::Timeout, 0, true},       {LinkState::Reset, 0, true},
      {LinkState::ServerError, 503, true}, {LinkState::ServerError, 0, true},
      {LinkState::Blocked, 429, true},     {LinkState::Blocked, 403, false},
      {LinkState::Dead, 404, false},       {LinkState::Refused, 0, false},
      {LinkState::NoSuchHost, 0, false},   {LinkState::TlsError, 0, false},
      {LinkState::Ok, 200, false},         {LinkState::Loop, 301, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsTransient(c.state, c.status), c.transient) << StateName(c.state) << c.status;
}

TEST(IsHttpAddress, HttpAndHttpsInEitherCaseOnly) {
  EXPECT_TRUE(IsHttpAddress("http://a.test/"));
  EXPECT_TRUE(IsHttpAddress("HtTpS://a.test/"));
  // One slash is missing: the scheme's name and colon are not enough, "//" must follow.
  EXPECT_FALSE(IsHttpAddress("https:/a.test/"));
  EXPECT_FALSE(IsHttpAddress("ftp://a.test/"));
  // Shorter than the prefix it is compared with, as is the empty string below; both must give
  // false without reading past their end.
  EXPECT_FALSE(IsHttpAddress("http"));
  EXPECT_FALSE(IsHttpAddress(""));
}

}  // namespace
}  // namespace check
