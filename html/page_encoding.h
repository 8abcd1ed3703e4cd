// How a page's bytes are handed to the HTML parser, one character at a time: the parser is
// given ISO-8859-1 for a page read byte by byte, UTF-8 for the others, and these are the
// rules by which a character of the file becomes the parser's UTF-8 and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace html {

enum class PageEncoding : std::uint8_t {
  Latin1,   // every byte one character, as ISO-8859-1 gives it
  Utf8,     // UTF-8; bytes of no valid sequence are read as U+FFFD, one for each run that a
            // browser replaces (a lead byte and what fits it, or a byte that begins nothing)
  Utf16Le,  // UTF-16, little endian; a unit of no valid pair is read as U+FFFD
  Utf16Be,
};

constexpr bool IsUtf16(PageEncoding encoding) {
  return encoding == PageEncoding::Utf16Le || encoding == PageEncoding::Utf16Be;
}

// The encoding a byte order mark at the start of head stands for (Utf8, Utf16Le or Utf16Be);
// Latin1 where head begins with none. UTF-16's takes two bytes, UTF-8's three.
PageEncoding ByteOrderMarkOf(std::string_view head);

// The parser stops reading at a NUL wherever it stands and loses everything behind it; a
// browser ignores the NUL in text and reads on. Given this byte instead, the parser drops it
// from text as well, keeps it in attribute values, and reads on.
inline constexpr char NulStandIn = '\x01';

// One character at the start of bytes: how many of the file's bytes it takes and how many of
// the parser's UTF-8 bytes it gives. fileLength is 0 where bytes hold only the start of a
// character (and end is false: more bytes follow).
struct CharSpan {
  std::size_t fileLength = 0;
  std::size_t parserLength = 0;
};
CharSpan NextChar(PageEncoding encoding, std::string_view bytes, bool end);

// Appends the parser's bytes for the file's bytes to out and gives how many of the file's
// bytes it used up; the bytes of a character cut by the end of bytes wait unless end is set.
std::size_t AppendParserBytes(PageEncoding encoding, std::string_view bytes, bool end,
                              std::string& out);

// The NUL bytes of an ISO-8859-1 page's bytes replaced by NulStandIn, in place.
void ReplaceNuls(char* bytes, std::size_t size);

// The length of the valid UTF-8 sequence at the start of bytes (1 for ASCII); 0 where none
// starts there; SIZE_MAX where bytes end inside a sequence that is valid so far.
std::size_t Utf8SequenceLength(std::string_view bytes);

// The bytes at the start of bytes that one U+FFFD stands for where no valid UTF-8 sequence
// starts there: a lead byte with the bytes that fit it before one does not, else one byte.
std::size_t Utf8InvalidLength(std::string_view bytes);

// The name of the encoding the parser is told.
const char* ParserEncodingName(PageEncoding encoding);

}  // namespace html
