// One link as one line of bytes: title, the separator 0xB0 0x20 ("° " in Windows-1252), URL.
// The bytes alone do not tell where the title ends: a title may hold the separator's bytes
// (Cyrillic "а " is D0 B0 20 in UTF-8), so the list keeps each entry's title length beside it
// (link_list.h) and splits there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace links {

inline constexpr std::string_view EntrySeparator = "\xB0 ";
// The most bytes of an entry whose address leaves room for them; a longer address is kept
// whole in a longer entry.
inline constexpr std::size_t MaxEntryLength = 255;
inline constexpr std::string_view UnknownTitle = "Unknown Title";
// The title length of an entry that holds no separator where its title ends.
inline constexpr std::size_t NoSeparator = std::string_view::npos;

// What an entry's title is: the page's bytes as they stood, tags and character references
// included (the line import), or text as a browser shows it (the HTML import).
enum class TitleKind : std::uint8_t { Markup, Text };

// Title, separator and URL. When they exceed MaxEntryLength the title is shortened, down to
// nothing, so that separator and URL stay whole; the URL is never cut, so an entry with a URL
// longer than MaxEntryLength - 2 is longer than MaxEntryLength.
std::string MakeEntry(std::string_view title, std::string_view url);
// The same into entry, whose buffer an importer reuses from one anchor to the next; title and
// url must not lie in entry. Gives how many bytes of the title it kept.
std::size_t AssignEntry(std::string& entry, std::string_view title, std::string_view url);
// How many bytes of a title MakeEntry keeps beside a URL of urlLength bytes.
std::size_t KeptTitleLength(std::size_t titleLength, std::size_t urlLength);

// The entry split after titleLength bytes, where MakeEntry put the separator: the title, and
// every byte behind the separator. With NoSeparator the title is empty and the URL reads from
// the entry's second byte.
std::string_view EntryTitle(std::string_view entry, std::size_t titleLength);
std::string_view EntryURL(std::string_view entry, std::size_t titleLength);

// Where the first separator the bytes hold begins, or NoSeparator: the title length of an entry
// whose title holds no separator, and the only one a bare text has.
std::size_t FirstSeparator(std::string_view entry);

// A bare text split at its first separator. For an entry of the list, split where the list
// says its title ends (EntryTitle(list, i) in link_list.h).
std::string_view EntryTitle(std::string_view entry);
std::string_view EntryURL(std::string_view entry);

}  // namespace links
