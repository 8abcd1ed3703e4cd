// How the collection's bytes are shown on screen. The bytes themselves never change: this is
// for display only. Files saved by other programs mix encodings, so each piece of text is read
// as UTF-8 where its bytes are valid UTF-8 and as Windows-1252 otherwise.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// True when bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// bytes as UTF-8 where valid, else as Windows-1252. Control characters, the line and paragraph
// separators and the bytes that Windows-1252 leaves undefined become U+FFFD, so that no byte
// can break a line of the list.
QString TextFromBytes(std::string_view bytes);

// A list line: the title and the URL decoded each on its own, the separator shown as "°".
// An entry without a separator (a bare URL) is decoded as one piece.
QString EntryDisplayText(std::string_view entry);

// A line of tab-separated fields (linkfang-collect's --report line, a check results row) as
// text: each field decoded on its own, since a path is mostly UTF-8 and an address from a page
// mostly Windows-1252; "\n" ends it.
QString ReportLineText(std::string_view line);

// text as the Windows-1252 bytes that TextFromBytes shows as it; nothing when a character has
// no such byte.
std::optional<std::string> Cp1252Bytes(const QString& text);

}  // namespace app
