/*
 * Writes chosen bytes to a temporary file, reads them through LineReader and compares the lines,
 * their number, or their offsets and line ends with the expected ones. The rules checked are that
 * a CR ends a line and takes one LF behind it, that any other LF is an ordinary byte, that a line
 * is cut at 255 bytes, and that the first 0x1A stops the reading. ReadAll collects the lines up to
 * that mark, while PlacesOf also goes on behind it. The tests at the end put line ends and a mark
 * around the block size, or use a very long line.
 */
#include "links/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/links/case_name.h"
#include "tests/links/temp_dir.h"

namespace links {
namespace {

using namespace std::string_literals;

// Reads once before it asks for the end, so that an empty file gives its one empty line. The
// folder is declared before the reader and so outlives it.
std::vector<std::string> ReadAll(const std::string& bytes) {
  testing::TempDir dir;
  LineReader reader(dir.Write("in.htm", bytes));
  std::vector<std::string> lines;
  do {
    lines.emplace_back(reader.ReadLine());
  } while (!reader.AtEnd());
  return lines;
}

struct ReaderCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// Both tests below run on every ReaderCase, so a new case checks the reading and the counting
// together.
class LineRules : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(LineRules, SplitsAsTheImporterSeesIt) {
  EXPECT_EQ(ReadAll(GetParam().bytes), GetParam().lines);
}

// The count runs apart from the reading of lines; it must give the number of lines read.
TEST_P(LineRules, CountsTheLinesItSplits) {
  testing::TempDir dir;
  LineReader reader(dir.Write("in.htm", GetParam().bytes));
  // The limit lies far above the line count of the cases, so it does not cut the count here.
  EXPECT_EQ(reader.CountLines(32767), static_cast<int>(GetParam().lines.size()));
}

// The letter changes exactly at the cut: a line kept one byte too long would end in a b, and the
// 45 skipped bytes must not turn up as a line of their own.
const std::string Long300 = std::string(255, 'a') + std::string(45, 'b');

// In "one\r\n\ntwo" the CR takes the first LF, and the second becomes the first byte of the next
// line. A mark behind a line end adds no empty line, but a mark as the very first byte leaves one,
// as an empty file does. The literal "\x1A" stands apart from "abc" because the hex escape would
// otherwise take in those letters as digits, and the s suffix keeps the bytes behind a NUL.
INSTANTIATE_TEST_SUITE_P(
    Bytes, LineRules,
    ::testing::Values(
        ReaderCase{"empty_file_is_one_empty_line", "", {""}},
        ReaderCase{"crlf", "one\r\ntwo\r\n", {"one", "two"}},
        ReaderCase{"lone_cr", "one\rtwo", {"one", "two"}},
        ReaderCase{"only_one_lf_after_cr_is_eaten", "one\r\n\ntwo", {"one", "\ntwo"}},
        ReaderCase{"lf_only_is_one_line", "one\ntwo\nthree\n", {"one\ntwo\nthree\n"}},
        ReaderCase{"last_line_without_end", "one\r\ntwo", {"one", "two"}},
        ReaderCase{"blank_lines", "\r\n\r\n", {"", ""}},
        ReaderCase{
            "cut_at_255_rest_skipped", Long300 + "\r\nnext", {std::string(255, 'a'), "next"}},
        ReaderCase{"exactly_255", std::string(255, 'c') + "\r\n", {std::string(255, 'c')}},
        ReaderCase{"eof_mark_ends_the_file", "one\r\ntw\x1Ao\r\nthree", {"one", "tw"}},
        ReaderCase{"eof_mark_first",
                   "\x1A"
                   "abc",
                   {""}},
        ReaderCase{"only_eof_marks", "\x1A\x1A\x1A", {""}},
        ReaderCase{"eof_mark_after_line_end", "one\r\n\x1A", {"one"}},
        ReaderCase{
            "eof_mark_inside_skipped_tail", Long300 + "\x1Azzz\r\nnext", {std::string(255, 'a')}},
        ReaderCase{"nul_bytes_are_ordinary", "a\0b\r\n\0"s, {"a\0b"s, "\0"s}}),
    testing::CaseName());

// "START:END" of every line, with "MARK@n" where a 0x1A stopped the reading, then the same for
// the lines behind it, read as if it were an ordinary byte.
std::string PlacesOf(const std::string& bytes) {
  testing::TempDir dir;
  LineReader reader(dir.Write("in.htm", bytes));
  std::string places;
  const auto readLines = [&] {
    do {
      reader.ReadLine();
      // Indexed by the value of reader.End(), so the order must follow that of its enumerators: 0
      // for CRLF, 1 for CR, 2 for no line end.
      static constexpr const char* Ends[] = {"crlf", "cr", "none"};
      places +=
          std::to_string(reader.LineStart()) + ":" + Ends[static_cast<int>(reader.End())] + " ";
    } while (!reader.AtEnd());
  };
  readLines();
  if (const auto mark = reader.EndMark()) {
    places += "MARK@" + std::to_string(*mark) + " ";
    reader.ReadPastEndMark();
    // readLines reads before it asks for the end, so without this check a mark that is the last
    // byte would add a line that does not exist.
    if (!reader.AtEnd()) readLines();
  }
  return places;
}

struct PlaceCase {
  const char* name;
  std::string bytes;
  std::string places;
};

class LinePlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LinePlaces, TellWhereEachLineStartsAndWhatEndsIt) {
  EXPECT_EQ(PlacesOf(GetParam().bytes), GetParam().places);
}

INSTANTIATE_TEST_SUITE_P(Bytes, LinePlaces,
                         ::testing::Values(PlaceCase{"empty", "", "0:none "},
                                           PlaceCase{"crlf_cr_and_open_end", "ab\r\ncd\ref",
                                                     "0:crlf 4:cr 7:none "},
                                           PlaceCase{"lf_is_no_line_end", "a\nb\r\n", "0:crlf "},
                                           PlaceCase{"cut_line_starts_where_it_starts",
                                                     Long300 + "\r\nx", "0:crlf 302:none "},
                                           PlaceCase{"mark_inside_a_line",
                                                     "ab\r\nc\x1A"
                                                     "d\re\x1A"
                                                     "f",
                                                     "0:crlf 4:none MARK@5 6:cr 8:none "},
                                           PlaceCase{"mark_behind_a_line_end", "ab\r\x1A\r\nc",
                                                     "0:cr MARK@3 4:crlf 6:none "},
                                           PlaceCase{"mark_last", "ab\x1A", "0:none MARK@2 "}),
                         testing::CaseName());

// Lines and marks that straddle the reader's blocks.
TEST(LineReader, HandlesLineEndsAcrossBlocks) {
  const std::size_t block = ReadBlockSize;
  // The CR becomes the last byte of the first block and its LF the first byte of the second.
  std::string bytes(block - 1, 'x');
  bytes += "\r\nsecond\r";
  bytes += std::string(block, 'y') + "\r\n";
  // Falls into the line of y's, far behind its 255th byte, so the mark must be noticed while the
  // tail is being skipped; the rest of the file then gives no fourth line.
  bytes[block * 2 - 3] = '\x1A';
  const auto lines = ReadAll(bytes);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(255, 'x'));
  EXPECT_EQ(lines[1], "second");
  EXPECT_EQ(lines[2], std::string(255, 'y'));
}

// A CR as the last byte of a block takes the LF that opens the next one along; the count and
// the lines agree wherever the block ends fall, and the count stops past its limit.
TEST(LineReader, CountsLineEndsAcrossBlocks) {
  testing::TempDir dir;
  for (const std::string tail : {"\n", "\nlast", "\n\n", "\r", "x", ""}) {
    const std::string bytes = std::string(ReadBlockSize - 1, 'x') + "\r" + tail;
    LineReader reader(dir.Write("in.htm", bytes));
    EXPECT_EQ(reader.CountLines(32767), static_cast<int>(ReadAll(bytes).size())) << tail;
  }
  std::string many;
  for (int i = 0; i < 5000; ++i) many += "line\r\n";
  LineReader reader(dir.Write("many.htm", many));
  // One more than the limit tells the caller that there are too many lines, without the full count
  // of 5000.
  EXPECT_EQ(reader.CountLines(4096), 4097);
}

// The five million LFs end no line, so everything up to the CR is one line, of which 255 bytes are
// kept.
TEST(LineReader, SkipsAHugeLineWithoutGrowing) {
  std::string bytes =
      "<a href=\"http://first.example\">F</a>" + std::string(5'000'000, '\n') + "\rtail";
  const auto lines = ReadAll(bytes);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 255u);
  EXPECT_EQ(lines[1], "tail");
}

}  // namespace
}  // namespace links
