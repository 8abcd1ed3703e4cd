/*
 * Checks how FileLines counts lines, names the kind of line ends and turns byte offsets into line
 * and column. LinesOf fills it through a links::LineReader; the tally test then passes the same
 * bytes to NoteBytes before asking for the results, while the placing test relies on the reader's
 * pass alone. A CR or CR LF ends a line, a lone LF does not, and a 0x1A ends the count.
 */
#include "report/file_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "links/import.h"
#include "links/line_reader.h"
#include "tests/links/case_name.h"
#include "tests/links/temp_dir.h"

namespace report {
namespace {

using namespace std::string_literals;

// The callback drops every line it is handed, since only what FileLines notes along the way is
// wanted. The reader is gone once this returns.
FileLines LinesOf(const std::string& path) {
  links::LineReader reader(path);
  FileLines lines;
  lines.Read(reader, 0, [](int, std::uint64_t, std::string_view) {});
  return lines;
}

struct TallyCase {
  const char* name;
  std::string bytes;
  LineEnds ends;
  // Whether a 0x1A is to be found; its position is not compared.
  bool endMark;
};

class LineTallies : public ::testing::TestWithParam<TallyCase> {};

// The count must be the line reader's own, so it is compared with links::CountLines.
TEST_P(LineTallies, SeeTheLinesAsTheReaderDoes) {
  const auto& c = GetParam();
  links::testing::TempDir dir;
  const auto path = dir.Write("t.htm", c.bytes);
  auto lines = LinesOf(path);
  // Fed a byte at a time, as a reading in blocks of any size would pass them.
  for (std::size_t i = 0; i < c.bytes.size(); ++i) lines.NoteBytes({&c.bytes[i], 1}, i);
  EXPECT_EQ(lines.LineCount(), links::CountLines(path));
  EXPECT_EQ(lines.Ends(), c.ends);
  EXPECT_EQ(lines.EndMark().has_value(), c.endMark);
}

// Line ends behind a 0x1A do not count towards the kind: end_mark_stops_the_count has a lone CR
// there and is still CrLf, not Mixed. The nul_bytes literal needs its s suffix, or the string
// would end at the first NUL and be empty.
INSTANTIATE_TEST_SUITE_P(
    Files, LineTallies,
    ::testing::Values(TallyCase{"empty", "", LineEnds::None, false},
                      TallyCase{"no_line_end", "abc", LineEnds::None, false},
                      TallyCase{"crlf", "a\r\nb\r\n", LineEnds::CrLf, false},
                      TallyCase{"crlf_last_line_open", "a\r\nb", LineEnds::CrLf, false},
                      TallyCase{"cr_alone", "a\rb\r\r", LineEnds::Cr, false},
                      TallyCase{"lf_alone", "a\nb\nc\n", LineEnds::Lf, false},
                      TallyCase{"mixed", "a\r\nb\rc", LineEnds::Mixed, false},
                      TallyCase{"lf_inside_crlf_lines", "a\nb\r\nc", LineEnds::CrLf, false},
                      TallyCase{"end_mark_stops_the_count", "a\r\n\x1A\r\nb\r\nc\r", LineEnds::CrLf,
                                true},
                      TallyCase{"end_mark_first", "\x1A\r\r\r", LineEnds::None, true},
                      TallyCase{"nul_bytes", "\0\r\n\0"s, LineEnds::CrLf, false}),
    links::testing::CaseName());

TEST(FileLines, PlacesOffsetsOnTheirLineAndColumn) {
  links::testing::TempDir dir;
  const std::string bytes = "ab\r\ncd\ref\n\ngh\r\n\x1Aij\rk";
  const auto lines = LinesOf(dir.Write("t.htm", bytes));
  // Looks a character up by its first occurrence, so each one asked for must occur only once in
  // bytes.
  const auto place = [&](char c) {
    const auto p = lines.PlaceOf(bytes.find(c));
    return std::to_string(p.line) + ":" + std::to_string(p.column);
  };
  EXPECT_EQ(place('a'), "1:0");
  EXPECT_EQ(place('c'), "2:0");
  EXPECT_EQ(place('e'), "3:0");
  EXPECT_EQ(place('g'), "3:4");
  // Behind the 0x1A the lines are counted on.
  EXPECT_EQ(place('j'), "4:2");
  EXPECT_EQ(place('k'), "5:0");
  EXPECT_EQ(lines.LineStart(3), bytes.find('e'));
  EXPECT_EQ(lines.LineCount(), 3);
}

}  // namespace
}  // namespace report
