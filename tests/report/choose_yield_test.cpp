// What an import gave one file, decided from its report as the notice, the report window and
// linkfang-collect all see it: real files imported into a list, then reported.
#include "report/choose_yield.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "html/html_import.h"
#include "links/errors.h"
#include "links/import.h"
#include "tests/links/case_name.h"
#include "tests/report/report_fixture.h"

namespace report {
namespace {

const std::string Plain = "<A HREF=\"http://plain.example/\">Plain</A>\r\n";

// One row of the table: what the list holds beforehand, the page then imported, which import reads
// it, and the decision expected.
struct YieldCase {
  const char* name;
  // Goes through the old import even where asHtml is set, so a page read as HTML is judged against
  // entries the other import made.
  std::string before;  // imported first, into the same list; empty: nothing
  std::string page;
  bool asHtml;  // the page is read as HTML
  Yield yield;
  int held;  // HeldLinks, where the yield is Held
};

// WithParamInterface rather than TestWithParam, because ReportFixture already derives from
// ::testing::Test and a second Test base would make the class ambiguous.
class Yields : public testing::ReportFixture, public ::testing::WithParamInterface<YieldCase> {
 protected:
  // Writes bytes as a new file and imports it into the fixture's one list. A second call therefore
  // meets the entries of the first, which is how a case gets links that are held already. The
  // reference given back is the log's own entry, from which the caller takes both record and
  // report.
  const LoggedFile& Import(const std::string& bytes, bool asHtml) {
    const std::string path = WritePage(bytes, ".htm");
    ImportCommand& command = log.BeginCommand(ImportCommand::Kind::Dialog);
    LoggedFile& file = asHtml ? command.AddHtmlFile(path) : command.AddFile(path);
    // A links::Failure is let go here so that the file can still be judged by what its record
    // holds; an exception of another type still fails the test.
    try {
      if (asHtml)
        html::ImportHtml(path, list, caption, &file.Record());
      else
        links::Import(path, list, caption, &file.Record());
    } catch (const links::Failure&) {
    }
    return file;
  }
};

TEST_P(Yields, OneDecisionForEveryFile) {
  const YieldCase& c = GetParam();
  if (!c.before.empty()) Import(c.before, false);
  const LoggedFile& file = Import(c.page, c.asHtml);
  // Report also checks the rules every report keeps, so it needs the bytes of this second file,
  // not those of c.before.
  const FileReport& built = Report(file, c.page);
  EXPECT_EQ(ChooseYield(built, file.Record()), c.yield);
  // Rows that expect another yield carry 0 in held only as filler, which is not compared.
  if (c.yield == Yield::Held) {
    EXPECT_EQ(HeldLinks(built), c.held);
  }
}

// Given as both before and page, the second import adds nothing and finds 2 links held.
const std::string Two =
    "<A HREF=\"http://one.example/\">One</A>\r\n"
    "<A HREF=\"http://two.example/\">Two</A>\r\n";

// One link left out outweighs those held: Two with an https: link added is Missed, not Held. In
// lf_line_ends_hide_http a lone LF starts no new line for the reader, so the anchor stands 7 + 300
// + 1 = 308 bytes into a single line.
INSTANTIATE_TEST_SUITE_P(
    Files, Yields,
    ::testing::Values(
        YieldCase{"gained", "", Plain, false, Yield::Gained, 0},
        YieldCase{"all_in_the_list_already", Two, Two, false, Yield::Held, 2},
        // A mailto: beside them is no link either import takes.
        YieldCase{"held_beside_a_mailto", Two, Two + "<a href=\"mailto:a@b.example\">M</a>\r\n",
                  false, Yield::Held, 2},
        YieldCase{"held_but_https_left", Two, Two + "<a href=\"https://s.example/\">S</a>\r\n",
                  false, Yield::Missed, 0},
        YieldCase{"https_only", "", "<a href=\"https://s.example/\">S</a>\r\n", false,
                  Yield::Missed, 0},
        YieldCase{"lf_line_ends_hide_http", "",
                  "<html>\n" + std::string(300, ' ') + "\n<a href=\"http://lf.example/\">L</a>\n",
                  false, Yield::Missed, 0},
        YieldCase{"spelled_otherwise", "", "<a href='http://quoted.example/'>Q</a>\r\n", false,
                  Yield::Missed, 0},
        YieldCase{"relative_with_a_base", "",
                  "<base href=\"http://base.example/\">\r\n<a href=\"page.html\">P</a>\r\n", false,
                  Yield::Missed, 0},
        YieldCase{"relative_without_a_base", "", "<a href=\"page.html\">P</a>\r\n", false,
                  Yield::Nothing, 0},
        YieldCase{"mail_and_fragments", "",
                  "<a href=\"mailto:a@b.example\">M</a>\r\n<a href=\"#top\">T</a>\r\n", false,
                  Yield::Nothing, 0},
        YieldCase{"short_address", "", "<A HREF=\"http://a/\">A</A>\r\n", false, Yield::Nothing, 0},
        YieldCase{"no_anchors", "", "<html></html>\r\n", false, Yield::Nothing, 0},
        // Read as HTML, another reading would give the same.
        YieldCase{"read_as_html_held", Two, Two, true, Yield::Held, 2},
        YieldCase{"read_as_html_relative", "", "<a href=\"page.html\">P</a>\r\n", true,
                  Yield::Nothing, 0},
        YieldCase{"read_as_html_gained", "", "<a href=\"https://s.example/\">S</a>\n", true,
                  Yield::Gained, 0}),
    links::testing::CaseName());

class RecordYields : public testing::ReportFixture {};

// Skipped is decided from the record alone, while Failed and Unknown are asked for with the report
// as well.
TEST_F(RecordYields, FailedSkippedAndChangedFiles) {
  ImportCommand& command = log.BeginCommand(ImportCommand::Kind::Drop);
  EXPECT_EQ(YieldOfRecord(command.AddSkipped("notes.txt").Record()), Yield::Skipped);
  // No file of this name was written, so the import has to throw, and its record is what makes the
  // yield Failed.
  LoggedFile& missing = command.AddFile(dir.File("MISSING.HTM"));
  EXPECT_THROW(links::Import(missing.Record().Path(), list, caption, &missing.Record()),
               links::Failure);
  EXPECT_EQ(ChooseYield(missing.Report(), missing.Record()), Yield::Failed);

  const std::string path = WritePage("<a href=\"https://s.example/\">S</a>\r\n", ".htm");
  LoggedFile& changed = command.AddFile(path);
  links::Import(path, list, caption, &changed.Record());
  // The import finished without taking the https: link, and the record alone cannot tell why:
  // nullopt means that the report has to decide.
  EXPECT_EQ(YieldOfRecord(changed.Record()), std::nullopt);
  // The cut must come before this file's first Report() call, which reads the file again. It then
  // finds 3 bytes instead of the imported page, so the yield is Unknown, where the uncut page
  // gives Missed as in https_only.
  ASSERT_EQ(::truncate(path.c_str(), 3), 0);
  EXPECT_EQ(ChooseYield(changed.Report(), changed.Record()), Yield::Unknown);
}

}  // namespace
}  // namespace report
