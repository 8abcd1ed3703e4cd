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
Anchors parse(const std::string& bytes, const ParseOptions& options, std::size_t block) {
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
  EXPECT_EQ(parse(GetParam().bytes, options, 1 << 20), GetParam().anchors);
  EXPECT_EQ(parse(GetParam().bytes, options, 1), GetParam().anchors) << "read byte by byte";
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
    {"Utf16BeWithALoneSurrogate",
     "\xFE\xFF\xD8\x00\0<\0a\0 \0h\0r\0e\0f\0=\0x\0>\0\0\0z\0<\0/\0a\0>"s,
     PageEncoding::Utf16Be,
     {"4 x|z|||"}},
};

INSTANTIATE_TEST_SUITE_P(Pages, Parses, ::testing::ValuesIn(Cases), links::testing::CaseName{});

TEST(AnchorParser, TextIsCutAtTheLengthAsked) {
  ParseOptions options;
  options.textBytes = TextBytes::Latin1;
  options.maxTextLength = 5;
  EXPECT_EQ(parse("<a href=h>abc  defgh</a>", options, 100), (Anchors{"0 h|abc d|||"}));
  options.maxTextLength = 4;
  EXPECT_EQ(parse("<a href=h>abc  defgh</a>", options, 100), (Anchors{"0 h|abc|||"}));
}

}  // namespace
}  // namespace html
