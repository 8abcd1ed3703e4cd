#include "html/page_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/links/case_name.h"

namespace html {
namespace {

using namespace std::string_literals;

struct MarkCase {
  const char* name;
  std::string head;
  PageEncoding mark;
};

class ByteOrderMarks : public ::testing::TestWithParam<MarkCase> {};

// The one reading of a page's first bytes that the survey and the report both stand on.
TEST_P(ByteOrderMarks, AreReadFromTheFirstBytesAlone) {
  EXPECT_EQ(ByteOrderMarkOf(GetParam().head), GetParam().mark);
}

const MarkCase Marks[] = {
    {"Empty", "", PageEncoding::Latin1},
    {"HalfAMark", "\xFF", PageEncoding::Latin1},
    {"LittleEndian", "\xFF\xFE", PageEncoding::Utf16Le},
    {"BigEndian", "\xFE\xFF<\0"s, PageEncoding::Utf16Be},
    // FF FE 00 00 is UTF-32's mark, which the pages are never read as: UTF-16 it stays.
    {"LittleEndianBeforeNuls", "\xFF\xFE\0\0"s, PageEncoding::Utf16Le},
    {"Utf8", "\xEF\xBB\xBF<", PageEncoding::Utf8},
    {"TwoThirdsOfUtf8s", "\xEF\xBB", PageEncoding::Latin1},
    {"SameByteTwice", "\xFE\xFE", PageEncoding::Latin1},
    {"MarkNotAtTheStart", " \xFF\xFE", PageEncoding::Latin1},
};

INSTANTIATE_TEST_SUITE_P(Heads, ByteOrderMarks, ::testing::ValuesIn(Marks),
                         links::testing::CaseName{});

}  // namespace
}  // namespace html
