// Files that someone who wants to hurt the program, or only a broken tool, might hand it: each
// of a shape that once made the import report (and the HTML parser beneath it) use memory or
// time far beyond the file's size, written at any size in a stream of small blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct HostileShape {
  const char* name;
  // The file's bytes: head, then unit again and again until the size is reached, then tail.
  // A unit with "%d" has it replaced by a running number, so that no two units are alike.
  std::string head;
  std::string unit;
  std::string tail;
  // At 64 MiB the report stops at one of its bounds or the parser's; the others are read to
  // their end, in little memory.
  bool stops = true;
};

// CR bytes alone; one line of anchors; an unclosed comment; deep nesting; one tag of
// attributes without end; many tags of 10^4 attributes each; anchors never closed; tags with
// no text between them; text of character references alone; a bookmark export.
const std::vector<HostileShape>& HostileShapes();

// Writes shape at about size bytes (never more than the unit's length over) to path. Throws
// std::runtime_error when the file cannot be written.
void WriteHostileFile(const HostileShape& shape, std::uint64_t size, const std::string& path);

}  // namespace bench
