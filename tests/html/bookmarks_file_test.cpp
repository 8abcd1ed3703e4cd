// The bookmarks file: each entry's line as a browser's importer reads it, the folders per
// source, and the save's failures.
#include "links/bookmarks_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "html/browser_text.h"
#include "html/html_import.h"
#include "html/page_encoding.h"
#include "links/captions.h"
#include "links/entry.h"
#include "links/errors.h"
#include "links/import.h"
#include "links/stored_link_list.h"
#include "tests/links/failure_of.h"
#include "tests/links/injected_ops.h"
#include "tests/links/temp_dir.h"

namespace html {
namespace {

constexpr links::TitleKind Markup = links::TitleKind::Markup;
constexpr links::TitleKind Text = links::TitleKind::Text;

// Handed to the writer as the time of saving, so the output is the same on every run. Line and the
// folder headings below spell the same number out as text, so a new value has to go there too.
constexpr std::int64_t SaveTime = 1767225600;  // 2026-01-01 00:00:00 UTC

// The five lines a saved file opens with; Tail is the one that closes it, and FullListOneLineEach
// counts these six. The comparisons are byte for byte, CR LF included.
const std::string Head =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n"
    "<TITLE>Bookmarks</TITLE>\r\n"
    "<H1>Bookmarks</H1>\r\n"
    "<DL><p>\r\n";
const std::string Tail = "</DL><p>\r\n";

// Gathers the output in memory. It may arrive in pieces, so Write appends; Commit leaves only a
// mark, by which Bookmarks can tell that the writer ran to its end.
class StringSink : public links::ByteSink {
 public:
  void Write(std::string_view bytes) override { written.append(bytes); }
  void Commit() override { committed = true; }
  std::string written;
  bool committed = false;
};

std::string Bookmarks(const links::LinkList& list) {
  StringSink sink;
  links::WriteBookmarks(list, BrowserText(), SaveTime, sink);
  // EXPECT and not ASSERT, as ASSERT returns without a value and compiles only in a function that
  // returns void.
  EXPECT_TRUE(sink.committed);
  return sink.written;
}

struct Entry {
  std::string title;
  std::string address;
  links::TitleKind kind;
  std::string source;
};

// The entries as an import adds them, with their facts.
std::string Bookmarks(const std::vector<Entry>& entries) {
  links::MemoryLinkList list;
  // The length kept is worked out from both sizes, since a long address takes room from its title.
  // It goes along as a fact because the entry joins both texts, and a title may itself hold the
  // separator's bytes.
  for (const Entry& e : entries)
    list.AddEntry(links::MakeEntry(e.title, e.address),
                  {links::KeptTitleLength(e.title.size(), e.address.size()), e.kind, e.source});
  return Bookmarks(list);
}

struct LineCase {
  const char* name;
  std::string title;
  std::string address;
  links::TitleKind kind;
  std::string line;  // behind the indent, without the line end
};

// GoogleTest finds this by argument-dependent lookup and describes a failing case with it, instead
// of dumping the struct's bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class BookmarkLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(BookmarkLineTest, ReadsAsTheBrowserShowsIt) {
  const LineCase& c = GetParam();
  // The source is empty, so the line stands directly in the outer list, indented by four spaces
  // and not by eight.
  EXPECT_EQ(Bookmarks(std::vector<Entry>{{c.title, c.address, c.kind, {}}}),
            Head + "    " + c.line + "\r\n" + Tail);
}

// Puts both texts in as they are, so a caller passes them already escaped and in UTF-8.
std::string Line(const std::string& href, const std::string& title) {
  return "<DT><A HREF=\"" + href + "\" ADD_DATE=\"1767225600\">" + title + "</A>";
}

// 1976 letters, which behind the 17 bytes up to the path make an address of 1993. The writer has
// to give it whole twice, as the target and as the text shown.
const std::string Long(2000 - 24, 'p');

std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& one : lines) bytes.append(one).append("\r\n");
  return bytes;
}

bool IsUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t length = Utf8SequenceLength(bytes);
    // Both values have to be caught before the prefix is removed: 0 would keep the loop on the
    // same byte for ever, and SIZE_MAX reaches past the end of the view.
    if (length == 0 || length == SIZE_MAX) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

// Several cases come in pairs, the same bytes once as Markup and once as Text. Q&amp;A is a
// reference in Markup: decoded to Q&A, then escaped once, it comes out unchanged. As Text its & is
// a plain character, so it becomes Q&amp;amp;A. White space differs as well: Markup is trimmed and
// its runs shrink to one space, while Text keeps its length and only has the tab turned into a
// space. Bytes that are no UTF-8 are read as Windows-1252, so B0 becomes C2 B0, and 81, which has
// no character there, becomes U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Entries, BookmarkLineTest,
    ::testing::Values(
        LineCase{"plain", "Example", "http://a.example/", Markup,
                 Line("http://a.example/", "Example")},
        // D0 B0 20 is "а " in UTF-8: the separator's bytes inside a character.
        LineCase{"utf8_holding_separator_bytes", "\xD1\x81\xD0\xB0 \xD0\xB4", "http://ru.example/",
                 Markup, Line("http://ru.example/", "\xD1\x81\xD0\xB0 \xD0\xB4")},
        LineCase{
            "windows1252_degree_sign", "20\xB0 C \x80 \x93quoted\x94", "http://w.example/", Markup,
            Line("http://w.example/", "20\xC2\xB0 C \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D")},
        LineCase{"windows1252_undefined_byte", "a\x81z", "http://w.example/", Text,
                 Line("http://w.example/", "a\xEF\xBF\xBDz")},
        LineCase{"bold_in_markup", "<b>Bold</b> move", "http://b.example/", Markup,
                 Line("http://b.example/", "Bold move")},
        LineCase{"image_only_markup", "<img src=\"logo.png\" alt=\"Logo\">", "http://i.example/",
                 Markup, Line("http://i.example/", "Logo")},
        LineCase{"references_in_markup", "Q&amp;A &lt;script&gt; &#233;t&eacute;",
                 "http://r.example/", Markup,
                 Line("http://r.example/", "Q&amp;A &lt;script&gt; \xC3\xA9t\xC3\xA9")},
        LineCase{"references_in_text", "Q&amp;A &lt;b&gt;", "http://r.example/", Text,
                 Line("http://r.example/", "Q&amp;amp;A &amp;lt;b&amp;gt;")},
        LineCase{"tag_in_text", "<Function> & \"x\"", "http://t.example/", Text,
                 Line("http://t.example/", "&lt;Function&gt; &amp; &quot;x&quot;")},
        LineCase{"white_space_of_markup", "  two\tparts  ", "http://s.example/", Markup,
                 Line("http://s.example/", "two parts")},
        LineCase{"white_space_of_text", "  two\tparts  ", "http://s.example/", Text,
                 Line("http://s.example/", "  two parts  ")},
        LineCase{"quote_in_text_address", "Q", "http://q.example/?a=\"b\"&c=<d>", Text,
                 Line("http://q.example/?a=&quot;b&quot;&amp;c=&lt;d&gt;", "Q")},
        LineCase{"quote_in_markup_address", "Q", "http://q.example/?a=\"b\"&amp;c=<d>", Markup,
                 Line("http://q.example/?a=&quot;b&quot;&amp;c=&lt;d&gt;", "Q")},
        // The page's href="?a=1&amp;b=2" leads to ?a=1&b=2; the HTML import has decoded it.
        LineCase{"references_in_markup_address", "", "http://q.example/?a=1&amp;b=2", Markup,
                 Line("http://q.example/?a=1&amp;b=2", "http://q.example/?a=1&amp;b=2")},
        LineCase{"references_in_text_address", "", "http://q.example/?a=1&amp;b=2", Text,
                 Line("http://q.example/?a=1&amp;amp;b=2", "http://q.example/?a=1&amp;amp;b=2")},
        LineCase{"nul_and_controls",
                 std::string("a\0b\x1F"
                             "c\x7F"
                             "d",
                             7),
                 "http://n.example/", Text, Line("http://n.example/", "a b c d")},
        LineCase{"controls_from_references", "a&#10;b&#x85;c&#127;d", "http://x.example/?a&#xA;b",
                 Markup, Line("http://x.example/?a b", "a b c d")},
        LineCase{"c1_control_in_utf8", "a\xC2\x85z", "http://n.example/", Text,
                 Line("http://n.example/", "a z")},
        LineCase{"empty_title", "", "http://e.example/?x&y", Markup,
                 Line("http://e.example/?x&amp;y", "http://e.example/?x&amp;y")},
        LineCase{"markup_that_shows_nothing", "<img src=\"x.png\">", "http://e.example/", Markup,
                 Line("http://e.example/", "http://e.example/")},
        LineCase{"address_in_windows1252", "M", "http://m.example/M\xFCller", Markup,
                 Line("http://m.example/M\xC3\xBCller", "M")},
        // The address leaves the entry no room for a title: the address stands in.
        LineCase{"long_address", "Long", "http://l.example/" + Long, Markup,
                 Line("http://l.example/" + Long, "http://l.example/" + Long)}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

TEST(BookmarksFile, FolderPerSourceInOrderOfFirstEntry) {
  // The titles are in sorted order already, so the list keeps this sequence. A and D share a file
  // with others between them, and second.htm occurs in two directories.
  const std::vector<Entry> entries = {
      {"A", "http://a.example/", Text, "/home/u/pages/second.htm"},
      {"B", "http://b.example/", Text, {}},
      {"C", "http://c.example/", Text, "/home/u/first.htm"},
      {"D", "http://d.example/", Text, "/home/u/pages/second.htm"},
      {"E", "http://e.example/", Text, "relative & <odd>.htm"},
      {"F", "http://f.example/", Text, "/home/u/other/second.htm"},
  };
  const std::string folder = "<DT><H3 ADD_DATE=\"1767225600\" LAST_MODIFIED=\"1767225600\">";
  // B has no source and comes before the folders, although A precedes it in the list. D joins A's
  // folder instead of opening a new one. Folders are told apart by the whole path but show only
  // the file's name, hence two headings that read second.htm.
  EXPECT_EQ(Bookmarks(entries), Head +
                                    Joined({
                                        "    " + Line("http://b.example/", "B"),
                                        "    " + folder + "second.htm</H3>",
                                        "    <DL><p>",
                                        "        " + Line("http://a.example/", "A"),
                                        "        " + Line("http://d.example/", "D"),
                                        "    </DL><p>",
                                        "    " + folder + "first.htm</H3>",
                                        "    <DL><p>",
                                        "        " + Line("http://c.example/", "C"),
                                        "    </DL><p>",
                                        "    " + folder + "relative &amp; &lt;odd&gt;.htm</H3>",
                                        "    <DL><p>",
                                        "        " + Line("http://e.example/", "E"),
                                        "    </DL><p>",
                                        "    " + folder + "second.htm</H3>",
                                        "    <DL><p>",
                                        "        " + Line("http://f.example/", "F"),
                                        "    </DL><p>",
                                    }) +
                                    Tail);
}

// Through the imports: each entry split where its title ends, even where the title holds the
// separator's bytes; its kind and its folder from the import that added it first.
TEST(BookmarksFile, EntriesOfImportedList) {
  links::testing::TempDir dir;
  // "\xD0\xB0 " is Cyrillic "а " in UTF-8, and holds the separator "\xB0 ".
  const auto lines = dir.Write("lines.htm",
                               "<a href=\"http://ru.example/\">\xD1\x81\xD0\xB0 <b>x</b></a>\r\n"
                               "<a href=\"http://both.example/\">Both</a>\r\n");
  const auto page = dir.Write("page.html",
                              "<p><a href='http://both.example/'>Both</a>"
                              "<a href=\"https://h.example/?a=1&amp;b=2\">&lt;Function&gt;</a>");
  links::MemoryLinkList list;
  links::LatestCaption caption;
  // The order decides the result: the entry both files hold belongs to the import that adds it
  // first, here with kind Markup and the folder lines.htm.
  links::Import(lines, list, caption);
  ImportHtml(page, list, caption);
  ASSERT_EQ(list.EntryCount(), 3);

  const std::string folder = "<DT><H3 ADD_DATE=\"1767225600\" LAST_MODIFIED=\"1767225600\">";
  // The Cyrillic title was kept with its b tags, which go only when the file is written, as its
  // kind is Markup. The HTML import had decoded its references in text and address, and here they
  // are escaped again, once. Both addresses from lines.htm lost their final slash on import.
  EXPECT_EQ(Bookmarks(list),
            Head +
                Joined({
                    // "<Function>" sorts before "Both": its folder comes first.
                    "    " + folder + "page.html</H3>",
                    "    <DL><p>",
                    "        " + Line("https://h.example/?a=1&amp;b=2", "&lt;Function&gt;"),
                    "    </DL><p>",
                    "    " + folder + "lines.htm</H3>",
                    "    <DL><p>",
                    "        " + Line("http://both.example", "Both"),
                    "        " + Line("http://ru.example", "\xD1\x81\xD0\xB0 x"),
                    "    </DL><p>",
                }) +
                Tail);
}

TEST(BookmarksFile, EmptyListHasTheFrameAlone) { EXPECT_EQ(Bookmarks({}), Head + Tail); }

// A full list: one line per entry, whatever the title, and never a byte that is not UTF-8.
TEST(BookmarksFile, FullListOneLineEach) {
  std::vector<Entry> entries;
  for (int i = 0; i < links::MaxEntries; ++i) {
    const std::string n = std::to_string(i);
    // The three title forms, the two kinds and the folder for every fifth entry have periods 3, 2
    // and 5, so all their combinations turn up within 30 entries. Line ends stand in a third of
    // the titles and in every address: written raw, they would break an entry over two lines.
    entries.push_back({i % 3 == 0   ? "<i>t" + n + "</i>\xB0 \r\n"
                       : i % 3 == 1 ? "T\xE9l\xE9 " + n
                                    : "\xE2\x80\x94 " + n,
                       "http://e" + n + ".example/\n", i % 2 == 0 ? Markup : Text,
                       i % 5 == 0 ? "five.htm" : ""});
  }
  const std::string file = Bookmarks(entries);

  std::size_t lines = 0;
  std::size_t anchors = 0;
  for (std::size_t at = 0; at < file.size();) {
    const std::size_t end = file.find("\r\n", at);
    // Has to stop the test here: with npos for the end, the view below would run past the file's
    // last byte.
    ASSERT_NE(end, std::string::npos);
    const std::string_view one(file.data() + at, end - at);
    // The search took the first CR LF, so what this can still find is a single CR or LF that came
    // through from a title or an address.
    ASSERT_EQ(one.find_first_of("\r\n"), std::string_view::npos);
    if (one.find("<DT><A HREF=\"") != std::string_view::npos) {
      ++anchors;
      EXPECT_TRUE(one.ends_with("</A>")) << one;
    }
    ++lines;
    at = end + 2;
  }
  EXPECT_EQ(anchors, static_cast<std::size_t>(links::MaxEntries));
  EXPECT_TRUE(IsUtf8(file));
  EXPECT_EQ(lines, anchors + 6 + 3);  // the frame, and the one folder's three lines
  // Entry 0 is Markup: its i tags are dropped, B0 becomes C2 B0, and the blank and line end behind
  // it are trimmed. Entry 1 is Text, where each E9 becomes C3 A9.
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
  std::filesystem::create_directory(dir.Path() / "folder");
  const auto existing = dir.Write("existing.htm", "keep me\r\n");
  links::testing::InjectedOps ops;
  // Replacing write by a function that fails with ENOSPC gives a full disk without filling one.
  // The other cases leave it alone and fail by the target itself.
  if (GetParam().diskFull)
    links::testing::CurrentHooks().write = [](int, const void*, size_t) {
      return links::testing::Fail(ENOSPC);
    };
  links::MemoryLinkList entries;
  entries.AddEntry(links::MakeEntry("A", "http://a.example/"));
  EXPECT_EQ(links::testing::FailureOf([&] {
              links::WriteBookmarks(entries, BrowserText(), SaveTime, dir.File(GetParam().target));
            }),
            GetParam().message);
  // In the disk-full case this file is the target, so a save that emptied it before writing would
  // show here. The listing then shows that no half-written or temporary file is left behind and no
  // directory was made.
  EXPECT_EQ(links::testing::ReadFile(existing), "keep me\r\n");
  EXPECT_EQ(links::testing::ListDir(dir.Path()), "existing.htm\nfolder\n");
}

INSTANTIATE_TEST_SUITE_P(Targets, FailedBookmarksSaveTest,
                         ::testing::Values(FailedSave{"missing_directory", "no-such-dir/b.html",
                                                      false, "Ungültiger Dateiname"},
                                           FailedSave{"over_a_directory", "folder", false,
                                                      "Dateizugriff verweigert"},
                                           FailedSave{"disk_full_over_a_file", "existing.htm", true,
                                                      "Kapazität des Datenträgers erschöpft"}),
                         [](const ::testing::TestParamInfo<FailedSave>& param) {
                           // GoogleTest builds the test's name from this, so the names have to be
                           // unique and made of letters, digits and underscores.
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace html
