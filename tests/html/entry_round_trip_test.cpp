// Entries whose bytes a careless split, a cut or a raw write would spoil, taken in by either
// import, kept by the list, saved in both forms and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/html_import.h"
#include "links/captions.h"
#include "links/entry.h"
#include "links/import.h"
#include "links/link_page.h"
#include "links/list_selection.h"
#include "links/product_info.h"
#include "links/stored_link_list.h"
#include "links/url_list.h"
#include "tests/links/case_name.h"
#include "tests/links/string_sink.h"
#include "tests/links/temp_dir.h"

namespace html {
namespace {

using namespace std::string_literals;
using links::TitleKind;

// "сегодня а завтра" in UTF-8: its "а " is D0 B0 20, the separator's bytes behind a D0.
const std::string Cyrillic =
    "\xD1\x81\xD0\xB5\xD0\xB3\xD0\xBE\xD0\xB4\xD0\xBD\xD1\x8F \xD0\xB0 "
    "\xD0\xB7\xD0\xB0\xD0\xB2\xD1\x82\xD1\x80\xD0\xB0";
const std::string Utf8Head = "<meta charset=\"utf-8\">\r\n";
const std::string LongURL = "https://long.example/" + std::string(1979, 'p');  // 2,000 bytes

struct EntryCase {
  const char* name;
  TitleKind kind;    // Markup: the line import reads the page; Text: the HTML import
  std::string page;  // the file imported
  std::string title, url;
  std::string pageLine;  // the link page's line for the entry, CR LF left off
};

std::string MarkupLine(const std::string& url, const std::string& title) {
  return "<li><a href=\"" + url + "\">" + title + "</a></li>";
}

// A line the line import reads: its anchor and nothing else.
EntryCase Markup(const char* name, const std::string& url, const std::string& title) {
  return {name, TitleKind::Markup,     "<a href=\"" + url + "\">" + title + "</a>\r\n", title,
          url,  MarkupLine(url, title)};
}

const EntryCase Cases[] = {
    // The title holds the separator: its address was its title's tail and the separator.
    Markup("utf8_title_holding_the_separator", "http://ru.example", Cyrillic),
    {"utf8_text_title_holding_the_separator", TitleKind::Text,
     Utf8Head + "<a href=\"http://ru.example/\">" + Cyrillic + "</a>", Cyrillic,
     "http://ru.example", MarkupLine("http://ru.example", Cyrillic)},
    Markup("cp1252_title_holding_the_separator", "http://deg.example", "25\xB0 warm \xB0 dry"),
    {"cp1252_text_title_holding_the_separator", TitleKind::Text,
     "<a href=\"http://deg.example\">25\xB0 warm</a>", "25\xB0 warm", "http://deg.example",
     MarkupLine("http://deg.example", "25\xB0 warm")},
    // A markup title is written as the page had it: tags, references and quotes.
    Markup("tags_in_a_markup_title", "http://b.example", "a <b>bold</b> word"),
    Markup("references_in_a_markup_title", "http://r.example", "A &amp; B &lt;c&gt;"),
    Markup("quotes_in_a_markup_title", "http://q.example", "say \"hi\""),
    Markup("nul_in_a_markup_title", "http://n.example", "n\0l byte"s),
    // Decoded text must not turn into markup, nor an address end its attribute.
    {"references_in_a_text_title", TitleKind::Text,
     "<a href=\"http://t.example/?a=1&amp;b=2\">A &amp; B &lt;script&gt;alert(1)&lt;/script&gt;"
     "</a>",
     "A & B <script>alert(1)</script>", "http://t.example/?a=1&b=2",
     "<li><a href=\"http://t.example/?a=1&amp;b=2\">A &amp; B "
     "&lt;script&gt;alert(1)&lt;/script&gt;</a></li>"},
    {"quotes_in_a_text_title_and_address", TitleKind::Text,
     "<a href=\"http://q.example/&quot;x&quot;\">say &quot;hi&quot;</a>", "say \"hi\"",
     "http://q.example/\"x\"",
     "<li><a href=\"http://q.example/&quot;x&quot;\">say &quot;hi&quot;</a></li>"},
    // An address is never cut: the title gives way first, down to nothing.
    {"address_of_2000_bytes", TitleKind::Text, "<a href=\"" + LongURL + "\">Playground</a>", "",
     LongURL, MarkupLine(LongURL, "")},
    {"address_of_254_bytes", TitleKind::Text,
     "<a href=\"https://e.example/" + std::string(236, 'q') + "\">Edge</a>", "",
     "https://e.example/" + std::string(236, 'q'),
     MarkupLine("https://e.example/" + std::string(236, 'q'), "")},
    {"title_shortened_beside_its_address", TitleKind::Text,
     "<a href=\"https://s.example/" + std::string(82, 'q') + "\">" + std::string(200, 't') + "</a>",
     std::string(153, 't'), "https://s.example/" + std::string(82, 'q'),
     MarkupLine("https://s.example/" + std::string(82, 'q'), std::string(153, 't'))},
};

class EntryRoundTrip : public ::testing::TestWithParam<EntryCase> {
 protected:
  // Reads path by the case's import into list.
  void Import(const std::string& path, links::LinkList& into) {
    if (GetParam().kind == TitleKind::Text)
      ImportHtml(path, into, caption);
    else
      links::Import(path, into, caption);
  }

  // The position of the entry whose address is url, or -1.
  static int WithURL(const links::LinkList& list, const std::string& url) {
    for (int i = 0; i < list.EntryCount(); ++i)
      if (links::EntryURL(list, i) == url) return i;
    return -1;
  }

  links::testing::TempDir dir;
  links::LatestCaption caption;
};

TEST_P(EntryRoundTrip, KeptSavedAndReadBack) {
  const EntryCase& c = GetParam();
  const std::string path = dir.Write("in.html", c.page);
  links::MemoryLinkList list;
  Import(path, list);
  ASSERT_EQ(list.EntryCount(), 1);
  EXPECT_EQ(list.EntryAt(0), links::MakeEntry(c.title, c.url));
  EXPECT_EQ(links::EntryTitle(list, 0), c.title);
  EXPECT_EQ(links::EntryURL(list, 0), c.url);
  EXPECT_EQ(list.FactsAt(0).kind, c.kind);
  EXPECT_EQ(list.FactsAt(0).source, path);

  links::testing::StringSink page;
  links::WriteLinkPage(list, page, "page.htm", "1/2/34");
  EXPECT_NE(page.written.find("-->\r\n" + c.pageLine + "\r\n<!--"), std::string::npos)
      << page.written;

  // Read back by the same import: the same title and address.
  links::MemoryLinkList again;
  Import(dir.Write("page.htm", page.written), again);
  const int back = WithURL(again, c.url);
  ASSERT_NE(back, -1);
  EXPECT_EQ(links::EntryTitle(again, back), c.title);

  // The same address once more beside it, under another title, repeats it.
  list.AddEntry(links::MakeEntry("zz other", c.url),
                {links::KeptTitleLength(8, c.url.size()), TitleKind::Markup, {}});
  EXPECT_EQ(links::RepeatedAddresses(list), std::vector<int>{1});

  links::testing::StringSink urls;
  links::WriteUrlList(list, urls, caption);
  EXPECT_EQ(urls.written, c.url + "\r\n" + c.url + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryRoundTrip, ::testing::ValuesIn(Cases),
                         links::testing::CaseName());

// A full list of text titles that hold the separator and addresses with "&", saved as the link
// page and read back as HTML, entry for entry. (The line import reads no file of more than
// 32767 lines, which a page of a full list is.) One entry is the page's own credit link, which
// the reading meets first.
TEST(EntryRoundTripFullList, EveryEntryComesBackWhole) {
  links::MemoryLinkList list;
  const std::string credit =
      links::MakeEntry(links::product::AuthorName, links::product::AuthorPageURL);
  list.AddEntry(credit, {links::product::AuthorName.size(), TitleKind::Text, {}});
  for (int i = 1; i < links::MaxEntries; ++i) {
    const std::string n = std::to_string(100000 + i);
    const std::string title = "\xD0\xB0 " + n + " & <i>";
    const std::string url = "https://f.example/?n=" + n + "&x=\"y\"";
    list.AddEntry(links::MakeEntry(title, url), {title.size(), TitleKind::Text, {}});
  }
  links::testing::StringSink page;
  links::WriteLinkPage(list, page, "full.htm", "1/2/34");

  links::testing::TempDir dir;
  links::MemoryLinkList again;
  links::LatestCaption caption;
  ImportHtml(dir.Write("full.htm", page.written), again, caption);
  ASSERT_EQ(again.EntryCount(), list.EntryCount());
  for (int i = 0; i < list.EntryCount(); ++i) {
    ASSERT_EQ(again.EntryAt(i), list.EntryAt(i)) << i;
    ASSERT_EQ(links::EntryURL(again, i), links::EntryURL(list, i)) << i;
  }
}

}  // namespace
}  // namespace html
