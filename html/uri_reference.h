// URI references as RFC 3986 resolves them, on the strings as they are: no character is
// checked, escaped or changed, so an address a page writes with a blank or a non-ASCII byte
// resolves the way a browser's does. (libxml2's xmlBuildURI refuses such addresses, and keeps
// the dot segments of a reference that begins with "/", which section 5.4.2 removes.)
#pragma once

#include <string>
#include <string_view>

namespace html {

// The scheme of reference, without its ":"; empty where it has none (section 3.1: a letter,
// then letters, digits, "+", "-" or ".").
std::string_view SchemeOf(std::string_view reference);

// reference resolved against base (section 5.2, strict); base must have a scheme.
std::string ResolveReference(std::string_view reference, std::string_view base);

}  // namespace html
