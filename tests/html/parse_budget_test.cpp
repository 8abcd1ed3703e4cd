// Pages on which libxml2 itself would spend memory or time far beyond the file's size stop
// early, say where and why, and keep every anchor before that point; pages that are merely
// large (a long text, deep but sane nesting) are read to their end. The pages are generated as
// the parser pulls them, so none is held in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "html/anchor_parser.h"
#include "tests/links/case_name.h"

namespace html {
namespace {

constexpr std::uint64_t MiB = 1 << 20;
const std::string AnchorA = "<a href=\"http://a.example/\">A</a>";
const std::string AnchorB = "<a href=\"http://b.example/\">B</a>";

// head, then unit repeated, then tail, handed out in the parser's blocks.
struct Page {
  std::string head;
  std::string unit;
  std::uint64_t repeat = 0;
  std::string tail;
};

class PageReader {
 public:
  explicit PageReader(const Page& page) : m_page(page) {}

  std::size_t operator()(char* buffer, std::size_t size) {
    std::size_t n = 0;
    while (n < size && Refill()) {
      const std::size_t take = std::min(size - n, m_piece.size() - m_at);
      std::memcpy(buffer + n, m_piece.data() + m_at, take);
      n += take;
      m_at += take;
    }
    return n;
  }

 private:
  // Makes m_piece hold bytes not yet handed out; false at the page's end.
  bool Refill() {
    if (m_at < m_piece.size()) return true;
    m_at = 0;
    if (m_stage == 0) {
      m_piece = m_page.head;
      ++m_stage;
    } else if (m_stage == 1 && m_done < m_page.repeat) {
      // Many units at once, so that a page of millions of them is handed out quickly.
      const std::uint64_t units = std::min<std::uint64_t>(m_page.repeat - m_done, 4096);
      m_piece.clear();
      for (std::uint64_t i = 0; i < units; ++i) m_piece += m_page.unit;
      m_done += units;
    } else if (m_stage <= 1) {
      m_piece = m_page.tail;
      m_stage = 2;
    } else {
      m_piece.clear();
      return false;
    }
    return !m_piece.empty() || Refill();
  }

  const Page& m_page;
  std::string m_piece;
  std::size_t m_at = 0;
  int m_stage = 0;
  std::uint64_t m_done = 0;
};

struct Outcome {
  std::vector<std::string> hrefs;
  std::optional<ParseStop> stop;
};

Outcome Parse(const Page& page, std::int64_t maxParserBytes = MaxParserBytes) {
  Outcome outcome;
  PageReader reader(page);
  ParseOptions options;
  options.maxParserBytes = maxParserBytes;
  outcome.stop = AnchorParser::Parse(
      [&](char* buffer, std::size_t size) { return reader(buffer, size); },
      [&](const ParsedAnchor& anchor) { outcome.hrefs.push_back(anchor.href); }, options);
  return outcome;
}

struct BudgetCase {
  const char* name;
  Page page;
  std::vector<std::string> hrefs;
  std::optional<ParseStop::Cause> cause;   // none: read to the end
  std::uint64_t stopFrom = 0, stopTo = 0;  // where the stop's offset may lie
  std::int64_t maxParserBytes = MaxParserBytes;
};

const BudgetCase BudgetCases[] = {
    {"unclosed_comment",
     {AnchorA + "<!--", "x", 20 * MiB, AnchorB},
     {"http://a.example/"},
     ParseStop::Cause::LongToken,
     AnchorA.size() - 4,
     AnchorA.size()},
    {"attribute_value_without_end",
     {AnchorA + "<img src=\"", "x", 20 * MiB, AnchorB},
     {"http://a.example/"},
     ParseStop::Cause::LongToken,
     AnchorA.size() - 4,
     AnchorA.size()},
    {"deep_nesting",
     {AnchorA, "<div>", 5000, AnchorB},
     {"http://a.example/"},
     ParseStop::Cause::DeepNesting,
     AnchorA.size() + 5 * (MaxOpenElements - 3),
     AnchorA.size() + 5 * MaxOpenElements},
    {"deep_bold",
     {AnchorA, "<b>", 5000, AnchorB},
     {"http://a.example/"},
     ParseStop::Cause::DeepNesting,
     AnchorA.size() + 3 * (MaxOpenElements - 3),
     AnchorA.size() + 3 * MaxOpenElements},
    // A folder inside the folder before it: each goes one deeper, in a browser as well.
    {"folders_nested_deep",
     {AnchorA, "<DL><p><DT><H3>f</H3>", 5000, AnchorB},
     {"http://a.example/"},
     ParseStop::Cause::DeepNesting,
     AnchorA.size(),
     AnchorA.size() + 21 * MaxOpenElements},
    // libxml2 checks each attribute against all before it: 10^5 of them take it seconds.
    {"one_tag_of_many_attributes",
     {AnchorA + "<a href=\"http://c.example/\"", " a=1", 0, ">C</a>" + AnchorB},
     {"http://a.example/"},
     ParseStop::Cause::SlowParse,
     AnchorA.size() - 4,
     AnchorA.size()},
    // What libxml2 holds has a bound of its own, below the shapes' bounds where it is lower.
    {"comment_past_the_memory_bound",
     {AnchorA + "<!--", "x", 8 * MiB, AnchorB},
     {"http://a.example/"},
     ParseStop::Cause::LargeMemory,
     AnchorA.size() - 4,
     AnchorA.size(),
     4 * MiB},
    {"long_text_inside_an_anchor",
     {"<a href=\"http://a.example/\">", "text ", 5 * MiB, "</a>" + AnchorB},
     {"http://a.example/", "http://b.example/"},
     std::nullopt},
    {"nesting_short_of_the_limit",
     {AnchorA, "<div>", MaxOpenElements - 10, AnchorB},
     {"http://a.example/", "http://b.example/"},
     std::nullopt},
};

void PrintTo(const BudgetCase& c, std::ostream* out) { *out << c.name; }

class ParseBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(ParseBudgetTest, StopsOnlyWhereTheParserWouldOverspend) {
  BudgetCase c = GetParam();
  if (c.cause == ParseStop::Cause::SlowParse) {
    // Distinct names, as libxml2 compares them: " a0=1 a1=1 ...".
    c.page.unit.clear();
    for (int i = 0; i < 400'000; ++i) c.page.head += " a" + std::to_string(i) + "=1";
  }
  const Outcome outcome = Parse(c.page, c.maxParserBytes);
  EXPECT_EQ(outcome.hrefs, c.hrefs);
  ASSERT_EQ(outcome.stop.has_value(), c.cause.has_value())
      << (outcome.stop ? StopText(*outcome.stop) : "read to the end");
  if (!c.cause) return;
  EXPECT_EQ(static_cast<int>(outcome.stop->cause), static_cast<int>(*c.cause))
      << StopText(*outcome.stop);
  EXPECT_GE(outcome.stop->offset, c.stopFrom) << StopText(*outcome.stop);
  EXPECT_LE(outcome.stop->offset, c.stopTo) << StopText(*outcome.stop);
}

INSTANTIATE_TEST_SUITE_P(Pages, ParseBudgetTest, ::testing::ValuesIn(BudgetCases),
                         links::testing::CaseName{});

// Pages of many small things that libxml2 once kept whole (its input, when no text comes
// between the tags) or kept a record of for every element it closed by itself: each is read to
// its end holding a few MiB, where before it held several times that.
struct SmallThingsCase {
  const char* name;
  Page page;
  std::size_t anchors;
};

const SmallThingsCase SmallThingsCases[] = {
    {"anchors_never_closed", {"", "<a href=\"http://x.example/\">x", 200'000, ""}, 200'000},
    {"items_never_closed", {"<ul>", "<li>item", 800'000, "</ul>"}, 0},
    {"tags_alone", {AnchorA, "<br>", 1'500'000, AnchorB}, 2},
    {"references_alone", {AnchorA + "<p>", "&amp;", 1'200'000, AnchorB}, 2},
    {"bookmarks_with_descriptions",
     {"<DL><p>\n", "<DT><A HREF=\"http://x.example/\">x</A>\n<DD>about x\n", 120'000, "</DL>"},
     120'000},
    // Each <DT> ends the one before it, and each <DD> the one before it, as in a browser.
    {"bookmarks_in_one_folder",
     {"<DL><p>\n", "    <DT><A HREF=\"http://x.example/\">x</A>\n", 200'000, "</DL><p>\n"},
     200'000},
    {"terms_never_closed", {"<dl>", "<dt>term", 800'000, "</dl>"}, 0},
    {"descriptions_never_closed", {"<dl>", "<dd>about", 800'000, "</dl>"}, 0},
};

void PrintTo(const SmallThingsCase& c, std::ostream* out) { *out << c.name; }

class SmallThingsTest : public ::testing::TestWithParam<SmallThingsCase> {};

TEST_P(SmallThingsTest, AreReadToTheEndWithinAFewMiB) {
  const SmallThingsCase& c = GetParam();
  const Outcome outcome = Parse(c.page, 3 * MiB);
  EXPECT_FALSE(outcome.stop.has_value()) << StopText(*outcome.stop);
  EXPECT_EQ(outcome.hrefs.size(), c.anchors);
}

INSTANTIATE_TEST_SUITE_P(Pages, SmallThingsTest, ::testing::ValuesIn(SmallThingsCases),
                         links::testing::CaseName{});

TEST(ParseBudgetTest, SaysWhatStoppedTheParseAndWhere) {
  EXPECT_EQ(StopText({ParseStop::Cause::LongToken, 4}),
            "a comment, tag or text of more than 16 MiB at byte 4");
  EXPECT_EQ(StopText({ParseStop::Cause::DeepNesting, 20480}),
            "more than 4096 elements open at once at byte 20480");
  EXPECT_EQ(StopText({ParseStop::Cause::SlowParse, 0}),
            "the HTML parser's time outgrew the file at byte 0");
  EXPECT_EQ(StopText({ParseStop::Cause::LargeMemory, 33}),
            "more than 64 MiB held by the HTML parser at byte 33");
}

}  // namespace
}  // namespace html
