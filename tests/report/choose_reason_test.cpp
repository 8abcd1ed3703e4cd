#include "report/choose_reason.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/links/case_name.h"

namespace report {
namespace {

using links::StepOutcome;

// A listed anchor that every test up to the scan's own passes: read, http://, an opening,
// taken by its line's step, its entry added and kept.
AnchorFacts Taken() {
  AnchorFacts facts;
  facts.read = true;
  facts.http = true;
  facts.opening = true;
  facts.step = LineStep::Here;
  return facts;
}

struct PrecedenceCase {
  const char* name;
  AnchorFacts facts;
  std::optional<Reason> reason;
};

class Precedence : public ::testing::TestWithParam<PrecedenceCase> {};

TEST_P(Precedence, TheFirstReasonThatAppliesWins) {
  EXPECT_EQ(ChooseReason(GetParam().facts), GetParam().reason);
}

// Each case breaks one test, and every later one as well, so that the earlier one must win.
PrecedenceCase With(const char* name, std::optional<Reason> reason, auto change) {
  AnchorFacts facts = Taken();
  change(facts);
  return {name, facts, reason};
}

INSTANTIATE_TEST_SUITE_P(
    Facts, Precedence,
    ::testing::Values(With("taken", Reason::Taken, [](AnchorFacts&) {}),
                      With("unread_before_everything", Reason::Unread,
                           [](AnchorFacts& f) {
                             f.read = f.http = f.opening = false;
                             f.step = LineStep::None;
                             f.outcome = StepOutcome::Short;
                           }),
                      With("scheme_before_spelling", Reason::Scheme,
                           [](AnchorFacts& f) {
                             f.http = f.opening = false;
                             f.step = LineStep::Elsewhere;
                           }),
                      With("spelling_before_second", Reason::Spelling,
                           [](AnchorFacts& f) {
                             f.opening = false;
                             f.step = LineStep::Elsewhere;
                           }),
                      With("no_step_on_a_read_line_is_unread", Reason::Unread,
                           [](AnchorFacts& f) { f.step = LineStep::None; }),
                      With("second_before_short", Reason::Second,
                           [](AnchorFacts& f) {
                             f.step = LineStep::Elsewhere;
                             f.outcome = StepOutcome::Short;
                           }),
                      With("short", Reason::Short,
                           [](AnchorFacts& f) { f.outcome = StepOutcome::Short; }),
                      With("short_before_full", Reason::Short,
                           [](AnchorFacts& f) {
                             f.outcome = StepOutcome::Short;
                             f.full = true;
                           }),
                      With("full_before_duplicate", Reason::Full,
                           [](AnchorFacts& f) {
                             f.full = true;
                             f.outcome = StepOutcome::Duplicate;
                           }),
                      With("duplicate", Reason::Duplicate,
                           [](AnchorFacts& f) { f.outcome = StepOutcome::Duplicate; }),
                      With("replaced", Reason::Replaced, [](AnchorFacts& f) { f.replaced = true; }),
                      With("unlisted_and_kept_is_hidden", Reason::TakenHidden,
                           [](AnchorFacts& f) {
                             f.listed = f.read = f.http = f.opening = false;
                             f.step = LineStep::None;
                           }),
                      With("unlisted_and_short_gets_no_row", std::nullopt,
                           [](AnchorFacts& f) {
                             f.listed = false;
                             f.outcome = StepOutcome::Short;
                           }),
                      With("unlisted_and_replaced_gets_no_row", std::nullopt,
                           [](AnchorFacts& f) {
                             f.listed = false;
                             f.replaced = true;
                           })),
    links::testing::CaseName());

// A full list took nothing: the scan built the entry but never added it.
TEST(ChooseReason, TheScanTookExactlyTheReasonsFromShortOnButFull) {
  for (int r = 0; r < ReasonCount; ++r) {
    const auto reason = static_cast<Reason>(r);
    EXPECT_EQ(TakenByScan(reason), reason >= Reason::Short && reason != Reason::Full)
        << ReasonKeyword(reason);
  }
}

// Behind the anchor an HTML import ended on, nothing was told: a full list would have refused
// every address it could use, any other failure read no further.
TEST(ChooseHtmlReason, BehindTheImportsEndTheFailureDecides) {
  html::LinkAddress usable{"http://a.example", true, html::HtmlOutcome::Taken};
  html::LinkAddress relative{{}, false, html::HtmlOutcome::Relative};
  EXPECT_EQ(ChooseHtmlReason(std::nullopt, true, usable), Reason::Full);
  EXPECT_EQ(ChooseHtmlReason(std::nullopt, true, relative), Reason::Relative);
  EXPECT_EQ(ChooseHtmlReason(std::nullopt, false, usable), Reason::Unread);
  // What the import told stands, whatever the address would give now.
  EXPECT_EQ(ChooseHtmlReason(html::HtmlOutcome::Duplicate, true, usable), Reason::Duplicate);
}

}  // namespace
}  // namespace report
