// Where the href of a start tag stands in its bytes, read the way the HTML parser reads
// attributes, so that a report can show the address exactly as it was written.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace html {

struct ValueSpan {
  std::size_t offset = 0;  // from the tag's "<"
  std::size_t length = 0;
};

// The value of the tag's first href attribute (its name in any letter case), without quotes;
// nothing when the tag has no href.
std::optional<ValueSpan> FindHref(std::string_view tag);

}  // namespace html
