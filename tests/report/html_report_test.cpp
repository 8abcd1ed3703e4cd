#include "report/html_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "html/html_import.h"
#include "links/errors.h"
#include "links/import.h"
#include "report/build_report.h"
#include "report/import_log.h"
#include "report/report_texts.h"
#include "tests/links/injected_ops.h"
#include "tests/links/list_contents.h"
#include "tests/report/report_fixture.h"

namespace report {
namespace {

using Rows = std::vector<std::string>;
using namespace std::string_literals;

class HtmlReportTest : public testing::ReportFixture {
 protected:
  // Reads bytes as HTML as a new file and gives its checked report.
  const FileReport& ReportOf(const std::string& bytes) {
    const auto path = WritePage(bytes, ".html");
    auto& file = log.BeginCommand(ImportCommand::Kind::Dialog).AddHtmlFile(path);
    try {
      html::ImportHtml(path, list, caption, &file.Record());
    } catch (const links::Failure&) {
    }
    return Report(file, bytes);
  }

  static Rows RowsOf(const FileReport& report) {
    Rows rows;
    for (const auto& row : report.rows)
      rows.push_back(std::to_string(row.line) + " " + std::string(ReasonKeyword(row.reason)) + " " +
                     row.href + " | " + row.text);
    return rows;
  }
};

TEST_F(HtmlReportTest, EachAnchorHasTheOutcomeTheImportToldOfIt) {
  const auto& built = ReportOf(
      "<a href=\"https://one.example/\">One</a>\n<a href=\"mailto:x@y\">Mail</a>\r\n"
      "<a href='/rel'>Rel</a>\r<a href=\"http://ab\">Ab</a>\n\n"
      "<a HREF=\"HTTPS://ONE.EXAMPLE\">ONE</a> <a href=\"#top\">Top</a>");
  EXPECT_EQ(RowsOf(built), (Rows{"1 taken https://one.example/ | One", "2 scheme mailto:x@y | Mail",
                                 "3 relative /rel | Rel", "4 short http://ab | Ab",
                                 "6 duplicate HTTPS://ONE.EXAMPLE | ONE", "6 scheme #top | Top"}));
  EXPECT_EQ(built.summary,
            "read as HTML; 6 anchors: 1 taken, 2 scheme, 1 relative, 1 short, 1 duplicate");
  EXPECT_TRUE(built.readAsHtml);
  EXPECT_EQ(built.outcome, "1 entry added");
  EXPECT_EQ(built.lineCount, 6);
}

// The rows show the entries the import made where a page's text is not what libxml2 makes of
// it: no row for a link inside a title, no script in a title, U+FFFD sent as a browser sends
// it, and a UTF-16 page's text in UTF-8.
TEST_F(HtmlReportTest, RowsHoldWhatABrowserShows) {
  const auto& utf8 = ReportOf(
      "<meta charset=\"utf-8\"><title><a href=\"http://t.example/in\">In</a></title>\n"
      "<a href=\"http://m.example/M\xFCller\">M\xFCller<script>s()</script></a>");
  EXPECT_EQ(RowsOf(utf8), (Rows{"2 taken http://m.example/M\xFCller | M\xEF\xBF\xBDller"}));
  const auto& utf16 = ReportOf(
      "\xFF\xFE<\0a\0 \0h\0r\0e\0f\0=\0h\0t\0t\0p\0:\0/\0/\0u\0.\0e\0x\0a\0m\0p\0l\0e\0/\0\x00\xDC"
      ">\0\x2D\x4E<\0/\0a\0>\0"s);
  ASSERT_EQ(utf16.rows.size(), 1u);
  EXPECT_EQ(utf16.rows[0].text, "\xE4\xB8\xAD");
  EXPECT_EQ(links::testing::Entries(list),
            (Rows{"M\xEF\xBF\xBDller\xB0 http://m.example/M%EF%BF%BDller",
                  "\xE4\xB8\xAD\xB0 http://u.example/%EF%BF%BD"}));
}

TEST_F(HtmlReportTest, BehindAFullListEveryUsableAnchorIsFull) {
  for (int i = 0; i < links::MaxEntries; ++i)
    list.AddEntry("Entry " + std::to_string(i) + "\xB0 http://e" + std::to_string(i) + ".example");
  const auto& built = ReportOf(
      "<a href=\"http://e1.example\">Entry 1</a><a href=\"http://new.example\">New</a>"
      "<a href=\"/rel\">R</a><a href=\"http://e2.example\">Entry 2</a>");
  EXPECT_EQ(RowsOf(built),
            (Rows{"1 duplicate http://e1.example | Entry 1", "1 full http://new.example | New",
                  "1 relative /rel | R", "1 full http://e2.example | Entry 2"}));
  EXPECT_NE(built.hint.find("32767 entries"), std::string::npos) << built.hint;
}

// The list, opening and both saves keep a long address whole: the summary has nothing to add.
TEST_F(HtmlReportTest, ALongAddressIsTakenLikeAnyOther) {
  const std::string longURL = "https://long.example/" + std::string(100, 'p');
  const auto& built =
      ReportOf("<a href=\"" + longURL + "\">Long</a><a href=\"https://s.example\">S</a>");
  EXPECT_EQ(built.summary, "read as HTML; 2 anchors: 2 taken");
  EXPECT_EQ(links::testing::Entries(list),
            (Rows{"Long\xB0 " + longURL, "S\xB0 https://s.example"}));
}

// As for the old import: past the rows a report may hold it says where it stopped.
TEST_F(HtmlReportTest, HoldsNoMoreRowsThanItMayKeep) {
  std::string page = "<a href=\"http://first.example\">First</a>";
  std::size_t letGo = 0;
  for (std::size_t i = 1; i < MaxReportRows + 10; ++i) {
    if (i == MaxReportRows) letGo = page.size();
    page += "<a href=#>T</a>";
  }
  const auto& built = ReportOf(page);
  EXPECT_EQ(built.rows.size(), MaxReportRows);
  EXPECT_EQ(built.stopped, "more than 262144 anchors at byte " + std::to_string(letGo));
  EXPECT_EQ(
      built.summary,
      "read as HTML; 262144 anchors: 1 taken, 262143 scheme; report stopped: " + built.stopped);
}

// A caller that has asked the build to stop gets no report, whichever way the file was read.
TEST_F(HtmlReportTest, ACancelledBuildEndsWithoutAReport) {
  const std::string bytes = "<a href=\"http://a.example\">A</a>\r\n";
  const auto path = WritePage(bytes, ".htm");
  auto& command = log.BeginCommand(ImportCommand::Kind::Dialog);
  auto& asHtml = command.AddHtmlFile(path);
  html::ImportHtml(path, list, caption, &asHtml.Record());
  auto& faithful = command.AddFile(path);
  links::Import(path, list, caption, &faithful.Record());
  for (const LoggedFile* file : {&asHtml, &faithful}) {
    BuildControl control;
    control.cancel = true;
    EXPECT_THROW(BuildFileReport(file->Record(), &control), BuildCancelled);
    EXPECT_EQ(Report(*file, bytes).status, FileStatus::Unchanged);
  }
}

// Cut or grown while the parser reads it, the file may still give the anchors the import told
// of; what it gives is no longer that file all the same.
TEST_F(HtmlReportTest, AFileChangedWhileReadIsChanged) {
  const std::string page = "<a href=\"http://a.example\">A</a>\r\n" + std::string(200000, ' ');
  for (const bool cut : {false, true}) {
    const auto path = WritePage(page, ".html");
    auto& file = log.BeginCommand(ImportCommand::Kind::Dialog).AddHtmlFile(path);
    html::ImportHtml(path, list, caption, &file.Record());
    links::testing::InjectedOps injected;
    bool changed = false;
    links::testing::CurrentHooks().pread = [&](int fd, void* buffer, size_t size, off_t offset) {
      // The survey reads 64 KiB blocks; the parser asks for less.
      if (!changed && size < 64 * 1024) {
        changed = true;
        if (cut)
          std::filesystem::resize_file(path, 1000);
        else
          std::ofstream(path, std::ios::app) << "more text\r\n";
      }
      return links::sys::RealOps().pread(fd, buffer, size, offset);
    };
    EXPECT_EQ(file.Report().status, FileStatus::Changed) << (cut ? "cut" : "grown");
    EXPECT_TRUE(changed);
    EXPECT_TRUE(file.Report().rows.empty());
    EXPECT_EQ(file.Report().summary, ChangedSummary);
  }
}

// A file system may give fewer bytes than asked for. Where the reads end must not change what
// the parser sees, here a comment that never ends and so hides the rest of the page: an
// import and its report that read in different blocks agree.
TEST_F(HtmlReportTest, ShortReadsGiveWhatFullOnesGive) {
  const std::string page =
      "<!--\xFE\0\x01#<a href=\"http://a.example/\">A</a>\r\n\xFF\xFF\x0E<div><span><b>"s;
  const auto reading = [](bool byteByByte, const auto& work) {
    links::testing::InjectedOps injected;
    if (byteByByte) {
      links::testing::CurrentHooks().pread = [](int fd, void* buffer, size_t size, off_t offset) {
        return links::sys::RealOps().pread(fd, buffer, std::min<size_t>(size, 1), offset);
      };
    }
    work();
  };
  for (const bool shortImport : {true, false}) {
    SCOPED_TRACE(shortImport ? "the import reads byte by byte" : "the report reads byte by byte");
    const auto path = WritePage(page, ".html");
    auto& file = log.BeginCommand(ImportCommand::Kind::Dialog).AddHtmlFile(path);
    reading(shortImport, [&] { html::ImportHtml(path, list, caption, &file.Record()); });
    reading(!shortImport, [&] {
      const auto& built = Report(file, page);
      EXPECT_EQ(built.status, FileStatus::Unchanged);
      EXPECT_EQ(RowsOf(built), Rows{});
      EXPECT_EQ(built.summary, "read as HTML; 0 anchors: 0 taken");
    });
    EXPECT_EQ(list.EntryCount(), 0);
  }
}

// A page read as UTF-16 places each row at the first byte of its "<", in big-endian order the
// 0x00 before the 0x3C, whatever byte order marks it holds further on.
TEST_F(HtmlReportTest, RowsOfAUtf16PageStartAtTheirLessThan) {
  struct Page {
    const char* name;
    std::string bytes;
  };
  const Page pages[] = {
      {"little-endian", "\xFF\xFEx\0\r\0\n\0<\0a\0 \0h\0r\0e\0f\0=\0x\0>\0\xFE\xFFy\0"s},
      {"big-endian", "\xFE\xFF\0x\0\r\0\n\0<\0a\0 \0h\0r\0e\0f\0=\0x\0>\xFF\xFE\0y"s},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    const auto& built = ReportOf(page.bytes);
    EXPECT_EQ(RowsOf(built), Rows{"2 relative x | y"});
    ASSERT_EQ(built.rows.size(), 1u);
    EXPECT_EQ(built.rows[0].offset, 8u);
    ReportRow shifted = built.rows[0];
    ++shifted.offset;
    EXPECT_FALSE(testing::StartsAtLessThan(built, page.bytes, shifted));
  }
}

TEST_F(HtmlReportTest, AFileThatNoLongerGivesTheAnchorsIsChanged) {
  const auto path = dir.Write("changing.html", "<a href=\"https://a.example\">A</a>");
  auto& file = log.BeginCommand(ImportCommand::Kind::Dialog).AddHtmlFile(path);
  html::ImportHtml(path, list, caption, &file.Record());
  dir.Write("changing.html", "<a href=\"https://b.example\">B</a><a href=x>X</a>");
  EXPECT_EQ(BuildFileReport(file.Record()).status, FileStatus::Changed);
}

}  // namespace
}  // namespace report
