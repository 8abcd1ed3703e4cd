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

// "OFFSET|TAG|HREF|TEXT" of every anchor the parser lists in bytes, handed to it in blocks
// of the given size.
std::vector<std::string> anchorsOf(const std::string& bytes, std::size_t block = 7,
                                   const AnchorParser::TextWanted& textWanted = {}) {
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
      textWanted);
  return anchors;
}

struct PageCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> anchors;
};

class Pages : public ::testing::TestWithParam<PageCase> {};

TEST_P(Pages, ListEveryAnchorWithItsBytesHrefAndText) {
  EXPECT_EQ(anchorsOf(GetParam().bytes), GetParam().anchors);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, Pages,
    ::testing::Values(
        PageCase{"plain",
                 "<a href=\"http://a.example/\">Alpha</a>",
                 {"0|<a href=\"http://a.example/\"|http://a.example/|Alpha"}},
        // Offsets count the file's bytes, whatever the parser makes of those above 0x7F.
        PageCase{"offsets_are_bytes_of_the_file",
                 "<p>Caf\xE9 \xC3\xA4 \xFF</p>\r\n<a href=\"x\">M\xE9</a>",
                 {"18|<a href=\"x\"|x|M\xE9"}},
        PageCase{"character_references_decoded_in_href_and_text",
                 "<a href=\"http://e.example/?a=1&amp;b=2\">Caf&eacute; &#x263A; &lt;</a>",
                 {"0|<a href=\"http://e.example/?a=1&amp;b=2\"|http://e.example/?a=1&b=2|"
                  "Caf\xE9 ? <"}},
        PageCase{"white_space_collapsed_and_trimmed_tags_dropped",
                 "<a href=x>\r\n  two\t<b>bold</b>\r\n  lines  </a>",
                 {"0|<a href=x|x|two bold lines"}},
        PageCase{"any_case_and_quoting",
                 "<A HREF='http://u'>U</A> <a  href = v >V</a>",
                 {"0|<A HREF='http://u'|http://u|U", "25|<a  href = v |v|V"}},
        PageCase{"only_anchors_with_an_href",
                 "<a name=top>T</a><a href=\"\">E</a><b href=x>B</b>",
                 {"17|<a href=\"\"||E"}},
        PageCase{"an_anchor_ends_the_one_before",
                 "<a href=1>one<a href=2>two",
                 {"0|<a href=1|1|one", "13|<a href=2|2|two"}},
        PageCase{"none_in_comments_or_scripts",
                 "<!-- <a href=c>c</a> --><script>'<a href=s>s</a>'</script><a href=k>k</a>",
                 {"58|<a href=k|k|k"}}),
    links::testing::CaseName());

TEST(AnchorParser, CutsTheTextAtItsLimit) {
  const auto anchors = anchorsOf("<a href=x>" + std::string(300, 't') + "</a>");
  ASSERT_EQ(anchors.size(), 1u);
  EXPECT_EQ(anchors[0], "0|<a href=x|x|" + std::string(MaxAnchorTextLength, 't'));
}

TEST(AnchorParser, GivesNoTextWhereNoneIsWanted) {
  const std::string page = "<a href=\"http://a\">Alpha</a><a href=\"http://b\">Beta</a>";
  const auto onlyB = [](const ParsedAnchor& a) { return a.href == "http://b"; };
  EXPECT_EQ(anchorsOf(page, 5, onlyB),
            (std::vector<std::string>{"0|<a href=\"http://a\"|http://a|",
                                      "28|<a href=\"http://b\"|http://b|Beta"}));
}

}  // namespace
}  // namespace html
