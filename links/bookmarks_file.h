// The collection saved as a browser's bookmarks file, in the layout that browsers export and
// import: one bookmark a line, a folder for each file the entries came from, UTF-8 throughout,
// CR LF after every line as in the other two forms (browsers read LF and CR LF alike). The
// named file is replaced only once it is written whole.
//
// The bytes of the list are not text yet: a title may be a page's markup, and any piece may be
// Windows-1252. What a browser would show for them is made by a BookmarkText, which the caller
// hands in: making it takes an HTML parser, which this library does not have (html/browser_text.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "links/byte_sink.h"
#include "links/link_list.h"

namespace links {

// Turns the collection's bytes into the UTF-8 text a browser shows for them, written as the
// text of an HTML file: "&", "<", ">" and '"' as the references "&amp;", "&lt;", "&gt;" and
// "&quot;" (links/html_escape.h), so that a browser reads back exactly that text.
class BookmarkText {
 public:
  virtual ~BookmarkText() = default;
  // bytes as text: UTF-8 where they are valid UTF-8, Windows-1252 otherwise, every control
  // character a space.
  virtual void AppendText(std::string& out, std::string_view bytes) const = 0;
  // The text a browser shows for markup read as AppendText reads bytes: tags dropped,
  // character references decoded. Nothing when it shows nothing.
  virtual void AppendMarkupText(std::string& out, std::string_view markup) const = 0;
  // The value of an attribute as it stood in a page, read as AppendText reads bytes, as a
  // browser reads it: character references decoded.
  virtual void AppendMarkupAttribute(std::string& out, std::string_view markup) const = 0;
};

// The file for the list in list order, every entry and folder dated saveTime (seconds since
// 1970), each entry split where the list says its title ends. Entries whose source is known
// go into one folder per source, named after its last path component,
// the folders in the order of their first entries; the others stand at the top, first. A
// markup entry's address is read as the attribute it was, a text entry's as text. An entry
// whose title shows nothing is titled with its address. Throws EInOutError; an existing
// file of that name then stays as it was.
void WriteBookmarks(const LinkList& list, const BookmarkText& text, std::int64_t saveTime,
                    const std::string& fileName);

// The same file written to sink and committed. Throws EInOutError.
void WriteBookmarks(const LinkList& list, const BookmarkText& text, std::int64_t saveTime,
                    ByteSink& sink);

}  // namespace links
