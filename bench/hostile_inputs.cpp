/*
 * Writes test files of any size while holding little more than one block of them in memory.
 * HostileShapes hands out a fixed table of head, unit and tail, and WriteHostileFile turns one row
 * into a file: AppendUnit grows a string unit by unit, and the string goes to the stream and is
 * emptied when it reaches BlockSize.
 */
#include "bench/hostile_inputs.h"

#include <fstream>
#include <stdexcept>

namespace bench {
namespace {

constexpr std::size_t BlockSize = 1 << 20;

// "x%d=1" with n in place of %d; a unit without %d as it is.
void AppendUnit(std::string& out, const std::string& unit, std::uint64_t n) {
  // Only the first %d is replaced: " a%d=1" with n = 7 gives " a7=1".
  const auto at = unit.find("%d");
  if (at == std::string::npos) {
    out += unit;
    return;
  }
  out.append(unit, 0, at);
  out += std::to_string(n);
  out.append(unit, at + 2);
}

// A tag of 10^4 attributes: libxml2 checks each against every one before it.
std::string ManyAttributes() {
  std::string tag = "<a href=\"http://x.example/\"";
  for (int i = 0; i < 10'000; ++i) tag += " b" + std::to_string(i) + "=1";
  return tag + ">x</a>";
}

const char* const BookmarkHead =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
    "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks Menu</H1>\n\n<DL><p>\n";
const char* const BookmarkLine =
    "    <DT><A HREF=\"http://x.example/page\" ADD_DATE=\"1700000000\" "
    "LAST_MODIFIED=\"1700000000\">A bookmark</A>\n";

}  // namespace

const std::vector<HostileShape>& HostileShapes() {
  // Built once, on the first call; callers may keep pointers to the rows for the rest of main.
  static const std::vector<HostileShape> shapes = {
      {"cr_bytes", "", "\r", ""},
      {"one_line_of_anchors", "", "<a href=\"http://x.example/\">x</a>", ""},
      {"unclosed_comment", "<a href=\"http://a.example/\">A</a>\r\n<!--", "x", ""},
      {"deep_nesting", "<a href=\"http://a.example/\">A</a>\r\n", "<div>", ""},
      {"one_tag_of_attributes", "<a href=\"http://a.example/\">A</a>\r\n<a href=\"http://x/\"",
       " a%d=1", ">x</a>"},
      {"tags_of_many_attributes", "", ManyAttributes(), ""},
      {"anchors_never_closed", "", "<a href=\"http://x.example/\">x", ""},
      {"tags_alone", "<a href=\"http://a.example/\">A</a>\r\n", "<br>", "", false},
      {"references_alone", "<a href=\"http://a.example/\">A</a>\r\n<p>", "&amp;", "", false},
      // As browsers write it, one folder of LF lines: read through, as far as the report's
      // bound of anchors.
      {"bookmark_export", BookmarkHead, BookmarkLine, "</DL><p>\n"},
  };
  return shapes;
}

void WriteHostileFile(const HostileShape& shape, std::uint64_t size, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string block = shape.head;
  std::uint64_t written = 0;
  const std::uint64_t body = size > shape.head.size() + shape.tail.size()
                                 ? size - shape.head.size() - shape.tail.size()
                                 : 0;
  // written + block.size() counts all bytes so far, head included, so the units stop at size less
  // the tail. The last unit goes in whole: 29-byte units with no head or tail take 36,158 to fill
  // 1 MiB, 6 bytes over. A size below head and tail leaves body at 0 and writes those two alone.
  for (std::uint64_t n = 0; written + block.size() < body + shape.head.size(); ++n) {
    AppendUnit(block, shape.unit, n);
    if (block.size() >= BlockSize) {
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      written += block.size();
      block.clear();
    }
  }
  block += shape.tail;
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
  // A stream that failed to open or to write stays failed, so this one check covers the steps
  // before it.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace bench
