// An address's result as one line of text: the rows linkfang-collect --check prints, and what
// the window copies and saves of its results.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "check/check_result.h"

namespace check {

// "STATE<TAB>CODE<TAB>URL<TAB>FINAL-URL<TAB>HOPS\n": url is the entry's own address, as the list
// holds it. Bytes below 0x20 in URL and FINAL-URL are written \xHH and a backslash \\, so that a
// row stays one line of five fields. Throws std::bad_alloc.
std::string CheckRow(std::string_view url, const CheckResult& result);
std::string CheckRow(std::string_view url, LinkState state, int status, std::string_view finalUrl,
                     std::size_t hops);

}  // namespace check
