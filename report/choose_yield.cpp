#include "report/choose_yield.h"

namespace report {

std::optional<Yield> YieldOfRecord(const ImportRecord& record) {
  switch (record.ImportOutcome()) {
    case ImportRecord::Outcome::Skipped:
      return Yield::Skipped;
    case ImportRecord::Outcome::Failed:
      return Yield::Failed;
    case ImportRecord::Outcome::Running:
    case ImportRecord::Outcome::Imported:
      break;
  }
  // A title continuation may have removed an entry of an earlier file: only a net gain counts.
  if (record.EntriesAfter() > record.EntriesBefore()) return Yield::Gained;
  return std::nullopt;
}

bool HtmlWouldTake(const FileReport& report, const ImportRecord& record) {
  return report.htmlTakes > 0 && !record.ReadAsHtml();
}

Yield ChooseYield(const FileReport& report, const ImportRecord& record) {
  if (const auto decided = YieldOfRecord(record)) return *decided;
  if (report.status != FileStatus::Unchanged) return Yield::Unknown;
  if (HtmlWouldTake(report, record)) return Yield::Missed;
  return HeldLinks(report) > 0 ? Yield::Held : Yield::Nothing;
}

}  // namespace report
