/*
 * Writes a link list as an HTML page into a byte sink, line by line. The overload taking only a
 * file name opens a file sink and hands it to the other, which sends the fixed head, one item per
 * entry in list order and the fixed tail through a PageWriter, then commits. The writer gathers
 * each line in one reused buffer and passes it on whole.
 */
#include "links/link_page.h"

#include <string>

#include "links/entry.h"
#include "links/html_escape.h"
#include "links/product_info.h"

namespace links {
namespace {

constexpr std::string_view LineEnd = "\r\n";

class PageWriter {
 public:
  explicit PageWriter(ByteSink& sink) : m_sink(sink) {}

  template <typename... Parts>
  void Line(const Parts&... parts) {
    m_line.clear();
    (m_line.append(parts), ...);
    m_line.append(LineEnd);
    m_sink.Write(m_line);
  }
  // A markup title stands as the page had it, tags and references included, and so does its
  // address; a text title and its address are text, which must not turn into markup here.
  void Item(std::string_view entry, const EntryFacts& facts) {
    const std::string_view url = EntryURL(entry, facts.titleLength);
    const std::string_view title = EntryTitle(entry, facts.titleLength);
    if (facts.kind == TitleKind::Markup)
      return Line("<li><a href=\"", url, "\">", title, "</a></li>");
    // Built straight in the buffer, since the escaping appends to a string and Line() would clear
    // this one first. A title a&b is written as a&amp;b.
    m_line.assign("<li><a href=\"");
    AppendHtmlEscaped(m_line, url);
    m_line.append("\">");
    AppendHtmlEscaped(m_line, title);
    m_line.append("</a></li>").append(LineEnd);
    m_sink.Write(m_line);
  }
  void Commit() { m_sink.Commit(); }

 private:
  ByteSink& m_sink;
  std::string m_line;
};

}  // namespace

void WriteLinkPage(const LinkList& list, const std::string& fileName, std::string_view dateText) {
  OutputFileSink file(fileName);
  WriteLinkPage(list, file, fileName, dateText);
}

void WriteLinkPage(const LinkList& list, ByteSink& sink, std::string_view fileName,
                   std::string_view dateText) {
  PageWriter page(sink);
  page.Line("<HTML>");
  page.Line("<HEAD>");
  page.Line("<TITLE>Linkfang - ", fileName, "</TITLE>");
  page.Line("</HEAD>");
  page.Line("<BODY>");
  page.Line("<h1>Linkfang</h1>");
  page.Line("<i>written by <a href=\"", product::AuthorPageURL, "\">", product::AuthorName,
            "</a></i>");
  page.Line("<br><br>", std::to_string(list.EntryCount()), " URLs collected; ", dateText);
  page.Line("<br>To include the links into your own files,");
  page.Line(" view the source code and follow the directions.<hr>");
  page.Line("<!-- COPY AND PASTE THE FOLLOWING CODE INTO YOUR OWN HTML - FILE -->");
  const int n = list.EntryCount();
  // The views from EntryAt hold until the list changes, and nothing in this loop changes it. An
  // empty list puts the two marker comments on adjacent lines.
  for (int i = 0; i < n; ++i) page.Item(list.EntryAt(i), list.FactsAt(i));
  page.Line("<!-- END OF YOUR CODE -->");
  page.Line("</BODY>");
  page.Line("</HTML>");
  // Must stay last: an exception from any line above skips it, so a half-written page is not
  // committed.
  page.Commit();
}

}  // namespace links
