#include "html/anchor_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/links/case_name.h"

namespace html {
namespace {

using namespace std::string_literals;
using Anchors = std::vector<std::string>;

// "OFFSET HREF|TEXT|TITLE|ALT|BASE" per anchor, the file read in blocks of at most block bytes.
Anchors Parse(const std::string& bytes, const ParseOptions& options, std::size_t block) {
  Anchors anchors;
  std::size_t at = 0;
  AnchorParser::Parse(
      [&](char* buffer, std::size_t size) {
        const std::size_t n = std::min({size, block, bytes.size() - at});
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return n;
      },
      [&](const ParsedAnchor& a) {
        anchors.push_back(std::to_string(a.offset) + " " + a.href + "|" + a.text + "|" + a.title +
                          "|" + a.imageAlt + "|" + std::string(a.base));
      },
      options);
  return anchors;
}

// The bytes and the expected lines are std::string because several pages contain NUL bytes. Those
// literals need the s suffix, as a plain literal would end at its first NUL.
struct ParseCase {
  const char* name;
  std::string bytes;
  PageEncoding encoding;
  Anchors anchors;
};

class Parses : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parses, FindEveryAnchorAtItsBytes) {
  ParseOptions options;
  options.encoding = GetParam().encoding;
  options.textBytes = TextBytes::Windows1252;
  EXPECT_EQ(Parse(GetParam().bytes, options, 1 << 20), GetParam().anchors);
  EXPECT_EQ(Parse(GetParam().bytes, options, 1), GetParam().anchors) << "read byte by byte";
}

const ParseCase Cases[] = {
    // The parser on its own gives up at the first NUL and finds neither anchor.
    {"NulInAnAttributeLosesNothing",
     "<p title=\"\0\">x</p>\r\n<a href=\"/c\">c</a>\r\n<a href=\"/a\0b\">x\0y</a>"s,
     PageEncoding::Latin1,
     {"20 /c|c|||",
      "40 /a\x01"
      "b|xy|||"}},
    {"TitleAltAndBase",
     "<base href=\"http://b.example/\"><base href=\"http://second.example/\">"
     "<a href=x title=\" T \"><img alt=\"one\"> <img alt=two></a>",
     PageEncoding::Latin1,
     {"67 x||T|one two|http://b.example/"}},
    {"Utf8",
     "<a href=\"/\xC3\xA9\">\xE2\x82\xAC</a> <a href=/y>y</a>",
     PageEncoding::Utf8,
     {"0 /\xE9|\x80|||", "22 /y|y|||"}},
    {"Utf16Le",
     "\xFF\xFE<\0p\0>\0\xAC\x20<\0/\0p\0>\0<\0a\0 \0h\0r\0e\0f\0=\0x\0>\0\x3D\xD8\x00\xDE<\0/\0a\0>\0"s,
     PageEncoding::Utf16Le,
     {"18 x|?|||"}},
    // Bytes of no UTF-8 character count as the one U+FFFD each run gives, also where a block
    // ends inside them and where the file does.
    {"Utf8BrokenSequences",
     "<p>\xE2\x82x\xFF</p><a href=y>\xF0\x9F\x98</a>\xE2\x82",
     PageEncoding::Utf8,
     {"11 y|?|||"}},
    {"Utf16BeWithALoneSurrogate",
     "\xFE\xFF\xD8\x00\0<\0a\0 \0h\0r\0e\0f\0=\0x\0>\0\0\0z\0<\0/\0a\0>"s,
     PageEncoding::Utf16Be,
     {"4 x|z|||"}},
    // A comment that never ends takes the rest of the page, as in a browser, however the
    // blocks fall: the parser must see "<!--" whole.
    {"UnclosedCommentAtTheStartHidesTheRest",
     "<!--\xFE\0\x01#<a href=\"http://a.example/\">A</a>\r\n\xFF\xFF\x0E<div><span><b>"s,
     PageEncoding::Latin1,
     {}},
    {"UnclosedCommentAfterAnAnchorHidesTheRest",
     "<a href=/x>x</a><!--<a href=/y>y</a>",
     PageEncoding::Latin1,
     {"0 /x|x|||"}},
};

INSTANTIATE_TEST_SUITE_P(Pages, Parses, ::testing::ValuesIn(Cases), links::testing::CaseName{});

TEST(AnchorParser, TextIsCutAtTheLengthAsked) {
  ParseOptions options;
  options.textBytes = TextBytes::Latin1;
  options.maxTextLength = 5;
  EXPECT_EQ(Parse("<a href=h>abc  defgh</a>", options, 100), (Anchors{"0 h|abc d|||"}));
  options.maxTextLength = 4;
  EXPECT_EQ(Parse("<a href=h>abc  defgh</a>", options, 100), (Anchors{"0 h|abc|||"}));
}

// The default reading, ISO-8859-1 bytes: "OFFSET|TAG|HREF|TEXT" of every anchor the parser lists in
// bytes, handed to it in blocks of the given size.
std::vector<std::string> AnchorsOf(const std::string& bytes, std::size_t block = 7,
                                   const ParseOptions& options = {}) {
  std::size_t at = 0;
  const auto read = [&](char* buffer, std::size_t size) {
    const std::size_t n = std::min({size, block, bytes.size() - at});
    std::memcpy(buffer, bytes.data() + at, n);
    at += n;
    return n;
  };
  std::vector<std::string> anchors;
  AnchorParser::Parse(
      read,
      [&](const ParsedAnchor& a) {
        anchors.push_back(std::to_string(a.offset) + "|" + a.tag + "|" + a.href + "|" + a.text);
      },
      options);
  return anchors;
}

struct Latin1Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> anchors;
};

class Latin1Pages : public ::testing::TestWithParam<Latin1Case> {};

TEST_P(Latin1Pages, ListEveryAnchorWithItsBytesHrefAndText) {
  EXPECT_EQ(AnchorsOf(GetParam().bytes), GetParam().anchors);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, Latin1Pages,
    ::testing::Values(
        Latin1Case{"plain",
                   "<a href=\"http://a.example/\">Alpha</a>",
                   {"0|<a href=\"http://a.example/\"|http://a.example/|Alpha"}},
        // Offsets count the file's bytes, whatever the parser makes of those above 0x7F.
        Latin1Case{"offsets_are_bytes_of_the_file",
                   "<p>Caf\xE9 \xC3\xA4 \xFF</p>\r\n<a href=\"x\">M\xE9</a>",
                   {"18|<a href=\"x\"|x|M\xE9"}},
        Latin1Case{"character_references_decoded_in_href_and_text",
                   "<a href=\"http://e.example/?a=1&amp;b=2\">Caf&eacute; &#x263A; &lt;</a>",
                   {"0|<a href=\"http://e.example/?a=1&amp;b=2\"|http://e.example/?a=1&b=2|"
                    "Caf\xE9 ? <"}},
        Latin1Case{"white_space_collapsed_and_trimmed_tags_dropped",
                   "<a href=x>\r\n  two\t<b>bold</b>\r\n  lines  </a>",
                   {"0|<a href=x|x|two bold lines"}},
        Latin1Case{"any_case_and_quoting",
                   "<A HREF='http://u'>U</A> <a  href = v >V</a>",
                   {"0|<A HREF='http://u'|http://u|U", "25|<a  href = v |v|V"}},
        Latin1Case{"only_anchors_with_an_href",
                   "<a name=top>T</a><a href=\"\">E</a><b href=x>B</b>",
                   {"17|<a href=\"\"||E"}},
        Latin1Case{"an_anchor_ends_the_one_before",
                   "<a href=1>one<a href=2>two",
                   {"0|<a href=1|1|one", "13|<a href=2|2|two"}},
        Latin1Case{"none_in_comments_or_scripts",
                   "<!-- <a href=c>c</a> --><script>'<a href=s>s</a>'</script><a href=k>k</a>",
                   {"58|<a href=k|k|k"}},
        Latin1Case{"none_in_a_title_or_a_textarea",
                   "<title><a href=t>t</a></title><textarea><a href=u>u</a></textarea>"
                   "<a href=k>k</a>",
                   {"66|<a href=k|k|k"}},
        Latin1Case{"no_text_of_scripts_or_styles",
                   "<a href=s>a<script>b</script>c<style>d</style>e</a>",
                   {"0|<a href=s|s|ace"}}),
    links::testing::CaseName());

TEST(AnchorParser, CutsTheTextAtItsLimit) {
  const auto anchors = AnchorsOf("<a href=x>" + std::string(300, 't') + "</a>");
  ASSERT_EQ(anchors.size(), 1u);
  EXPECT_EQ(anchors[0], "0|<a href=x|x|" + std::string(MaxAnchorTextLength, 't'));
}

TEST(AnchorParser, GivesNoTextWhereNoneIsWanted) {
  const std::string page = "<a href=\"http://a\">Alpha</a><a href=\"http://b\">Beta</a>";
  ParseOptions onlyB;
  onlyB.textWanted = [](const ParsedAnchor& a) { return a.href == "http://b"; };
  EXPECT_EQ(AnchorsOf(page, 5, onlyB),
            (std::vector<std::string>{"0|<a href=\"http://a\"|http://a|",
                                      "28|<a href=\"http://b\"|http://b|Beta"}));
}

// An unknown entity makes libxml2 hand over its "&" and its name one after the other; text
// that stops being wanted after the first must not leave the parser a null callback.
TEST(AnchorParser, TextUnwantedInsideAnUnknownEntityReadsOn) {
  const std::string page = "<A HREF=\"http://b\">&b</A> <a href=\"http://c\">c&d;</a>";
  ParseOptions none;
  none.textWanted = [](const ParsedAnchor&) { return false; };
  EXPECT_EQ(AnchorsOf(page, 4096, none),
            (std::vector<std::string>{"0|<A HREF=\"http://b\"|http://b|",
                                      "26|<a href=\"http://c\"|http://c|"}));
}

// The parser lets go of the input it has passed and of its records of elements as it goes; an
// anchor far into a page of tags without text still starts at its own "<", also where a "<a"
// in its attributes would mislead a search back from the tag's end, and whether the anchor
// before it was closed or closed by the next one.
TEST(AnchorParser, AnchorsFarIntoThePageStartAtTheirBytes) {
  std::string page;
  std::vector<std::string> expected;
  for (int i = 0; i < 24; ++i) {
    for (int n = 0; n < 30'000; ++n) page += "<br>";
    const std::string tag = "<a title=\"<a b\" href=\"http://h" + std::to_string(i) + ".example/\"";
    expected.push_back(std::to_string(page.size()) + "|" + tag + "|http://h" + std::to_string(i) +
                       ".example/|x");
    page += tag + ">x" + (i % 2 ? "</a>" : "");
  }
  EXPECT_EQ(AnchorsOf(page, 4096), expected);
  EXPECT_EQ(AnchorsOf(page, 61), expected) << "in uneven blocks";
}

}  // namespace
}  // namespace html
