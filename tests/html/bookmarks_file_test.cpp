// The bookmarks file: each entry's line as a browser's importer reads it, the folders per
// source, and the save's failures.
#include "links/bookmarks_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "html/browser_text.h"
#include "html/page_encoding.h"
#include "links/errors.h"
#include "tests/links/failure_of.h"
#include "tests/links/injected_ops.h"
#include "tests/links/temp_dir.h"

namespace html {
namespace {

using links::BookmarkEntry;

constexpr std::int64_t SaveTime = 1767225600;  // 2026-01-01 00:00:00 UTC

const std::string Head =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n"
    "<TITLE>Bookmarks</TITLE>\r\n"
    "<H1>Bookmarks</H1>\r\n"
    "<DL><p>\r\n";
const std::string Tail = "</DL><p>\r\n";

class StringSink : public links::ByteSink {
 public:
  void Write(std::string_view bytes) override { written.append(bytes); }
  void Commit() override { committed = true; }
  std::string written;
  bool committed = false;
};

std::string bookmarks(const std::vector<BookmarkEntry>& entries) {
  StringSink sink;
  links::WriteBookmarks(entries, BrowserText(), SaveTime, sink);
  EXPECT_TRUE(sink.committed);
  return sink.written;
}

struct LineCase {
  const char* name;
  std::string title;
  std::string address;
  bool markup;
  std::string line;  // behind the indent, without the line end
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class BookmarkLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(BookmarkLineTest, ReadsAsTheBrowserShowsIt) {
  const LineCase& c = GetParam();
  EXPECT_EQ(bookmarks({{c.title, c.address, c.markup, {}}}),
            Head + "    " + c.line + "\r\n" + Tail);
}

std::string line(const std::string& href, const std::string& title) {
  return "<DT><A HREF=\"" + href + "\" ADD_DATE=\"1767225600\">" + title + "</A>";
}

const std::string Long(2000 - 24, 'p');

std::string joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& one : lines) bytes.append(one).append("\r\n");
  return bytes;
}

bool isUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t length = Utf8SequenceLength(bytes);
    if (length == 0 || length == SIZE_MAX) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BookmarkLineTest,
    ::testing::Values(
        LineCase{"plain", "Example", "http://a.example/", true,
                 line("http://a.example/", "Example")},
        // D0 B0 20 is "а " in UTF-8: the separator's bytes inside a character.
        LineCase{"utf8_holding_separator_bytes", "\xD1\x81\xD0\xB0 \xD0\xB4", "http://ru.example/",
                 true, line("http://ru.example/", "\xD1\x81\xD0\xB0 \xD0\xB4")},
        LineCase{
            "windows1252_degree_sign", "20\xB0 C \x80 \x93quoted\x94", "http://w.example/", true,
            line("http://w.example/", "20\xC2\xB0 C \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D")},
        LineCase{"windows1252_undefined_byte", "a\x81z", "http://w.example/", false,
                 line("http://w.example/", "a\xEF\xBF\xBDz")},
        LineCase{"bold_in_markup", "<b>Bold</b> move", "http://b.example/", true,
                 line("http://b.example/", "Bold move")},
        LineCase{"image_only_markup", "<img src=\"logo.png\" alt=\"Logo\">", "http://i.example/",
                 true, line("http://i.example/", "Logo")},
        LineCase{"references_in_markup", "Q&amp;A &lt;script&gt; &#233;t&eacute;",
                 "http://r.example/", true,
                 line("http://r.example/", "Q&amp;A &lt;script&gt; \xC3\xA9t\xC3\xA9")},
        LineCase{"references_in_text", "Q&amp;A &lt;b&gt;", "http://r.example/", false,
                 line("http://r.example/", "Q&amp;amp;A &amp;lt;b&amp;gt;")},
        LineCase{"tag_in_text", "<Function> & \"x\"", "http://t.example/", false,
                 line("http://t.example/", "&lt;Function&gt; &amp; &quot;x&quot;")},
        LineCase{"white_space_of_markup", "  two\tparts  ", "http://s.example/", true,
                 line("http://s.example/", "two parts")},
        LineCase{"white_space_of_text", "  two\tparts  ", "http://s.example/", false,
                 line("http://s.example/", "  two parts  ")},
        LineCase{"quote_in_address", "Q", "http://q.example/?a=\"b\"&c=<d>", true,
                 line("http://q.example/?a=&quot;b&quot;&amp;c=&lt;d&gt;", "Q")},
        LineCase{"nul_and_controls",
                 std::string("a\0b\x1F"
                             "c\x7F"
                             "d",
                             7),
                 "http://n.example/", false, line("http://n.example/", "a b c d")},
        LineCase{"c1_control_in_utf8", "a\xC2\x85z", "http://n.example/", false,
                 line("http://n.example/", "a z")},
        LineCase{"empty_title", "", "http://e.example/?x&y", true,
                 line("http://e.example/?x&amp;y", "http://e.example/?x&amp;y")},
        LineCase{"markup_that_shows_nothing", "<img src=\"x.png\">", "http://e.example/", true,
                 line("http://e.example/", "http://e.example/")},
        LineCase{"address_in_windows1252", "M", "http://m.example/M\xFCller", true,
                 line("http://m.example/M\xC3\xBCller", "M")},
        LineCase{"long_address", "Long", "http://l.example/" + Long, true,
                 line("http://l.example/" + Long, "Long")}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

TEST(BookmarksFile, FolderPerSourceInOrderOfFirstEntry) {
  const std::vector<BookmarkEntry> entries = {
      {"A", "http://a.example/", false, "/home/u/pages/second.htm"},
      {"B", "http://b.example/", false, {}},
      {"C", "http://c.example/", false, "/home/u/first.htm"},
      {"D", "http://d.example/", false, "/home/u/pages/second.htm"},
      {"E", "http://e.example/", false, "relative & <odd>.htm"},
      {"F", "http://f.example/", false, "/home/u/other/second.htm"},
  };
  const std::string folder = "<DT><H3 ADD_DATE=\"1767225600\" LAST_MODIFIED=\"1767225600\">";
  EXPECT_EQ(bookmarks(entries), Head +
                                    joined({
                                        "    " + line("http://b.example/", "B"),
                                        "    " + folder + "second.htm</H3>",
                                        "    <DL><p>",
                                        "        " + line("http://a.example/", "A"),
                                        "        " + line("http://d.example/", "D"),
                                        "    </DL><p>",
                                        "    " + folder + "first.htm</H3>",
                                        "    <DL><p>",
                                        "        " + line("http://c.example/", "C"),
                                        "    </DL><p>",
                                        "    " + folder + "relative &amp; &lt;odd&gt;.htm</H3>",
                                        "    <DL><p>",
                                        "        " + line("http://e.example/", "E"),
                                        "    </DL><p>",
                                        "    " + folder + "second.htm</H3>",
                                        "    <DL><p>",
                                        "        " + line("http://f.example/", "F"),
                                        "    </DL><p>",
                                    }) +
                                    Tail);
}

TEST(BookmarksFile, EmptyListHasTheFrameAlone) { EXPECT_EQ(bookmarks({}), Head + Tail); }

// A full list: one line per entry, whatever the title, and never a byte that is not UTF-8.
TEST(BookmarksFile, FullListOneLineEach) {
  std::vector<std::string> titles;
  std::vector<std::string> addresses;
  for (int i = 0; i < links::MaxEntries; ++i) {
    titles.push_back(i % 3 == 0   ? "<i>t" + std::to_string(i) + "</i>\xB0 \r\n"
                     : i % 3 == 1 ? "T\xE9l\xE9 " + std::to_string(i)
                                  : "\xE2\x80\x94 " + std::to_string(i));
    addresses.push_back("http://e" + std::to_string(i) + ".example/\n");
  }
  std::vector<BookmarkEntry> entries;
  for (int i = 0; i < links::MaxEntries; ++i)
    entries.push_back({titles[i], addresses[i], i % 2 == 0, i % 5 == 0 ? "five.htm" : ""});
  const std::string file = bookmarks(entries);

  std::size_t lines = 0;
  std::size_t anchors = 0;
  for (std::size_t at = 0; at < file.size();) {
    const std::size_t end = file.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    const std::string_view one(file.data() + at, end - at);
    ASSERT_EQ(one.find_first_of("\r\n"), std::string_view::npos);
    if (one.find("<DT><A HREF=\"") != std::string_view::npos) {
      ++anchors;
      EXPECT_TRUE(one.ends_with("</A>")) << one;
    }
    ++lines;
    at = end + 2;
  }
  EXPECT_EQ(anchors, static_cast<std::size_t>(links::MaxEntries));
  EXPECT_TRUE(isUtf8(file));
  EXPECT_EQ(lines, anchors + 6 + 3);  // the frame, and the one folder's three lines
  EXPECT_NE(file.find(">t0\xC2\xB0</A>"), std::string::npos);
  EXPECT_NE(file.find(">T\xC3\xA9l\xC3\xA9 1</A>"), std::string::npos);
}

struct FailedSave {
  const char* name;
  std::string target;  // relative to the test's directory
  bool diskFull;       // every write fails as on a full disk
  std::string message;
};

void PrintTo(const FailedSave& c, std::ostream* os) { *os << c.name; }

class FailedBookmarksSaveTest : public ::testing::TestWithParam<FailedSave> {};

TEST_P(FailedBookmarksSaveTest, LosesNothing) {
  links::testing::TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder");
  const auto existing = dir.write("existing.htm", "keep me\r\n");
  links::testing::InjectedOps ops;
  if (GetParam().diskFull)
    links::testing::hooks().write = [](int, const void*, size_t) {
      return links::testing::Fail(ENOSPC);
    };
  const std::vector<BookmarkEntry> entries = {{"A", "http://a.example/", true, "x.htm"}};
  EXPECT_EQ(links::testing::FailureOf([&] {
              links::WriteBookmarks(entries, BrowserText(), SaveTime, dir.file(GetParam().target));
            }),
            GetParam().message);
  EXPECT_EQ(links::testing::ReadFile(existing), "keep me\r\n");
  EXPECT_EQ(links::testing::ListDir(dir.path()), "existing.htm\nfolder\n");
}

INSTANTIATE_TEST_SUITE_P(Targets, FailedBookmarksSaveTest,
                         ::testing::Values(FailedSave{"missing_directory", "no-such-dir/b.html",
                                                      false, "Ungültiger Dateiname"},
                                           FailedSave{"over_a_directory", "folder", false,
                                                      "Dateizugriff verweigert"},
                                           FailedSave{"disk_full_over_a_file", "existing.htm", true,
                                                      "Kapazität des Datenträgers erschöpft"}),
                         [](const ::testing::TestParamInfo<FailedSave>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace html
