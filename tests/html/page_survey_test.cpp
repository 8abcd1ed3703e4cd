/*
 * Checks what a survey concludes from a page's bytes: its encoding, the kind of bytes its text
 * has, and its line count. Every page in the table goes through two surveyors, one fed whole and
 * one bytewise. State builds up over the Feed calls, and Finish gives the answer.
 */
#include "html/page_survey.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/links/case_name.h"

namespace html {
namespace {

using namespace std::string_literals;

struct SurveyCase {
  const char* name;
  std::string bytes;
  PageEncoding encoding;
  // Differs from encoding: the UTF-16 pages expect Utf8 here.
  TextBytes text;
  // A line end at the very end opens no further line, so "a\nb\n" is 2, yet an empty page is 1.
  std::int64_t lines;
};

class Surveys : public ::testing::TestWithParam<SurveyCase> {};

// Fed whole, and fed one byte at a time so that every sequence and line end is cut.
TEST_P(Surveys, SeeEncodingAndLines) {
  const auto& page = GetParam();
  PageSurveyor whole;
  whole.Feed(page.bytes);
  PageSurveyor bytewise;
  for (const char c : page.bytes) bytewise.Feed({&c, 1});
  for (PageSurveyor* surveyor : {&whole, &bytewise}) {
    const auto survey = surveyor->Finish();
    EXPECT_EQ(survey.encoding, page.encoding);
    EXPECT_EQ(survey.textBytes, page.text);
    EXPECT_EQ(survey.lines, page.lines);
  }
}

// A \r\n ends one line but \n\r ends two: in MixedLineEnds the lines are a, b, c, d, an empty one
// and e, which makes 6.
const SurveyCase Cases[] = {
    {"Empty", "", PageEncoding::Utf8, TextBytes::Utf8, 1},
    {"AsciiIsUtf8", "a\nb\n", PageEncoding::Utf8, TextBytes::Utf8, 2},
    {"ValidUtf8", "\xC3\xA9\r\n\xF0\x9F\x98\x80\rx", PageEncoding::Utf8, TextBytes::Utf8, 3},
    {"Utf8Mark", "\xEF\xBB\xBF\xFF", PageEncoding::Utf8, TextBytes::Utf8, 1},
    {"MetaCharset", "<META Charset = 'utf8'>\xFF\n\n", PageEncoding::Utf8, TextBytes::Utf8, 2},
    {"MetaContentType",
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\xE9",
     PageEncoding::Utf8, TextBytes::Utf8, 1},
    {"OtherCharsetDeclared", "<meta charset=\"iso-8859-1\">\xE9", PageEncoding::Latin1,
     TextBytes::Windows1252, 1},
    {"InvalidUtf8IsWindows1252", "a\xE9z\r\n\r\n", PageEncoding::Latin1, TextBytes::Windows1252, 2},
    {"CutSequenceAtTheEnd", "abc\xE2\x82", PageEncoding::Latin1, TextBytes::Windows1252, 1},
    {"Overlong", "\xC0\xAF", PageEncoding::Latin1, TextBytes::Windows1252, 1},
    {"Surrogate", "\xED\xA0\x80", PageEncoding::Latin1, TextBytes::Windows1252, 1},
    {"Utf16Le",
     "\xFF\xFE"
     "a\0\r\0\n\0b\0\n\0\r\0"s,
     PageEncoding::Utf16Le, TextBytes::Utf8, 3},
    {"Utf16Be", "\xFE\xFF\0a\0\r\0b"s, PageEncoding::Utf16Be, TextBytes::Utf8, 2},
    {"MixedLineEnds", "a\r\nb\nc\rd\n\re", PageEncoding::Utf8, TextBytes::Utf8, 6},
};

INSTANTIATE_TEST_SUITE_P(Pages, Surveys, ::testing::ValuesIn(Cases), links::testing::CaseName{});

TEST(PageSurvey, MetaCharsetCountsOnlyNearTheStart) {
  PageSurveyor surveyor;
  // A lone E9 is not valid UTF-8, so the answer is Latin1 unless the declaration is heeded, and
  // 2000 blanks put that too far in.
  surveyor.Feed(std::string(2000, ' ') + "<meta charset=utf-8>\xE9");
  EXPECT_EQ(surveyor.Finish().encoding, PageEncoding::Latin1);
}

}  // namespace
}  // namespace html
