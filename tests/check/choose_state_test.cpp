#include "check/choose_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/links/case_name.h"

namespace check {
namespace {

Hop answer(std::string url, int status, std::string location = {}) {
  return {std::move(url), TransferFailure::None, status, std::move(location)};
}

Hop failure(std::string url, TransferFailure how) { return {std::move(url), how, 0, {}}; }

// A chain of redirects a -> b -> ... of the given statuses, each to the next address, the last
// hop answering end.
std::vector<Hop> chain(const std::vector<int>& redirects, int end, const std::string& last) {
  std::vector<Hop> hops;
  for (std::size_t i = 0; i < redirects.size(); ++i) {
    const std::string next =
        i + 1 < redirects.size() ? "http://h.test/" + std::to_string(i + 1) + "/page" : last;
    hops.push_back(answer("http://h.test/" + std::to_string(i) + "/page", redirects[i], next));
  }
  hops.push_back(answer(redirects.empty() ? "http://h.test/0/page" : last, end));
  return hops;
}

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
std::vector<Hop> redirectsOnly(std::size_t count) {
  std::vector<Hop> hops;
  const auto address = [](std::size_t i) { return "http://h.test/hop/" + std::to_string(i); };
  for (std::size_t i = 0; i < count; ++i) hops.push_back(answer(address(i), 302, address(i + 1)));
  return hops;
}

const std::string page = "http://h.test/deep/page";
const std::string other = "https://other.test/new/page";

INSTANTIATE_TEST_SUITE_P(
    Chains, States,
    ::testing::Values(
        StateCase{"ok", {answer(page, 200)}, LinkState::Ok},
        StateCase{"ok_any_2xx", {answer(page, 204)}, LinkState::Ok},
        StateCase{"moved_301", chain({301}, 200, other), LinkState::Moved},
        StateCase{"moved_308_then_temporary", chain({308, 302}, 200, other), LinkState::Moved},
        StateCase{"redirected_302", chain({302}, 200, other), LinkState::Redirected},
        StateCase{"redirected_303_307", chain({303, 307}, 200, other), LinkState::Redirected},
        StateCase{"temporary_first_then_permanent_is_redirected", chain({307, 301}, 200, other),
                  LinkState::Redirected},
        StateCase{"front_page_before_moved", chain({301}, 200, "https://h.test/"),
                  LinkState::ToFrontPage},
        StateCase{"front_page_without_slash", chain({302}, 200, "http://h.test?from=old"),
                  LinkState::ToFrontPage},
        StateCase{"front_page_of_another_site", chain({302, 302}, 200, "http://parked.test/"),
                  LinkState::ToFrontPage},
        StateCase{"root_to_root_is_moved",
                  {answer("http://h.test/", 301, "https://h.test/"), answer("https://h.test/", 200)},
                  LinkState::Moved},
        StateCase{"dead_404", {answer(page, 404)}, LinkState::Dead},
        StateCase{"dead_410_after_a_redirect", chain({301}, 410, other), LinkState::Dead},
        StateCase{"blocked_401", {answer(page, 401)}, LinkState::Blocked},
        StateCase{"blocked_403", {answer(page, 403)}, LinkState::Blocked},
        StateCase{"blocked_429", {answer(page, 429)}, LinkState::Blocked},
        StateCase{"blocked_451", {answer(page, 451)}, LinkState::Blocked},
        StateCase{"other_4xx_is_blocked", {answer(page, 405)}, LinkState::Blocked},
        StateCase{"server_error_500", {answer(page, 500)}, LinkState::ServerError},
        StateCase{"server_error_503_after_redirect", chain({302}, 503, other),
                  LinkState::ServerError},
        StateCase{"redirect_without_location", {answer(page, 302)}, LinkState::ServerError},
        StateCase{"not_modified_is_no_page", {answer(page, 304, other)}, LinkState::ServerError},
        StateCase{"status_outside_http", {answer(page, 999)}, LinkState::ServerError},
        StateCase{"not_http", {failure(page, TransferFailure::NotHttp)}, LinkState::ServerError},
        StateCase{"timeout", {failure(page, TransferFailure::Timeout)}, LinkState::Timeout},
        StateCase{"refused", {failure(page, TransferFailure::Refused)}, LinkState::Refused},
        StateCase{"reset_after_a_redirect",
                  {answer(page, 301, other), failure(other, TransferFailure::Reset)},
                  LinkState::Reset},
        StateCase{"no_such_host", {failure(page, TransferFailure::NoSuchHost)},
                  LinkState::NoSuchHost},
        StateCase{"tls", {failure(page, TransferFailure::Tls)}, LinkState::TlsError},
        StateCase{"loop_to_itself", {answer(page, 301, page)}, LinkState::Loop},
        StateCase{"loop_seen_at_its_first_repeat",
                  {answer(page, 302, other), answer(other, 302, page)}, LinkState::Loop},
        StateCase{"the_tenth_redirect_is_followed", redirectsOnly(10), std::nullopt},
        StateCase{"the_eleventh_is_too_many", redirectsOnly(11), LinkState::TooManyRedirects},
        StateCase{"a_loop_past_ten_is_still_a_loop",
                  [] {
                    auto hops = redirectsOnly(11);
                    hops.back().location = hops.front().url;
                    return hops;
                  }(),
                  LinkState::Loop},
        StateCase{"follow_a_redirect", {answer(page, 301, other)}, std::nullopt},
        StateCase{"follow_to_the_scheme_in_capitals", {answer(page, 302, "HTTPS://h.test/x")},
                  std::nullopt},
        StateCase{"other_scheme_not_checked", {answer(page, 302, "ftp://h.test/file")},
                  LinkState::NotChecked},
        StateCase{"not_asked", {failure("mailto:a@h.test", TransferFailure::NotAsked)},
                  LinkState::NotChecked},
        StateCase{"cancelled_in_a_chain",
                  {answer(page, 301, other), failure(other, TransferFailure::Cancelled)},
                  LinkState::NotChecked},
        StateCase{"nothing_asked", {}, LinkState::NotChecked}),
    links::testing::CaseName());

struct TransientCase {
  LinkState state;
  int status;
  bool transient;
};

// Asked once more only where a second try may well go otherwise; a 4xx other than 429 never.
TEST(IsTransient, TimeoutsResetsServerErrorsAndTooManyRequests) {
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
  EXPECT_FALSE(IsHttpAddress("https:/a.test/"));
  EXPECT_FALSE(IsHttpAddress("ftp://a.test/"));
  EXPECT_FALSE(IsHttpAddress("http"));
  EXPECT_FALSE(IsHttpAddress(""));
}

}  // namespace
}  // namespace check
