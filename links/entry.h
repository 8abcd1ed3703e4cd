// One link as one line of bytes: title, the separator 0xB0 0x20 ("° " in Windows-1252), URL.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace links {

inline constexpr std::string_view EntrySeparator = "\xB0 ";
inline constexpr std::size_t MaxEntryLength = 255;
inline constexpr std::string_view UnknownTitle = "Unknown Title";

// Title, separator and URL. When they exceed MaxEntryLength the title is shortened so that
// separator and URL stay whole; only a URL longer than MaxEntryLength - 2 is itself cut.
std::string MakeEntry(std::string_view title, std::string_view url);
// The same into entry, whose buffer an importer reuses from one anchor to the next; title and
// url must not lie in entry.
void AssignEntry(std::string& entry, std::string_view title, std::string_view url);

// The bytes before the first separator; empty when there is none.
std::string_view EntryTitle(std::string_view entry);

// Every byte behind the first separator; from the entry's second byte on when there is none.
std::string_view EntryURL(std::string_view entry);

}  // namespace links
