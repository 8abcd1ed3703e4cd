/*
 * Feeds ExplainState a state with the hops, flags and failure text behind it, and compares the
 * sentence it returns word for word. Each row of the table becomes one test through the
 * parameterised fixture, named by the row's first field. The rows are built by hand and do not go
 * through the choice of a state, so state and hops must be kept consistent here. A change of
 * wording in ExplainState has to be repeated in the table.
 */
#include "check/check_explanation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/links/case_name.h"

namespace check {
namespace {

// The expected sentences spell both addresses out as literals, so changing either constant means
// changing those texts as well.
const std::string page = "http://h.test/page";
const std::string moved = "https://h.test/new";

// The fields from state to failureText are handed to ExplainState in this order; explanation is
// the sentence expected back.
struct ExplanationCase {
  const char* name;
  LinkState state;
  std::vector<Hop> hops;
  bool retried;
  bool cancelled;
  // Filled only in the timeout row, where it follows "timed out: " in the sentence; the other rows
  // leave it empty.
  std::string failureText;
  std::string explanation;
};

class Explanations : public ::testing::TestWithParam<ExplanationCase> {};

TEST_P(Explanations, SayWhatHappenedInOneLine) {
  const ExplanationCase& c = GetParam();
  // The hops go in by address; they belong to the test's parameter, which outlives the call.
  EXPECT_EQ(ExplainState({c.state, &c.hops, c.retried, c.cancelled, c.failureText}), c.explanation);
}

// With retried set, " (asked twice)" closes the sentence, as in the 429 and timeout rows. With
// cancelled set, the sentence speaks of the cancel alone: that row's hop holds a 301, yet neither
// the status nor the address appears. NotChecked has three wordings here: cancelled, redirected to
// another scheme, and no hops at all.
INSTANTIATE_TEST_SUITE_P(
    States, Explanations,
    ::testing::Values(
        ExplanationCase{"ok",
                        LinkState::Ok,
                        {{page, TransferFailure::None, 200, {}}},
                        false,
                        false,
                        {},
                        "200: the page is there"},
        ExplanationCase{
            "moved_names_the_first_status_and_the_final_address",
            LinkState::Moved,
            {{page, TransferFailure::None, 301, moved}, {moved, TransferFailure::None, 200, {}}},
            false,
            false,
            {},
            "301 to https://h.test/new: moved for good, the link can take the new "
            "address"},
        ExplanationCase{"dead",
                        LinkState::Dead,
                        {{page, TransferFailure::None, 410, {}}},
                        false,
                        false,
                        {},
                        "410: the server has no page at this address"},
        ExplanationCase{"blocked_twice",
                        LinkState::Blocked,
                        {{page, TransferFailure::None, 429, {}}},
                        true,
                        false,
                        {},
                        "429: the server is up but refuses a program; a browser may get the page "
                        "(asked twice)"},
        ExplanationCase{"timeout_with_libcurls_words",
                        LinkState::Timeout,
                        {{page, TransferFailure::Timeout, 0, {}}},
                        true,
                        false,
                        "Operation timed out after 1000 milliseconds",
                        "timed out: Operation timed out after 1000 milliseconds (asked twice)"},
        ExplanationCase{"loop_names_the_repeat",
                        LinkState::Loop,
                        {{page, TransferFailure::None, 302, page}},
                        false,
                        false,
                        {},
                        "302 back to http://h.test/page, already in the chain: the redirects "
                        "loop"},
        ExplanationCase{"another_scheme_names_the_target",
                        LinkState::NotChecked,
                        {{page, TransferFailure::None, 302, "ftp://h.test/f"}},
                        false,
                        false,
                        {},
                        "302 to ftp://h.test/f, not an http or https address: not followed"},
        ExplanationCase{"cancelled_whatever_came_before",
                        LinkState::NotChecked,
                        {{page, TransferFailure::None, 301, moved}},
                        false,
                        true,
                        {},
                        "not checked: the check was cancelled"},
        ExplanationCase{"not_asked",
                        LinkState::NotChecked,
                        {},
                        false,
                        false,
                        {},
                        "not checked: not an http or https address"}),
    links::testing::CaseName());

}  // namespace
}  // namespace check
