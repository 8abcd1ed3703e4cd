/*
 * Runs the HTML import over pages written to a temporary directory and checks the entries the list
 * ends up with, the outcome told for each anchor, the captions and the events. The fixture writes
 * a page under a new name, hands it to ImportHtml with its own list, caption and sink, and turns a
 * failure into its message. A table of pages runs through one parameterized test; the tests after
 * it cover limits, failures, duplicates and cancelling. List, caption and sink last for a whole
 * test, so a second import adds to what the first left.
 */
#include "html/html_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/entry.h"
#include "links/errors.h"
#include "links/import.h"
#include "links/stored_link_list.h"
#include "tests/links/caption_recorder.h"
#include "tests/links/case_name.h"
#include "tests/links/failure_of.h"
#include "tests/links/list_contents.h"
#include "tests/links/temp_dir.h"

namespace html {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

// The outcome's number is the index, so the words have to stand in the order of HtmlOutcome's
// values, counted from 0. A value added there needs its word here, or the index would run past the
// table.
std::string Keyword(HtmlOutcome outcome) {
  static const char* const Keywords[] = {"scheme", "relative",  "short",
                                         "full",   "duplicate", "taken"};
  return Keywords[static_cast<int>(outcome)];
}

// What the import told, one line an event.
class RecordingSink : public HtmlImportSink {
 public:
  void Started(int entriesBefore) override {
    events.push_back("started " + std::to_string(entriesBefore));
  }
  void Opened(const links::FileIdentity&) override { events.push_back("opened"); }
  void Anchor(HtmlOutcome outcome) override { outcomes.push_back(Keyword(outcome)); }
  void Finished(int entriesAfter) override {
    events.push_back("finished " + std::to_string(entriesAfter));
  }
  void Failed(links::FailureCause told, std::string_view message, int entriesAfter) override {
    cause = told;
    events.push_back(std::string(message) + " " + std::to_string(entriesAfter));
  }
  Lines events;
  // Begins as a cause that no test here expects, so a check of the cause cannot pass when Failed
  // was never called.
  links::FailureCause cause = links::FailureCause::InOut;
  Lines outcomes;
};

class HtmlImportTest : public ::testing::Test {
 protected:
  std::string File(const std::string& bytes) {
    return dir.Write("page" + std::to_string(++files) + ".html", bytes);
  }

  // Imports bytes as a new file; the failure's message, or "no failure".
  std::string Import(const std::string& bytes) {
    const auto path = File(bytes);
    return links::testing::FailureOf([&] { ImportHtml(path, list, caption, &sink); });
  }

  Lines Entries() const { return links::testing::Entries(list); }

  links::testing::TempDir dir;
  links::MemoryLinkList list;
  links::testing::CaptionRecorder caption;
  RecordingSink sink;
  int files = 0;
};

struct PageCase {
  const char* name;
  std::string bytes;
  // Each is the title, the separator B0 20 and the address. The list sorts them, so they need not
  // follow the page: in QuotesAndNoneOnOneLine the page has Single first, the list None.
  Lines entries;   // in list order
  // One for each anchor, whether or not it gave an entry: Schemes has seven anchors and two
  // entries.
  Lines outcomes;  // in document order
};

class HtmlPages : public HtmlImportTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(HtmlPages, GiveTheEntriesABrowserShows) {
  EXPECT_EQ(Import(GetParam().bytes), "no failure");
  EXPECT_EQ(Entries(), GetParam().entries);
  EXPECT_EQ(sink.outcomes, GetParam().outcomes);
  // Holds for each case alike, whatever its page tests. The cast is needed where char is signed,
  // as a byte such as C3 would be negative there and fail the comparison.
  for (const auto& entry : Entries()) {
    EXPECT_LE(entry.size(), links::MaxEntryLength);
    for (const char c : entry) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << entry;
  }
}

// An address is trimmed before it is judged. The shortest taken here has 10 bytes; in
// ShortAfterTrimming one of nine falls out, and so does the one with a final slash, nine as
// written and eight without it. A final index.html goes as well, and case does not count in
// comparing, which makes the second link of DuplicateByTheListsComparison a duplicate. Literals
// are split after a hex escape when the next letter is a hex digit too, as in \x9F before e. Pages
// with NUL bytes carry the s suffix, without which they would end at the first NUL.
const PageCase Pages[] = {
    {"LineEndsLf",
     "<a href=\"http://a.example/x\">A</a>\n<a href=\"http://b.example/y\">B</a>\n",
     {"A\xB0 http://a.example/x", "B\xB0 http://b.example/y"},
     {"taken", "taken"}},
    {"LineEndsCrLf",
     "<a href=\"http://a.example/x\">A</a>\r\n<a href=\"http://b.example/y\">B</a>",
     {"A\xB0 http://a.example/x", "B\xB0 http://b.example/y"},
     {"taken", "taken"}},
    {"LineEndsCr",
     "<a href=\"http://a.example/x\">A</a>\r<a href=\"http://b.example/y\">B</a>\r",
     {"A\xB0 http://a.example/x", "B\xB0 http://b.example/y"},
     {"taken", "taken"}},
    {"QuotesAndNoneOnOneLine",
     "<a href='http://q.example/s'>Single</a> <a href=http://q.example/u>None</a>",
     {"None\xB0 http://q.example/u", "Single\xB0 http://q.example/s"},
     {"taken", "taken"}},
    {"AttributesBeforeHrefAnyCase",
     "<A class=\"x\" target=_blank HREF = \"https://c.example/p\" >Cee</A>",
     {"Cee\xB0 https://c.example/p"},
     {"taken"}},
    {"ReferencesDecoded",
     "<a href=\" http://d.example/?a=1&amp;b=2 \">D &amp; &lt;E&gt;</a>",
     {"D & <E>\xB0 http://d.example/?a=1&b=2"},
     {"taken"}},
    {"Schemes",
     "<a href=\"HTTP://E.EXAMPLE/Z\">Upper</a><a href=\"hTTpS://f.example/\">Mixed</a>"
     "<a href=\"mailto:me@g.example\">Mail</a><a href=\"#top\">Top</a>"
     "<a href=\"ftp://h.example/f\">Ftp</a><a href=\"javascript:void(0)\">Js</a>"
     "<a href=\"http:/no.host.example\">No host</a>",
     {"Mixed\xB0 hTTpS://f.example", "Upper\xB0 HTTP://E.EXAMPLE/Z"},
     {"taken", "taken", "scheme", "scheme", "scheme", "scheme", "scheme"}},
    {"RelativeWithoutBase",
     "<a href=\"/rel/page.html\">R</a><a href=\"//host.example/x\">N</a>",
     {},
     {"relative", "relative"}},
    {"RelativeAgainstBase",
     "<head><base href=\" http://base.example/dir/page.html\"></head>"
     "<a href=\"../up/x.htm\">Up</a><a href=\"sub/\">Sub</a><a href=\"?q=1\">Query</a>"
     "<a href=\"//other.example/index.html\">Other</a>",
     {"Other\xB0 http://other.example", "Query\xB0 http://base.example/dir/page.html?q=1",
      "Sub\xB0 http://base.example/dir/sub", "Up\xB0 http://base.example/up/x.htm"},
     {"taken", "taken", "taken", "taken"}},
    {"BaseThatIsNoWebAddress",
     "<base href=\"file:///srv/\"><a href=\"x.html\">X</a><a href=\"https://k.example/y\">Y</a>",
     {"Y\xB0 https://k.example/y"},
     {"relative", "taken"}},
    {"NestedTagsInTheText",
     "<a href=\"http://n.example/q\"><b>Bold</b>  and\r\n <i>it<img src=x alt=Z></i> </a>",
     {"Bold and it\xB0 http://n.example/q"},
     {"taken"}},
    {"EmptyTextTakesTitleThenAltThenUnknown",
     "<a href=\"http://t.example/1\" title=\" The \t title \"> </a>"
     "<a href=\"http://t.example/2\"><img src=p.png alt=\"Pic\"><img alt=\"ture\"></a>"
     "<a href=\"http://t.example/3\"><img src=p.png></a>",
     {"Pic ture\xB0 http://t.example/2", "The title\xB0 http://t.example/1",
      "Unknown Title\xB0 http://t.example/3"},
     {"taken", "taken", "taken"}},
    {"Utf8WithoutMark",
     "<a href=\"http://u.example/\xC3\xBC\">Gr\xC3\xBC\xC3\x9F"
     "e &euro; &eacute;</a>",
     {"Gr\xC3\xBC\xC3\x9F"
      "e \xE2\x82\xAC \xC3\xA9\xB0 http://u.example/\xC3\xBC"},
     {"taken"}},
    {"Utf8WithMark",
     "\xEF\xBB\xBF<a href=\"http://u.example/m\">&eacute;t&eacute;</a>",
     {"\xC3\xA9t\xC3\xA9\xB0 http://u.example/m"},
     {"taken"}},
    // A browser reads a byte that is no UTF-8 as U+FFFD, and sends it in an address as
    // %EF%BF%BD: "?" there would begin a query.
    {"Utf8DeclaredWithAStrayByte",
     "<meta charset=\"UTF-8\"><a href=\"http://m.example/M\xFCller\">a\xFF"
     "b &eacute;</a>",
     {"a\xEF\xBF\xBD"
      "b \xC3\xA9\xB0 http://m.example/M%EF%BF%BDller"},
     {"taken"}},
    // One U+FFFD for the bytes that began a character and broke off, one for each byte that
    // begins none; a U+FFFD the page writes is sent as a browser sends it too.
    {"Utf8BrokenSequencesInAnAddress",
     "\xEF\xBB\xBF<a href=\"http://m.example/\xE2\x82x\xBF\xBF/\xEF\xBF\xBD\">Cut \xF0\x9F</a>",
     {"Cut \xEF\xBF\xBD\xB0 http://m.example/%EF%BF%BDx%EF%BF%BD%EF%BF%BD/%EF%BF%BD"},
     {"taken"}},
    // Every byte is a character of Windows-1252, so an address keeps its bytes, those that
    // would be U+FFFD in UTF-8 as well.
    {"Windows1252",
     "<a href=\"http://w.example/M\xFCller/\xEF\xBF\xBD\">Gr\xFC\xDF"
     "e &euro; &eacute; &#x4E2D;</a>",
     {"Gr\xFC\xDF"
      "e \x80 \xE9 ?\xB0 http://w.example/M\xFCller/\xEF\xBF\xBD"},
     {"taken"}},
    {"NulAndControlBytes",
     "<p title=\"\0\">x</p>\r\n<a href=\"http://z.example/c\">c\x01"
     "d\x1F\te</a>"
     "<a href=\"http://z.example/\x01"
     "d\">Ctl</a><a href=\"http://z.example/\0n\">Nul</a>"
     "<a href=\"http://z.example/t\" title=\"a\0b\x02"
     "c\"></a>"s,
     {"a b c\xB0 http://z.example/t", "cd e\xB0 http://z.example/c"},
     {"taken", "scheme", "scheme", "taken"}},
    {"ShortAfterTrimming",
     "<a href=\"http://a.b\">Ten</a><a href=\"http://ab\">Nine</a><a href=\"http://x/\">Slash</a>",
     {"Ten\xB0 http://a.b"},
     {"taken", "short", "short"}},
    {"DuplicateByTheListsComparison",
     "<a href=\"http://dup.example/\">Same</a><a href=\"HTTP://DUP.EXAMPLE/index.html\">SAME</a>",
     {"Same\xB0 http://dup.example"},
     {"taken", "duplicate"}},
    // A UTF-16 page's text is kept as UTF-8, as a UTF-8 page's is.
    {"Utf16LittleEndian",
     "\xFF\xFE<\0a\0 "
     "\0h\0r\0e\0f\0=\0\"\0h\0t\0t\0p\0:\0/\0/\0x\0.\0e\0x\0a\0m\0p\0l\0e\0/\0\"\0>\0"
     "\xE9\0\xAC\x20-\0\x2D\x4E\x87\x65<\0/\0a\0>\0"s,
     {"\xC3\xA9\xE2\x82\xAC-\xE4\xB8\xAD\xE6\x96\x87\xB0 http://x.example"},
     {"taken"}},
    // A unit of no valid pair is U+FFFD, in an address %EF%BF%BD.
    {"Utf16BigEndian",
     "\xFE\xFF\0<\0a\0 \0h\0r\0e\0f\0=\0h\0t\0t\0p\0:\0/\0/\0y\0.\0e\0x\0a\0m\0p\0l\0e\0/"
     "\xDC\x00\0/\xD5\x5C\0>\0Y\0<\0/\0a\0>"s,
     {"Y\xB0 http://y.example/%EF%BF%BD/\xED\x95\x9C"},
     {"taken"}},
    // A browser shows neither a script's text nor a style's; a noscript's it shows, and its
    // links are links.
    {"ScriptAndStyleTextIsNoPartOfATitle",
     "<a href=\"http://s.example/1\">Go<script>document.write(\"<b>now</b>\")</script> on"
     "<style>a { color: red }</style></a>"
     "<noscript><a href=\"http://s.example/2\">Without <b>script</b></a></noscript>"
     "<a href=\"http://s.example/3\"><script>x()</script></a>",
     {"Go on\xB0 http://s.example/1", "Unknown Title\xB0 http://s.example/3",
      "Without script\xB0 http://s.example/2"},
     {"taken", "taken", "taken"}},
    // A browser reads what a title or a textarea holds as text: no link starts there, and
    // none is missed after it.
    {"NoLinkInsideATitleOrATextarea",
     "<head><title>Home <a href=\"http://t.example/in\">in</a></title></head>"
     "<a href=\"http://t.example/after\">After</a>"
     "<form><textarea><a href=\"http://t.example/typed\">typed</a> <img alt=x></textarea>"
     "<a href=\"http://t.example/next\">Next</a></form>",
     {"After\xB0 http://t.example/after", "Next\xB0 http://t.example/next"},
     {"taken", "taken"}},
};

INSTANTIATE_TEST_SUITE_P(Pages, HtmlPages, ::testing::ValuesIn(Pages), links::testing::CaseName{});

TEST_F(HtmlImportTest, ShowsTheLineTheReadingReachedThenTheCount) {
  list.AddEntry("Old\xB0 http://old.example");
  // The three lines end in LF, CR LF and CR, and each of these counts as one line end, so the
  // caption comes to 3.
  EXPECT_EQ(Import("<a href=\"http://a.example\">A</a>\n\r\n<a href=\"http://b.example\">B</a>\r"),
            "no failure");
  // The closing caption counts the whole list, the old entry with the two new ones, and not what
  // this import added.
  EXPECT_EQ(caption.captions, (Lines{"3 von 3 lines - 0", "Linkfang: 3 URLs collected"}));
  EXPECT_EQ(sink.events, (Lines{"started 1", "opened", "finished 3"}));
}

TEST_F(HtmlImportTest, CaptionFollowsTheReadingThroughALongPage) {
  std::string page;
  for (int i = 0; i < 2000; ++i)
    page += "<a href=\"http://p.example/" + std::to_string(i) + "\">P</a>\n";
  EXPECT_EQ(Import(page), "no failure");
  // Guards the access to the last caption but one, and shows that at least one more came before
  // it.
  ASSERT_GE(caption.captions.size(), 3u);
  EXPECT_EQ(caption.captions.back(), "Linkfang: 2000 URLs collected");
  // The 20 characters compared stop short of the number behind the dash. That number is not fixed
  // here, but it must have left 0, where the pages of one or two links end.
  EXPECT_EQ(caption.captions.end()[-2].substr(0, 20), "2000 von 2000 lines ");
  EXPECT_NE(caption.captions.end()[-2], "2000 von 2000 lines - 0");
}

TEST_F(HtmlImportTest, TakesPagesOfAnyNumberOfLines) {
  // More lines than the 32767 the line import can read. The last line has no line end and still
  // counts, which gives 40001.
  const std::string page = std::string(40000, '\n') + "<a href=\"https://far.example/\">Far</a>";
  EXPECT_EQ(Import(page), "no failure");
  EXPECT_EQ(Entries(), (Lines{"Far\xB0 https://far.example"}));
  EXPECT_EQ(caption.captions.end()[-2], "40001 von 40001 lines - 0");
}

TEST_F(HtmlImportTest, TitleIsCutToLeaveTheAddressWhole) {
  std::string title;
  for (int i = 0; i < 200; ++i) title += "\xC3\xA9";  // 400 bytes of UTF-8
  EXPECT_EQ(Import("<a href=\"http://cut.example/paths\">" + title + "</a>"), "no failure");
  ASSERT_EQ(Entries().size(), 1u);
  const auto entry = Entries()[0];
  // The address's 24 bytes and the separator's 2 are set aside first. The room left for the title
  // is an odd number of bytes, and its last one stays unused, as half a letter would be no UTF-8.
  EXPECT_TRUE(entry.ends_with("\xB0 http://cut.example/paths"));
  // 255 bytes leave 229 for the title: 114 whole characters.
  EXPECT_EQ(entry.size(), 228u + 2 + 24);
}

TEST_F(HtmlImportTest, FullListRefusesTheFirstNewEntryAndKeepsWhatItHas) {
  for (int i = 0; i < links::MaxEntries; ++i) {
    // Appended piece by piece: g++ 12 at -O3 takes "E" + number for an overlapping copy.
    std::string entry = "E";
    entry.append(std::to_string(i)).append("\xB0 http://e.example/").append(std::to_string(i));
    list.AddEntry(entry);
  }
  // A full list does not end the import by itself. E7 is found to be a duplicate and the mail link
  // is turned down by its scheme, neither of which needs room. The first new entry is what fails,
  // and the link after it is never reached, so it has no outcome.
  EXPECT_EQ(
      Import("<a href=\"http://e.example/7\">E7</a>\n<a href=\"mailto:x@y\">M</a>\n"
             "<a href=\"http://new.example\">New</a>\n<a href=\"http://later.example\">L</a>"),
      "Kann Zeile nicht einfügen");
  EXPECT_EQ(list.EntryCount(), links::MaxEntries);
  EXPECT_EQ(sink.outcomes, (Lines{"duplicate", "scheme", "full"}));
  EXPECT_EQ(sink.events.back(), "Kann Zeile nicht einfügen 32767");
  EXPECT_EQ(sink.cause, links::FailureCause::OutOfResources);
}

TEST_F(HtmlImportTest, PageTheParserCannotAffordStopsWithWhatItGaveUpToThere) {
  std::string page = "<a href=\"http://before.example\">Before</a>";
  // Each div stays open, so 5000 of them pass the parser's limit of 4096 open elements before it
  // gets to the second link.
  for (int i = 0; i < 5000; ++i) page += "<div>";
  page += "<a href=\"http://after.example\">After</a>";
  const auto failure = Import(page);
  EXPECT_TRUE(failure.starts_with("Seite nicht ganz gelesen: more than 4096 elements open"))
      << failure;
  // The entry added before the stop remains: the failure does not undo the import.
  EXPECT_EQ(Entries(), (Lines{"Before\xB0 http://before.example"}));
  EXPECT_EQ(sink.events.back().substr(0, 25), "Seite nicht ganz gelesen:");
  // Tells a page broken off by the parser from a full list, which gives OutOfResources.
  EXPECT_EQ(sink.cause, links::FailureCause::ParseStopped);
}

TEST_F(HtmlImportTest, PageOfMoreNewLinksThanTheListTakesFillsIt) {
  std::string page;
  // The bound is inclusive, which makes one link more than MaxEntries. The addresses differ, so
  // none is a duplicate, and the last finds no room.
  for (int i = 0; i <= links::MaxEntries; ++i)
    page += "<a href=\"http://n.example/" + std::to_string(i) + "\">N</a>\n";
  EXPECT_EQ(Import(page), "Kann Zeile nicht einfügen");
  EXPECT_EQ(list.EntryCount(), links::MaxEntries);
  EXPECT_EQ(sink.outcomes.back(), "full");
}

TEST_F(HtmlImportTest, DuplicateAcrossFilesAndAcrossTheTwoImports) {
  const auto faithful = File("<a href=\"http://both.example/\">Both</a>\r\n");
  // This import gets no sink, so its anchor is not among the outcomes at the end. It drops the
  // final slash, so the next page's address without one is a duplicate.
  links::Import(faithful, list, caption);
  EXPECT_EQ(
      Import("<a href=\"http://both.example\">Both</a><a href=\"https://one.example\">One</a>"),
      "no failure");
  // Differs from the entry in case alone: it is refused, and the spelling added first stays.
  EXPECT_EQ(Import("<a href=\"https://ONE.example\">one</a>"), "no failure");
  EXPECT_EQ(Entries(), (Lines{"Both\xB0 http://both.example", "One\xB0 https://one.example"}));
  EXPECT_EQ(sink.outcomes, (Lines{"duplicate", "taken", "duplicate"}));
}

TEST_F(HtmlImportTest, FileThatCannotBeOpenedLeavesListAndCaption) {
  list.AddEntry("Kept\xB0 http://kept.example");
  const auto missing = dir.File("missing.html");
  EXPECT_EQ(links::testing::FailureOf([&] { ImportHtml(missing, list, caption, &sink); }),
            "Datei nicht gefunden");
  EXPECT_EQ(Entries(), (Lines{"Kept\xB0 http://kept.example"}));
  EXPECT_TRUE(caption.captions.empty());
  // Started is told before the attempt to open, so even this failure follows a start; Opened is
  // left out.
  EXPECT_EQ(sink.events, (Lines{"started 1", "Datei nicht gefunden 1"}));
  // A directory exists but cannot be read as a page, which has a message of its own. This call
  // also does without a sink.
  EXPECT_EQ(links::testing::FailureOf([&] { ImportHtml(dir.Path().string(), list, caption); }),
            "Dateizugriff verweigert");
}

// A control sees every byte the parser reads, and a cancel ends the import at the next read,
// before the parser meets anything more, telling the sink nothing of it.
TEST_F(HtmlImportTest, ControlCountsTheBytesAndCancelsAtTheNextRead) {
  std::string bytes;
  // Some 167,000 bytes, enough to need more than one read, which the cancelled run below depends
  // on.
  for (int i = 0; i < 4000; ++i)
    bytes += "<a href=\"http://e" + std::to_string(i) + ".example/\">Entry</a>\n";
  const auto path = File(bytes);
  ImportControl control;
  ImportHtml(path, list, caption, &sink, &control);
  // The survey ahead of the reading goes over the file too, but its bytes are not counted, or this
  // would come to more than the file's size.
  EXPECT_EQ(control.bytesRead, bytes.size());
  EXPECT_EQ(list.EntryCount(), 4000);

  // Cancelled once the first block has been read: its anchors are in, the rest never read.
  class CancellingCaption : public links::StatusCaption {
   public:
    explicit CancellingCaption(ImportControl& control) : m_control(control) {}
    // ImportHtml calls this while it works, so the flag is set in the middle of an import without
    // a second thread.
    void SetCaption(std::string_view) override { m_control.cancel = true; }

   private:
    // Held by reference: it has to be the very object given to ImportHtml, and has to outlive this
    // caption.
    ImportControl& m_control;
  };
  links::MemoryLinkList cancelled;
  ImportControl cancelling;
  CancellingCaption cancelCaption(cancelling);
  RecordingSink told;
  EXPECT_THROW(ImportHtml(path, cancelled, cancelCaption, &told, &cancelling), ImportCancelled);
  // Entries added before the cancel stay in the list; fewer than 4000 shows that it took hold
  // midway.
  EXPECT_GT(cancelled.EntryCount(), 0);
  EXPECT_LT(cancelled.EntryCount(), 4000);
  EXPECT_LT(cancelling.bytesRead, bytes.size());
  // After a cancel neither Finished nor Failed follows, so the exception is the only sign that the
  // import has ended.
  EXPECT_EQ(told.events, (Lines{"started 0", "opened"}));

  // Cancelled before it began: the survey stops at its first block, and nothing is read.
  links::MemoryLinkList untouched;
  ImportControl early;
  early.cancel = true;
  EXPECT_THROW(ImportHtml(path, untouched, caption, nullptr, &early), ImportCancelled);
  EXPECT_EQ(untouched.EntryCount(), 0);
  EXPECT_EQ(early.bytesRead, 0u);
}

}  // namespace
}  // namespace html
