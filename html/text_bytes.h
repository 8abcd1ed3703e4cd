// The parser's UTF-8 text as the bytes a caller keeps: the page's own bytes for a page read
// as ISO-8859-1, Windows-1252, or UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace html {

enum class TextBytes : std::uint8_t {
  Latin1,       // a character up to U+00FF as its byte, any other as "?"
  Windows1252,  // a character as its Windows-1252 byte, one that has none as "?"
  Utf8,         // as it is
};

// Appends the text of utf8 to out until out holds limit bytes, never part of a character.
void AppendTextBytes(std::string& out, std::string_view utf8, std::size_t limit, TextBytes bytes);

// Appends the UTF-8 of the character that byte stands for in Windows-1252; U+FFFD for the five
// bytes that it leaves undefined.
void AppendWindows1252AsUtf8(std::string& out, unsigned char byte);

}  // namespace html
