#include "links/file_report.h"

#include <array>

namespace links {

std::string_view ReasonKeyword(Reason reason) {
  static constexpr std::array<std::string_view, ReasonCount> Keywords = {
      "unread",    "scheme",   "spelling", "second",      "short",
      "duplicate", "replaced", "taken",    "taken-hidden"};
  return Keywords.at(static_cast<std::size_t>(reason));
}

std::string_view LineEndsText(LineEnds ends) {
  static constexpr std::array<std::string_view, 5> Texts = {"CR LF", "CR alone", "LF alone",
                                                            "mixed", "none"};
  return Texts.at(static_cast<std::size_t>(ends));
}

// Not built yet: the report names the file and nothing else.
FileReport BuildFileReport(const ImportRecord& record) {
  FileReport report;
  report.path = record.Path();
  report.summary = "the report is not built yet";
  return report;
}

}  // namespace links
