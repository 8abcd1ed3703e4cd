// libxml2's HTML parser over a page's bytes, with the anchor parser's options and no work of
// its own: the yardstick for what the report adds to parsing.
#pragma once

#include <string_view>

namespace bench {

void ParseOnly(std::string_view bytes);

}  // namespace bench
