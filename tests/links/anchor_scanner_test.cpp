/*
 * Runs lines of HTML through an AnchorScanner and checks the link list it fills and the count it
 * keeps. The scanner remembers an anchor whose title is still open, so the lines must reach one
 * scanner in page order. Such an anchor is entered in the list at once, and its entry is replaced
 * when a later line brings more of the title. Addresses are shortened by TrimURL on the way in,
 * which lets several spellings of a start page fall together as one link.
 */
#include "links/anchor_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/stored_link_list.h"
#include "tests/links/case_name.h"
#include "tests/links/list_contents.h"

namespace links {
namespace {

using testing::Entries;

struct ScanCase {
  const char* name;
  // Split where the page's lines end, since a title cut there goes on in the next element.
  std::vector<std::string> lines;
  // Title, the byte B0, a blank, then the trimmed address. They are expected in order of title,
  // not of scanning: "Four" comes before "One" though its line is last.
  std::vector<std::string> entries;
  // Counts links added, not anchors seen: the four spellings of one start page give 1.
  int found;
};

class ScanRules : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanRules, CollectsTheLinks) {
  MemoryLinkList list;
  AnchorScanner scanner(list);
  for (const auto& line : GetParam().lines) scanner.ScanLine(line);
  EXPECT_EQ(Entries(list), GetParam().entries);
  EXPECT_EQ(scanner.FoundCount(), GetParam().found);
}

// Divides title from address in an entry. The blank also ends the hex escape, which would
// otherwise take in any hex digits after it.
const std::string S = "\xB0 ";

INSTANTIATE_TEST_SUITE_P(
    Lines, ScanRules,
    ::testing::Values(
        ScanCase{"lower_case_anchor",
                 {"<li><a href=\"http://a.example/x\">Alpha</a></li>"},
                 {"Alpha" + S + "http://a.example/x"},
                 1},
        ScanCase{
            "all_four_openings",
            {"<a href=\"http://one.example\">One</a>", "<A HREF=\"http://two.example\">Two</A>",
             "<a href=\"HTTP://three.example\">Three</a>",
             "<A HREF=\"HTTP://four.example\">Four</a>"},
            {"Four" + S + "HTTP://four.example", "One" + S + "http://one.example",
             "Three" + S + "HTTP://three.example", "Two" + S + "http://two.example"},
            4},
        ScanCase{
            "not_taken",
            {"<a href='http://single.example'>S</a>", "<a href = \"http://blank.example\">B</a>",
             "<a class=\"x\" href=\"http://attr.example\">A</a>",
             "<A href=\"http://mixed.example\">M</a>", "<a href=\"Http://scheme.example\">H</a>",
             "<a href=\"https://tls.example\">T</a>", "<a href=\"/relative\">R</a>"},
            {},
            0},
        ScanCase{
            "earlier_opening_wins_over_earlier_position",
            {"<A HREF=\"http://upper.example\">U</A> <a href=\"http://lower.example\">Lower</a>"},
            {"Lower" + S + "http://lower.example"},
            1},
        ScanCase{"first_of_two_lower_case_anchors",
                 {"<a href=\"http://first.example\">First</a><a "
                  "href=\"http://second.example\">Second</a>"},
                 {"First" + S + "http://first.example"},
                 1},
        ScanCase{"start_page_spellings_are_one_link",
                 {"<a href=\"http://home.example/\">Home</a>",
                  "<a href=\"http://home.example/index.html\">Home</a>",
                  "<a href=\"http://home.example/index.htm\">Home</a>",
                  "<a href=\"http://HOME.example\">HOME</a>"},
                 {"Home" + S + "http://home.example"},
                 1},
        ScanCase{"index_without_slash_kept",
                 {"<a href=\"http://a.example/xindex.html\">Page</a>"},
                 {"Page" + S + "http://a.example/xindex.html"},
                 1},
        ScanCase{"url_length_limit",
                 {"<a href=\"http://\">Empty</a>", "<a href=\"http://ab\">Nine</a>",
                  "<a href=\"http://abc\">Ten</a>"},
                 {"Ten" + S + "http://abc"},
                 1},
        ScanCase{"no_closing_quote_gives_empty_url",
                 {"<a href=\"http://never.example>Never</a>"},
                 {},
                 0},
        ScanCase{"attributes_after_the_address",
                 {"<a href=\"http://t.example\" target=\"_blank\" name=\"n\">Targeted</a>"},
                 {"Targeted" + S + "http://t.example"},
                 1},
        ScanCase{
            "short_titles_are_unknown",
            {"<a href=\"http://ab.example\">ab</a>", "<a href=\"http://c.example\"></a>"},
            {"Unknown Title" + S + "http://ab.example", "Unknown Title" + S + "http://c.example"},
            2},
        ScanCase{"image_title_kept",
                 {"<a href=\"http://img.example\"><img src=\"x.gif\"></a>"},
                 {"<img src=\"x.gif\">" + S + "http://img.example"},
                 1},
        ScanCase{"one_leading_blank_removed",
                 {"<a href=\"http://b.example\">  Two blanks</a>"},
                 {" Two blanks" + S + "http://b.example"},
                 1},
        ScanCase{"leading_quote_removed_after_blank",
                 {"<a href=\"http://q.example\"> \"Quoted</a>"},
                 {"Quoted" + S + "http://q.example"},
                 1},
        ScanCase{"title_on_the_next_line",
                 {"<a href=\"http://next.example\">", "Next line title</a>"},
                 {"Next line title" + S + "http://next.example"},
                 1},
        ScanCase{"title_broken_after_a_word",
                 {"<a href=\"http://w.example\">First part", "   second part</A> rest"},
                 {"First part   second part" + S + "http://w.example"},
                 1},
        ScanCase{
            "never_closed_title",
            {"<a href=\"http://open.example\">" + std::string(120, 'a'), std::string(130, 'b')},
            {std::string(99, 'a') + std::string(100, 'b') + S + "http://open.example"},
            1},
        ScanCase{"closing_tag_with_blank_does_not_close",
                 {"<a href=\"http://blank.example\">Title</a >", "More</a>"},
                 {"Title</a >More" + S + "http://blank.example"},
                 1},
        ScanCase{
            "continuation_line_with_its_own_anchor",
            {"<a href=\"http://p.example\">Pend", "ing</a><a href=\"http://q.example\">Queue</a>"},
            {"Pending" + S + "http://p.example", "Queue" + S + "http://q.example"},
            2}),
    testing::CaseName());

TEST(AnchorScanner, ContinuationReplacesOnlyTheEntryOfItsAnchor) {
  MemoryLinkList list;
  // Has the placeholder title but another address, so a replacement that went by title alone would
  // hit the wrong entry.
  list.AddEntry("Unknown Title\xB0 http://other.example");
  AnchorScanner scanner(list);
  scanner.ScanLine("<a href=\"http://x.example\">");
  // The anchor must be listed before its title arrives, or the next line would test an addition
  // and not a replacement.
  ASSERT_EQ(list.EntryCount(), 2);
  scanner.ScanLine("Real title</a>");
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"Real title\xB0 http://x.example",
                                                     "Unknown Title\xB0 http://other.example"}));
  // Replacing the entry does not count the link a second time.
  EXPECT_EQ(scanner.FoundCount(), 1);
}

TEST(AnchorScanner, KnownLinkIsNeitherAddedNorCounted) {
  MemoryLinkList list;
  list.AddEntry("Alpha\xB0 http://a.example");
  AnchorScanner scanner(list);
  // Differs from the stored entry in case and by the last slash; the slash is trimmed and case is
  // ignored in both title and address.
  scanner.ScanLine("<a href=\"HTTP://A.EXAMPLE/\">ALPHA</a>");
  EXPECT_EQ(list.EntryCount(), 1);
  EXPECT_EQ(scanner.FoundCount(), 0);
}

// The order is "/", then "/index.html", then "/index.htm", each tried once. So "/index.html/"
// loses its slash and then the page name, and "/index.htm/index.html" loses both names.
TEST(TrimURL, RemovesEachSuffixOnceInOrder) {
  EXPECT_EQ(TrimURL("http://a.example/index.html/"), "http://a.example");
  EXPECT_EQ(TrimURL("http://a.example/index.htm/index.html"), "http://a.example");
  EXPECT_EQ(TrimURL("http://a.example//"), "http://a.example/");
  // Only one "/index.html" goes, as its turn does not come again.
  EXPECT_EQ(TrimURL("http://a.example/index.html/index.html"), "http://a.example/index.html");
  EXPECT_EQ(TrimURL("http://"), "http:/");
}

}  // namespace
}  // namespace links
