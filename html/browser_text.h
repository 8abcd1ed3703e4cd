// The text a browser shows for the collection's bytes, for the bookmarks file
// (links/bookmarks_file.h). Bytes are read as the window shows them: UTF-8 where the piece is
// valid UTF-8, Windows-1252 otherwise. A markup title is read as the HTML import reads an
// anchor's text (anchor_parser.h): through libxml2's HTML parser, tags and comments dropped,
// character references decoded, white space collapsed.
#pragma once

#include <string>
#include <string_view>

#include "links/bookmarks_file.h"

namespace html {

class BrowserText : public links::BookmarkText {
 public:
  // Every control character (below 0x20, 0x7F, U+0080 to U+009F) becomes a space. Printable
  // ASCII without anything to escape, the bulk of any list, goes out as it is at once.
  void AppendText(std::string& out, std::string_view bytes) const override;
  // Runs of white space become one space, none at either end; where the markup shows no text,
  // the alt text of its images. Throws std::bad_alloc.
  void AppendMarkupText(std::string& out, std::string_view markup) const override;
  // As the HTML import reads an href. Throws std::bad_alloc.
  void AppendMarkupAttribute(std::string& out, std::string_view markup) const override;
};

}  // namespace html
