// How many anchors a file holds as an HTML parser sees it.
#pragma once

#include <cstddef>
#include <string>

namespace html {

// The `a` elements with an href that AnchorParser lists in the file at path. Throws
// EInOutError when the file cannot be opened or read, std::bad_alloc as AnchorParser does.
std::size_t CountAnchors(const std::string& path);

}  // namespace html
