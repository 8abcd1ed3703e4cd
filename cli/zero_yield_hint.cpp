#include "cli/zero_yield_hint.h"

#include <cstddef>
#include <new>

#include "html/anchor_count.h"
#include "links/errors.h"
#include "report/report_lines.h"

namespace cli {

std::string ZeroYieldHint(const std::string& path) {
  std::size_t anchors = 0;
  try {
    anchors = html::CountAnchors(path);
  } catch (const links::Failure&) {
    return {};
  } catch (const std::bad_alloc&) {
    return {};
  }
  if (anchors == 0) return {};
  return "linkfang-collect: " + report::Escaped(path) + ": no entry taken from its " +
         std::to_string(anchors) + (anchors == 1 ? " anchor" : " anchors") +
         "; --report says why, --html reads the page as a browser does\n";
}

}  // namespace cli
