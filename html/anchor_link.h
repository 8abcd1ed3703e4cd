// What one anchor of a page read as HTML gives the link list: the address it leads to and the
// title a browser shows for it, or why it gives no entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "html/anchor_parser.h"

namespace html {

// What became of an anchor, in the order the import decides it.
enum class HtmlOutcome : std::uint8_t {
  Scheme,     // its address is no http:// or https:// URL: another scheme (mailto:, ftp:,
              // javascript: ...), a fragment of the page itself, or a byte below 0x20 in it
  Relative,   // a relative address, and the page has no base element with an absolute
              // http(s) address to resolve it against
  Short,      // the URL has fewer than 10 bytes
  Full,       // the list held 32767 entries and refused it
  Duplicate,  // the list already held an equal entry
  Taken,      // added to the list
};

struct LinkAddress {
  // The absolute URL, trimmed as the list keeps URLs (links::TrimURL); empty unless usable.
  std::string url;
  bool usable = false;
  HtmlOutcome refusal = HtmlOutcome::Scheme;  // when not usable: Scheme, Relative or Short
};

// The href with the white space around it removed; taken when it begins with http:// or
// https:// in any letter case, or when it is relative and the page's base is such a URL (then
// resolved against it by RFC 3986). In UTF-8 text (text), U+FFFD is written %EF%BF%BD, as a
// browser writes it; every other byte stays as it is.
LinkAddress AddressOf(const ParsedAnchor& anchor, TextBytes text);

// The element's text; where that is empty its title attribute, then its images' alt, then
// "Unknown Title". Cut to at most room bytes, in UTF-8 (text is UTF-8) never inside a
// character.
std::string TitleOf(const ParsedAnchor& anchor, std::size_t room, TextBytes text);

// The title of the entry that the anchor gives with the address's URL: TitleOf with the room
// that URL leaves in an entry, so that MakeEntry never cuts into the URL.
std::string EntryTitleOf(const ParsedAnchor& anchor, const LinkAddress& address, TextBytes text);

}  // namespace html
