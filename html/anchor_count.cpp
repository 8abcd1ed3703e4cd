/*
 * Streams the file's bytes through AnchorParser with default options and adds one for each anchor
 * its sink receives, keeping none of them.
 */
#include "html/anchor_count.h"

#include "html/anchor_parser.h"
#include "links/input_file.h"

namespace html {

std::size_t CountAnchors(const std::string& path) {
  links::InputFile file(path);
  std::size_t count = 0;
  AnchorParser::Parse([&file](char* buffer, std::size_t size) { return file.read(buffer, size); },
                      [&count](const ParsedAnchor&) { ++count; });
  return count;
}

}  // namespace html
