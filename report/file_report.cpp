/*
 * Turns the report's enums into fixed words, each value indexing a table.
 */
#include "report/file_report.h"

namespace report {

std::string_view ReasonKeyword(Reason reason) {
  // Must follow Reason's order; an index past the end makes at() throw.
  static constexpr std::array<std::string_view, ReasonCount> Keywords = {
      "unread", "scheme",    "relative", "spelling", "second",      "short",
      "full",   "duplicate", "replaced", "taken",    "taken-hidden"};
  return Keywords.at(static_cast<std::size_t>(reason));
}

std::string_view LineEndsText(LineEnds ends) {
  // In LineEnds order: Mixed has value 3 and gives "mixed".
  static constexpr std::array<std::string_view, 5> Texts = {"CR LF", "CR alone", "LF alone",
                                                            "mixed", "none"};
  return Texts.at(static_cast<std::size_t>(ends));
}

}  // namespace report
