#include "report/build_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "links/errors.h"
#include "links/import.h"
#include "links/stored_link_list.h"
#include "report/import_log.h"
#include "report/report_texts.h"
#include "tests/links/caption_recorder.h"
#include "tests/links/case_name.h"
#include "tests/links/injected_ops.h"
#include "tests/links/temp_dir.h"
#include "tests/report/report_fixture.h"

namespace report {
namespace {

using Rows = std::vector<std::string>;
using namespace std::string_literals;

// "LINE REASON HREF", the fields of a row that a page fixes.
std::string Brief(const ReportRow& row) {
  return std::to_string(row.line) + " " + std::string(ReasonKeyword(row.reason)) + " " + row.href;
}

class ReportTest : public testing::ReportFixture {
 protected:
  // Imports bytes as a new file of its own command and gives the file's log entry.
  const LoggedFile& Import(const std::string& bytes) {
    return ImportPath(WritePage(bytes, ".htm"));
  }

  const LoggedFile& ImportPath(const std::string& path) {
    auto& file = log.BeginCommand(ImportCommand::Kind::Dialog).AddFile(path);
    try {
      links::Import(path, list, caption, &file.Record());
    } catch (const links::Failure&) {
    }
    return file;
  }

  // Imports bytes as a new file and gives its checked report.
  const FileReport& ReportOf(const std::string& bytes) { return Report(Import(bytes), bytes); }

  Rows RowsOf(const std::string& bytes) {
    Rows rows;
    for (const auto& row : ReportOf(bytes).rows) rows.push_back(Brief(row));
    return rows;
  }
};

struct PageCase {
  const char* name;
  std::string bytes;
  Rows rows;
};

class ReportPages : public ReportTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ReportPages, GiveEachAnchorItsReason) {
  EXPECT_EQ(RowsOf(GetParam().bytes), GetParam().rows);
}

const std::string Pad240(240, 'x');

INSTANTIATE_TEST_SUITE_P(
    Reasons, ReportPages,
    ::testing::Values(
        PageCase{"taken",
                 "<li><a href=\"http://a.example/\">Alpha</a>\r\n",
                 {"1 taken http://a.example/"}},
        PageCase{"other_schemes",
                 "<a href=\"https://s.example\">S</a>\r\n<a href=\"mailto:x@y.example\">M</a>\r\n"
                 "<a href=\"rel/page.html\">R</a>\r\n<a href=\"#top\">F</a>\r\n<a "
                 "href=\"ftp://f\">F</a>",
                 {"1 scheme https://s.example", "2 scheme mailto:x@y.example",
                  "3 scheme rel/page.html", "4 scheme #top", "5 scheme ftp://f"}},
        PageCase{"spellings_the_scan_does_not_know",
                 "<a href='http://q.example'>Q</a>\r\n<a href=http://n.example>N</a>\r\n"
                 "<a class=\"x\" href=\"http://c.example\">C</a>\r\n<A "
                 "href=\"http://m.example\">M</a>\r\n"
                 "<a href = \"http://s.example\">S</a>\r\n<a href=\"Http://h.example\">H</a>\r\n",
                 {"1 spelling http://q.example", "2 spelling http://n.example",
                  "3 spelling http://c.example", "4 spelling http://m.example",
                  "5 spelling http://s.example", "6 spelling Http://h.example"}},
        PageCase{
            "second_on_a_line",
            "<a href=\"http://one.example\">One</a> <a href=\"http://two.example\">Two</a>\r\n",
            {"1 taken http://one.example", "1 second http://two.example"}},
        // The openings are tried in order, so the lower-case one further right wins.
        PageCase{"openings_tried_in_order",
                 "<A HREF=\"http://up.example\">Up</A> <a href=\"http://low.example\">Low</a>\r\n",
                 {"1 second http://up.example", "1 taken http://low.example"}},
        PageCase{"short_urls",
                 "<a href=\"http://ab/\">9 bytes</a>\r\n<a href=\"http://\">none</a>\r\n"
                 "<a href=\"http://a.b/index.html\">10 bytes</a>\r\n",
                 {"1 short http://ab/", "2 short http://", "3 taken http://a.b/index.html"}},
        PageCase{
            "duplicate_in_the_file",
            "<a href=\"http://d.example\">Dee</a>\r\n<A HREF=\"HTTP://D.EXAMPLE/\">DEE</A>\r\n",
            {"1 taken http://d.example", "2 duplicate HTTP://D.EXAMPLE/"}},
        // A scheme that is not http:// outranks the spelling, the line's first anchor outranks
        // a short URL.
        PageCase{"precedence",
                 "<a class=x href=\"https://p.example\">P</a>\r\n"
                 "<a href=\"http://x.example\">X</a><a href=\"http://ab\">ab</a>\r\n",
                 {"1 scheme https://p.example", "2 taken http://x.example", "2 second http://ab"}},
        // The second anchor's entry is the first one's, so its continuation removes that.
        PageCase{
            "replaced_by_a_continuation",
            "<a href=\"http://r.example\">x</a>\r\n<a href=\"http://r.example\">\r\nReal</a>\r\n",
            {"1 replaced http://r.example", "2 taken http://r.example"}},
        PageCase{"two_line_title",
                 "<a href=\"http://t.example\">Two\r\nlines</a>\r\n",
                 {"1 taken http://t.example"}},
        PageCase{"ampersand_as_written",
                 "<a href=\"http://e.example/?a=1&amp;b=2\">E</a>\r\n",
                 {"1 taken http://e.example/?a=1&amp;b=2"}},
        PageCase{"comment_and_script_hide_anchors",
                 "<!-- <a href=\"http://h.example\">Hidden</a> -->\r\n"
                 "<script>s='<a href=\"http://s.example\">S</a>'</script>\r\n",
                 {"1 taken-hidden http://h.example", "2 taken-hidden http://s.example"}},
        // A browser reads a title's markup and a textarea's as text.
        PageCase{"title_and_textarea_hide_anchors",
                 "<title><a href=\"http://t.example\">T</a></title>\r\n"
                 "<textarea><a href=\"http://x.example\">X</a></textarea>\r\n"
                 "<a href=\"http://after.example\">After</a>\r\n",
                 {"1 taken-hidden http://t.example", "2 taken-hidden http://x.example",
                  "3 taken http://after.example"}},
        PageCase{
            "lf_only_is_one_line",
            "<a href=\"http://a.example\">A</a>\n<a href=\"http://b.example\">B</a>\n" + Pad240 +
                "\n<a href=\"http://c.example\">C</a>\n",
            {"1 taken http://a.example", "1 second http://b.example", "1 unread http://c.example"}},
        // At column 239 the opening ends at byte 255 and is read, though its URL is cut;
        // at column 240 its last byte is cut off.
        PageCase{"opening_at_the_cut",
                 Pad240.substr(1) + "<a href=\"http://a.example\">A</a>\r\n" + Pad240 +
                     "<a href=\"http://b.example\">B</a>\r\n",
                 {"1 short http://a.example", "2 unread http://b.example"}},
        // The parser stopped at a NUL once and lost every later anchor.
        PageCase{
            "nul_in_an_attribute",
            "<p title=\"\0\">x</p>\r\n<a href=\"/c\">c</a>\r\n"
            "<a href=\"http://n\0ul.example\">N</a>\r\n<a href=\"http://later.example\">L</a>"s,
            {"2 scheme /c", "3 taken http://n\0ul.example"s, "4 taken http://later.example"}},
        // A UTF-16 page is read as such; the scan finds no opening in its bytes.
        PageCase{
            "utf16_page",
            "\xFF\xFE<\0a\0 \0h\0r\0e\0f\0=\0h\0t\0t\0p\0:\0/\0/\0u\0.\0e\0x\0>\0u\0<\0/\0a\0>\0"s,
            {"1 spelling http://u.ex"}},
        PageCase{
            "utf16_be_page",
            "\xFE\xFF\0<\0a\0 \0h\0r\0e\0f\0=\0h\0t\0t\0p\0:\0/\0/\0u\0.\0e\0x\0>\0u\0<\0/\0a\0>"s,
            {"1 spelling http://u.ex"}},
        // The scan reads the bytes as they are: an opening written byte by byte is taken, and
        // the parser, which reads UTF-16, sees no anchor there.
        PageCase{"utf16_page_with_an_opening_in_bytes",
                 "\xFF\xFE<\0a\0 \0h\0r\0e\0f\0=\0x\0>\0\r\0\n\0"
                 "<a href=\"http://b.example\">B</a>\r\n"s,
                 {"1 scheme x", "2 taken-hidden http://b.example"}},
        PageCase{"behind_an_end_mark",
                 "<a href=\"http://a.example\">A</a>\x1A\r\n<a href=\"http://b.example\">B</a>",
                 {"1 taken http://a.example", "2 unread http://b.example"}}),
    links::testing::CaseName());

TEST_F(ReportTest, OffsetsNameTheAnchorsBytesWhateverTheTextBeforeThem) {
  // Windows-1252, UTF-8, a NUL, a BOM and a charset the parser must not follow.
  const std::string bytes =
      "\xEF\xBB\xBF<meta charset=\"utf-8\"><p>Caf\xE9 K\xC3\xA4se \xFF\xFE\x80\x00 "
      "<a href=\"http://m.example/\xE9\">M\xE9</a>\r\n\xC3\xA9<a href=\"http://n.example\">Enn</a>"s;
  const auto& built = ReportOf(bytes);
  ASSERT_EQ(built.rows.size(), 2u);
  EXPECT_EQ(built.rows[0].offset, bytes.find("<a href=\"http://m"));
  EXPECT_EQ(built.rows[0].href, "http://m.example/\xE9");
  EXPECT_EQ(built.rows[0].reason, Reason::Taken);
  EXPECT_EQ(built.rows[1].offset, bytes.find("<a href=\"http://n"));
  EXPECT_EQ(built.rows[1].line, 2);
  EXPECT_EQ(built.rows[1].text, "Enn");
}

TEST_F(ReportTest, ShowsTheTextTheParserSeesForAnAnchorNotTaken) {
  const auto& built =
      ReportOf("<a href=\"https://s.example\">  Caf&eacute;\r\n  <b>au</b> lait</a>\r\n");
  ASSERT_EQ(built.rows.size(), 1u);
  EXPECT_EQ(built.rows[0].text, "Caf\xE9 au lait");
}

TEST_F(ReportTest, DuplicateOfAnEarlierFileAndARemovalOfItsEntry) {
  const std::string first = "<a href=\"http://r.example\">x</a>\r\n";
  const std::string second =
      "<a href=\"http://r.example\">X</a>\r\n<a href=\"http://r.example\">\r\nReal</a>\r\n";
  const auto& firstFile = Import(first);
  const auto& secondFile = Import(second);
  const auto& built = Report(secondFile, second);
  ASSERT_EQ(built.rows.size(), 2u);
  EXPECT_EQ(built.rows[0].reason, Reason::Duplicate);
  EXPECT_EQ(built.rows[1].reason, Reason::Taken);
  EXPECT_EQ(built.rows[1].text, "Real");
  EXPECT_EQ(built.earlierRemoved, 1);
  EXPECT_EQ(built.summary, "2 anchors: 1 taken, 1 duplicate; 1 entry of an earlier file removed");
  EXPECT_EQ(built.outcome, "1 entry added");
  // The first file's report tells what its own import did.
  EXPECT_EQ(Report(firstFile, first).rows.at(0).reason, Reason::Taken);
}

// Behind the anchor the full list refused, every anchor still gets the reason the scan would
// have found up to "full", not "unread"; none of them was looked up, so none is a duplicate.
TEST_F(ReportTest, AFullListIsReportedAsFull) {
  for (int i = 0; i < links::MaxEntries; ++i)
    list.AddEntry("Entry " + std::to_string(i) + "\xB0 http://e" + std::to_string(i) + ".example");
  const std::string bytes =
      "<a href=\"http://e7.example\">Entry 7</a>\r\n<a href=\"http://new.example\">New</a>\r\n"
      "<a href=\"https://s.example\">S</a>\r\n<a href=\"http://ab\">ab</a>\r\n"
      "<a href=\"http://n2.example\">N</a> <a href=\"http://n3.example\">N</a>\r\n"
      "<a href=\"http://e8.example\">E8</a>\r\n" +
      Pad240 + "<a href=\"http://far.example\">F</a>\r\n";
  const auto& built = ReportOf(bytes);
  Rows rows;
  for (const auto& row : built.rows) rows.push_back(Brief(row));
  EXPECT_EQ(rows, (Rows{"1 duplicate http://e7.example", "2 full http://new.example",
                        "3 scheme https://s.example", "4 short http://ab",
                        "5 full http://n2.example", "5 second http://n3.example",
                        "6 full http://e8.example", "7 unread http://far.example"}));
  EXPECT_EQ(built.summary,
            "import failed: Kann Zeile nicht einf\xC3\xBCgen; 8 anchors: 0 taken, 1 unread, 1 of "
            "them http://, 1 scheme, 1 second, 1 short, 3 full, 1 duplicate");
  EXPECT_NE(built.hint.find("32767 entries"), std::string::npos) << built.hint;
}

struct HintCase {
  const char* name;
  std::string bytes;
  const char* hintHolds;  // "" for no hint
};

class ReportHints : public ReportTest, public ::testing::WithParamInterface<HintCase> {};

// One hint, the cause that decides first.
TEST_P(ReportHints, NameTheCauseThatDecides) {
  const auto& hint = ReportOf(GetParam().bytes).hint;
  if (*GetParam().hintHolds == '\0')
    EXPECT_EQ(hint, "");
  else
    EXPECT_NE(hint.find(GetParam().hintHolds), std::string::npos) << hint;
}

INSTANTIATE_TEST_SUITE_P(
    Hints, ReportHints,
    ::testing::Values(
        HintCase{"https_first_even_with_lf",
                 "<a href=\"https://a.example\">A</a>\n<a href=\"https://b.example\">B</a>\n" +
                     Pad240 + "<a href=\"http://c.example\">C</a>\n",
                 "Import as HTML"},
        HintCase{"lf_with_http_unread",
                 "<a href=\"http://a.example\">A</a>\n" + Pad240 +
                     "<a href=\"http://c.example\">C</a>\n",
                 "LF alone"},
        HintCase{"no_line_end", Pad240 + "<a href=\"http://a.example\">A</a>",
                 "no line end at all"},
        HintCase{"long_lines", Pad240 + "<a href=\"http://a.example\">A</a>\r\n",
                 "longer than the 255 bytes"},
        HintCase{"utf16",
                 "\xFF\xFE<\0a\0 \0h\0r\0e\0f\0=\0h\0t\0t\0p\0:\0/\0/\0u\0.\0e\0x\0a\0m\0p\0l\0e\0>"
                 "\0u\0<\0/\0a\0>\0"s,
                 "UTF-16"},
        HintCase{
            "utf16_big_endian",
            "\xFE\xFF\0<\0a\0 \0h\0r\0e\0f\0=\0h\0t\0t\0p\0s\0:\0/\0/\0u\0.\0e\0x\0a\0m\0p\0l\0e"
            "\0>\0u\0<\0/\0a\0>"s,
            "UTF-16"},
        // Reading these as HTML would take nothing either (no anchor, one too short, one
        // relative without a base): no offer.
        HintCase{"utf16_with_only_a_short_address",
                 "\xFF\xFE<\0a\0 \0h\0r\0e\0f\0=\0h\0t\0t\0p\0:\0/\0/\0u\0>\0u\0<\0/\0a\0>\0"s, ""},
        HintCase{"utf16_without_an_anchor",
                 "\xFE\xFF\0<\0h\0t\0m\0l\0>\0\r\0\n\0<\0p\0>\0x\0<\0/\0h\0t\0m\0l\0>"s, ""},
        HintCase{"utf16_with_only_an_anchor_neither_takes",
                 "\xFF\xFE<\0a\0 \0h\0r\0e\0f\0=\0x\0>\0x\0<\0/\0a\0>\0"s, ""},
        HintCase{"all_read", "<a href=\"http://a.example\">A</a>\n", ""}),
    links::testing::CaseName());

// The list, opening and both saves keep a long address whole: the summary has nothing to add.
TEST_F(ReportTest, ALongAddressIsTakenLikeAnyOther) {
  const std::string url = "http://long.example/" + std::string(100, 'p');
  const auto& built = ReportOf("<a href=\"" + url + "\">Long</a>\r\n");
  ASSERT_EQ(built.rows.size(), 1u);
  EXPECT_EQ(built.rows[0].reason, Reason::Taken);
  EXPECT_EQ(built.rows[0].href, url);
  EXPECT_EQ(built.summary, "1 anchor: 1 taken");
}

// The row's title ends where the scan's title ended, not at the first "° " it holds.
TEST_F(ReportTest, ATitleHoldingTheSeparatorStaysWhole) {
  const std::string url = "http://deg.example/" + std::string(77, 'p');
  const std::string title = "deg\xB0 sign " + std::string(20, 't');
  const auto& built = ReportOf("<a href=\"" + url + "\">" + title + "</a>\r\n");
  ASSERT_EQ(built.rows.size(), 1u);
  EXPECT_EQ(built.rows[0].reason, Reason::Taken);
  EXPECT_EQ(built.rows[0].text, title);
}

TEST_F(ReportTest, SummaryOutcomeAndHints) {
  // Other line ends pay off only for http:// anchors they would let the scan read.
  const auto& lf = ReportOf("<a href=\"http://a.example\">A</a>\n<a href=\"https://b\">B</a>\n" +
                            Pad240 + "<a href=\"http://c.example\">C</a>\n");
  EXPECT_EQ(lf.summary, "3 anchors: 1 taken, 1 unread, 1 of them http://, 1 scheme");
  EXPECT_EQ(lf.lineEnds, LineEnds::Lf);
  EXPECT_NE(lf.hint.find("LF alone"), std::string::npos);
  const auto& lfRead =
      ReportOf("<a href=\"http://read.example\">R</a>\n<a href=\"https://b\">B</a>\n");
  EXPECT_EQ(lfRead.summary, "2 anchors: 1 taken, 1 scheme");
  EXPECT_EQ(lfRead.hint, "");

  const auto& https = ReportOf(
      "<a href=\"https://a\">A</a>\r\n<a href=\"https://b\">B</a>\r\n<a "
      "href=\"http://c.example\">C</a>\r\n");
  EXPECT_EQ(https.summary, "3 anchors: 1 taken, 2 scheme");
  EXPECT_NE(https.hint.find("https://"), std::string::npos);

  const auto& plain = ReportOf("<a href=\"http://plain.example\">A</a>\r\n");
  EXPECT_EQ(plain.summary, "1 anchor: 1 taken");
  EXPECT_EQ(plain.hint, "");
  EXPECT_EQ(plain.lineEnds, LineEnds::CrLf);
}

TEST_F(ReportTest, AFileThatChangedOrVanishedShowsNoRows) {
  const auto path = dir.Write("c.htm", "<a href=\"http://a.example\">A</a>\r\n");
  const auto& changed = ImportPath(path);
  dir.Write("c.htm",
            "<a href=\"http://b.example\">B</a>\r\n<a href=\"http://c.example\">C</a>\r\n");
  EXPECT_EQ(changed.Report().status, FileStatus::Changed);
  EXPECT_TRUE(changed.Report().rows.empty());
  EXPECT_EQ(changed.Report().outcome, "1 entry added");

  const auto& vanished = ImportPath(dir.Write("v.htm", "<a href=\"http://v.example\">V</a>\r\n"));
  std::filesystem::remove(dir.File("v.htm"));
  EXPECT_EQ(vanished.Report().status, FileStatus::Vanished);
  EXPECT_TRUE(vanished.Report().rows.empty());
  EXPECT_FALSE(vanished.Report().summary.empty());
}

// A taken-hidden row reads its address from the file once more, at its place.
TEST_F(ReportTest, ARereadThatFailsShowsNoRowsAndAnInterruptedOneIsRetried) {
  const auto hidden = [](const std::string& host) {
    return "<!-- <a href=\"http://" + host + "\">H</a> -->\r\n";
  };
  const auto& failed = Import(hidden("f.example"));
  const auto& interrupted = Import(hidden("i.example"));
  int preads = 0;
  {
    links::testing::InjectedOps injected;
    links::testing::CurrentHooks().pread = [&](int, void*, size_t, off_t) -> ssize_t {
      ++preads;
      return links::testing::Fail(EIO);
    };
    EXPECT_EQ(failed.Report().status, FileStatus::Vanished);
    EXPECT_TRUE(failed.Report().rows.empty());
    links::testing::CurrentHooks().pread = [&](int fd, void* buffer, size_t size, off_t offset) {
      return ++preads == 2 ? links::testing::Fail(EINTR)
                           : links::sys::RealOps().pread(fd, buffer, size, offset);
    };
    EXPECT_EQ(Report(interrupted, hidden("i.example")).status, FileStatus::Unchanged);
  }
  EXPECT_EQ(preads, 3);
  ASSERT_EQ(interrupted.Report().rows.size(), 1u);
  EXPECT_EQ(Brief(interrupted.Report().rows[0]), "1 taken-hidden http://i.example");
}

TEST_F(ReportTest, IsBuiltOnceWhenFirstAskedFor) {
  const auto path = dir.Write("once.htm", "<a href=\"http://a.example\">A</a>\r\n");
  const auto& file = ImportPath(path);
  EXPECT_FALSE(file.HasReport());
  const FileReport* first = &file.Report();
  std::filesystem::remove(path);
  EXPECT_EQ(&file.Report(), first);
  EXPECT_EQ(file.Report().status, FileStatus::Unchanged);
}

TEST_F(ReportTest, FailedAndSkippedFiles) {
  const auto& missing = ImportPath(dir.File("missing.htm"));
  EXPECT_EQ(missing.Report().outcome, "Datei nicht gefunden");
  EXPECT_EQ(missing.Report().status, FileStatus::NotRead);

  // The counting pass fails at line 32768: the scan reads no line of it.
  std::string tooLong = "<a href=\"http://a.example\">A</a>\r\n";
  for (int i = 0; i < 32767; ++i) tooLong += "\r";
  const auto& overflow = ReportOf(tooLong);
  EXPECT_EQ(overflow.outcome,
            "Integer-\xC3\x9C"
            "berlauf");
  EXPECT_EQ(overflow.summary,
            "import failed: Integer-\xC3\x9C"
            "berlauf; 1 anchor: 0 taken, 1 unread, 1 of them http://");
  EXPECT_EQ(overflow.lineCount, 32768);
  EXPECT_NE(overflow.hint.find("more than 32767 lines"), std::string::npos) << overflow.hint;
  EXPECT_NE(overflow.hint.find("Import as HTML"), std::string::npos);

  auto& skipped = log.BeginCommand(ImportCommand::Kind::Drop).AddSkipped("/tmp/links.html");
  EXPECT_EQ(skipped.Report().outcome, "not imported: the path holds no upper-case HTM");
  EXPECT_EQ(skipped.Report().summary, skipped.Report().outcome);
  // The menu item's caption as the File menu shows it.
  EXPECT_EQ(skipped.Report().hint,
            "a dropped file is imported only when its path holds HTM in capitals: rename it (e.g. "
            "to LINKS.HTM) or open it with Import ...");
}

TEST_F(ReportTest, RecordingChangesNeitherTheListNorTheCaptions) {
  const std::string bytes =
      "<a href=\"http://a.example\">A</a>\r\n<a href=\"http://a.example\">\r\nMore</a>\r\n"
      "<A HREF=\"HTTP://ab\">s</A>\r\n<!-- <a href=\"http://h.example\">H</a> -->";
  const auto path = dir.Write("same.htm", bytes);
  links::MemoryLinkList plainList;
  links::testing::CaptionRecorder plainCaption;
  links::Import(path, plainList, plainCaption);
  ImportPath(path);
  ASSERT_EQ(list.EntryCount(), plainList.EntryCount());
  for (int i = 0; i < list.EntryCount(); ++i) EXPECT_EQ(list.EntryAt(i), plainList.EntryAt(i));
  EXPECT_EQ(caption.captions, plainCaption.captions);
}

TEST_F(ReportTest, SurvivesBinaryAndMalformedInput) {
  std::string binary;
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919) % 251);
  const std::vector<std::string> pages = {
      binary,
      std::string(5000, '\0') + "<a href=\"http://z.example\">Z</a>\0\r\n<a href=\"http://y\0\">"s,
      "<a href=\"http://u.example\">unclosed <a href='<a href=\"http://v.example\">",
      "<a href=\"http://w.example\"/>\r\n<a\r\nhref=\"http://x.example\">X</a>\r\n<a href",
      "<!-- <a href=\"http://never.example\">closed</a>",
      // A name starting with a digit is no attribute: the href is the unclosed one behind.
      "<a href44/44\xB0 44=\"http://www.e<a href=\"HTTP://mple</a>\r\n",
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.substr(0, 40));
    const auto& built = ReportOf(page);
    EXPECT_EQ(built.status, FileStatus::Unchanged);
  }
}

// The report reads the file in blocks: wherever a block ends, inside a line, between a CR and
// its LF, the lines must come out as the import read them.
TEST_F(ReportTest, LinesCutByTheReadingGiveTheImportsEntries) {
  std::string page;
  for (int i = 0; i < 2000; ++i) {
    page += "<a href=\"http://h" + std::to_string(i) + ".example/" + std::string(i % 37, 'p') +
            "\">Title " + std::to_string(i) + (i % 5 ? "</a>\r\n" : "\r\n</a>\r\n");
  }
  const auto& built = ReportOf(page);
  ASSERT_EQ(built.status, FileStatus::Unchanged);
  ASSERT_EQ(built.rows.size(), 2000u);
  EXPECT_EQ(built.counts[static_cast<int>(Reason::Taken)], 2000);
  EXPECT_EQ(built.rows[1999].text, "Title 1999");
  EXPECT_EQ(built.rows[5].text, "Title 5");
}

TEST_F(ReportTest, AHundredThousandAnchorsOnOneLine) {
  std::string line;
  for (int i = 0; i < 100000; ++i)
    line += "<a href=\"http://h" + std::to_string(i) + ".example\">T</a>";
  const auto& built = ReportOf(line);
  ASSERT_EQ(built.rows.size(), 100000u);
  EXPECT_EQ(built.counts[static_cast<int>(Reason::Taken)], 1);
  // Eight openings of 33 bytes start at columns 0 to 231, all read whole.
  EXPECT_EQ(built.counts[static_cast<int>(Reason::Second)], 7);
  EXPECT_EQ(built.counts[static_cast<int>(Reason::Unread)], 100000 - 8);
  EXPECT_EQ(built.rows.back().offset, line.rfind("<a"));
}

// Where the HTML parser would overspend, the report stops: the rows up to there stay right, an
// entry the scan took past that point is no taken-hidden row, and the summary says why.
TEST_F(ReportTest, StopsWhereTheParserWouldOverspend) {
  const std::string head =
      "<a href=\"http://a.example\">A</a>\r\n<!-- <a href=\"http://before.example\">B</a> -->\r\n";
  const std::string page =
      head + "<!--" + std::string(17 << 20, 'x') + "\r\n<a href=\"http://after.example\">C</a>\r\n";
  const auto& built = ReportOf(page);
  Rows rows;
  for (const auto& row : built.rows) rows.push_back(Brief(row));
  EXPECT_EQ(rows, (Rows{"1 taken http://a.example", "2 taken-hidden http://before.example"}));
  // The parser last made progress at the end of the comment before, ahead of its line end.
  EXPECT_EQ(built.stopped, "a comment, tag or text of more than 16 MiB at byte " +
                               std::to_string(head.size() - 2));
  EXPECT_EQ(built.summary, "1 anchor: 1 taken, 1 taken-hidden; report stopped: " + built.stopped);
}

// The import reads no more than 32768 lines, so neither does the report: the starts of the lines
// behind them are not kept (a file of CR bytes alone once kept one for each byte).
TEST_F(ReportTest, StopsPastTheLinesAnImportReads) {
  const std::string first = "<a href=\"http://a.example\">A</a>\r";
  const std::string page = first + std::string(40000, '\r') + "<a href=\"http://b.example\">B</a>";
  const auto& built = ReportOf(page);
  ASSERT_EQ(built.rows.size(), 1u);
  EXPECT_EQ(Brief(built.rows[0]), "1 unread http://a.example");
  // The 32768th CR ends line 32768; line 32769 starts behind it.
  const std::size_t past = first.size() + 32767;
  EXPECT_EQ(built.stopped,
            "past line 32768, the last an import reads, at byte " + std::to_string(past));
  EXPECT_EQ(built.lineCount, 40002);
  EXPECT_EQ(built.summary,
            "import failed: Integer-\xC3\x9C"
            "berlauf; 1 anchor: 0 taken, 1 unread, 1 of them http://; report stopped: " +
                built.stopped);
}

TEST_F(ReportTest, HoldsNoMoreRowsThanItMayKeep) {
  std::string line;
  std::size_t letGo = 0;
  for (std::size_t i = 0; i < MaxReportRows + 10; ++i) {
    if (i == MaxReportRows) letGo = line.size();
    line += "<a href=\"http://h" + std::to_string(i) + ".example\">T</a>";
  }
  const auto& built = ReportOf(line);
  EXPECT_EQ(built.rows.size(), MaxReportRows);
  EXPECT_EQ(built.stopped, "more than 262144 anchors at byte " + std::to_string(letGo));
  EXPECT_EQ(built.counts[static_cast<int>(Reason::Taken)], 1);
}

// A file written to or cut while the report reads it gives rows that match nothing: it is
// reported as changed, like one changed since the import. The change comes at the parse's
// first read, after the lines were read and both readings found the file as the import did.
TEST_F(ReportTest, AFileChangedWhileReadIsChanged) {
  const std::string page = "<a href=\"http://a.example\">A</a>\r\n" + std::string(200000, ' ');
  for (const bool cut : {false, true}) {
    const auto path = dir.Write(cut ? "cut.htm" : "grown.htm", page);
    const auto& file = ImportPath(path);
    links::testing::InjectedOps injected;
    bool changed = false;
    int linesFd = -1;
    links::testing::CurrentHooks().read = [&](int fd, void* buffer, size_t size) {
      if (linesFd < 0) linesFd = fd;
      if (!changed && fd != linesFd) {
        changed = true;
        if (cut)
          std::filesystem::resize_file(path, 1000);
        else
          std::ofstream(path, std::ios::app) << "<a href=\"http://late.example\">L</a>\r\n";
      }
      return links::sys::RealOps().read(fd, buffer, size);
    };
    EXPECT_EQ(file.Report().status, FileStatus::Changed) << (cut ? "cut" : "grown");
    EXPECT_TRUE(changed);
    EXPECT_TRUE(file.Report().rows.empty());
    EXPECT_EQ(file.Report().summary, ChangedSummary);
  }
}

TEST(ImportLog, NewestCommandFirstAndFilesInOrder) {
  ImportLog log;
  log.BeginCommand(ImportCommand::Kind::Dialog).AddFile("a.htm");
  auto& drop = log.BeginCommand(ImportCommand::Kind::Drop);
  drop.AddFile("B.HTM");
  drop.AddSkipped("c.html");
  ASSERT_EQ(log.CommandCount(), 2u);
  EXPECT_EQ(log.Command(0).CommandKind(), ImportCommand::Kind::Drop);
  EXPECT_EQ(log.Command(0).File(0).Record().Path(), "B.HTM");
  EXPECT_EQ(log.Command(0).File(1).Record().ImportOutcome(), ImportRecord::Outcome::Skipped);
  EXPECT_EQ(log.Command(1).File(0).Record().Path(), "a.htm");
}

// The record decides by the failure's cause: a reworded text changes nothing, and another
// cause that happens to read as the full list's text is no full list.
TEST(ImportRecordFailure, IsToldApartByItsCauseNotItsText) {
  ImportRecord full("a.htm");
  full.Started(0);
  full.Failed(links::FailureCause::OutOfResources, "reworded", links::MaxEntries);
  EXPECT_TRUE(full.FailedOnFullList());
  EXPECT_EQ(full.FailureCause(), links::FailureCause::OutOfResources);

  ImportRecord other("b.htm");
  other.Started(0);
  other.Failed(links::FailureCause::InOut, links::EOutOfResources().what(), 3);
  EXPECT_FALSE(other.FailedOnFullList());
  EXPECT_EQ(other.FailureMessage(), "Kann Zeile nicht einfügen");
}

}  // namespace
}  // namespace report
