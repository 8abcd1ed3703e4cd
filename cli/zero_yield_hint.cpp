#include "cli/zero_yield_hint.h"

#include "cli/load_pages_module.h"

namespace cli {

// Only a file that gave nothing loads the parser; the line is built where the parser is.
std::string ZeroYieldHint(const std::string& path, const ImportTape& tape) {
  const PagesModule* const pages = PagesModuleIfLoadable();
  return pages ? pages->zeroYieldHint(path, tape) : std::string();
}

}  // namespace cli
