/*
 * Pins the exact text of report lines: path, line number, reason and href with tabs between them,
 * and "#" in place of the number for a note. Escaping keeps a tab or line break inside a field
 * from being taken for a separator.
 */
#include "report/report_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report {
namespace {

TEST(ReportLines, FieldsAreTabSeparatedWithControlBytesEscaped) {
  ReportRow row;
  row.line = 12;
  row.reason = Reason::TakenHidden;
  // Bytes below 0x20 are escaped, while 0x7F and 0xB0 pass through as they are.
  row.href = "http://a.example/\t\x01\x1F\x7F\xB0 x";
  EXPECT_EQ(FormatRow("dir/a\nb.htm", row),
            "dir/a\\x0Ab.htm\t12\ttaken-hidden\thttp://a.example/\\x09\\x01\\x1F\x7F\xB0 x");
  EXPECT_EQ(FormatNote("a.htm", "1 anchor: 1 taken"), "a.htm\t#\t1 anchor: 1 taken");
}

TEST(ReportLines, BackslashIsDoubledAndACutHrefMarked) {
  ReportRow row;
  row.line = 3;
  row.reason = Reason::Scheme;
  // Holds a spelled-out \x0D and a real CR; doubling the backslash keeps the two apart in the
  // output.
  row.href = "a\\x0Db\r";
  EXPECT_EQ(FormatRow("c:\\p.htm", row), "c:\\\\p.htm\t3\tscheme\ta\\\\x0Db\\x0D");
  row.href = std::string(MaxRowHrefLength, 'h');
  // The number of bytes left off. Its mark opens with a backslash and a space, which escaped data
  // cannot produce.
  row.hrefCut = 952;
  EXPECT_EQ(FormatRow("p.htm", row), "p.htm\t3\tscheme\t" + row.href + "\\ [952 more bytes]");
}

TEST(ReportLines, SummaryThenHintThenRows) {
  FileReport report;
  report.path = "p.htm";
  report.summary = "2 anchors: 1 taken, 1 scheme";
  ReportRow taken;
  taken.line = 1;
  taken.reason = Reason::Taken;
  taken.href = "http://a.example";
  ReportRow scheme = taken;
  scheme.reason = Reason::Scheme;
  scheme.href = "https://b";
  report.rows = {taken, scheme};
  EXPECT_EQ(ReportLines(report), (std::vector<std::string>{"p.htm\t#\t2 anchors: 1 taken, 1 scheme",
                                                           "p.htm\t1\ttaken\thttp://a.example",
                                                           "p.htm\t1\tscheme\thttps://b"}));
  // An empty hint gave no line above; now it takes index 1 and the rows move down.
  report.hint = "advice";
  EXPECT_EQ(ReportLines(report).at(1), "p.htm\t#\tadvice");
}

}  // namespace
}  // namespace report
