#include "report/report_texts.h"

#include <numeric>

namespace report {
namespace {

std::string counted(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

int count(const FileReport& report, Reason reason) {
  return report.counts[static_cast<std::size_t>(reason)];
}

// The anchors the parser sees; taken-hidden rows stand for entries where it sees none.
int anchorCount(const FileReport& report) {
  return std::accumulate(report.counts.begin(), report.counts.end(), 0) -
         count(report, Reason::TakenHidden);
}

}  // namespace

std::string OutcomeText(const ImportRecord& record, int kept) {
  switch (record.outcome()) {
    case ImportRecord::Outcome::Skipped:
      return std::string(SkippedOutcome);
    case ImportRecord::Outcome::Failed:
      if (kept == 0) return record.FailureMessage();
      return record.FailureMessage() + ", after " + counted(kept, "entry", "entries") + " added";
    case ImportRecord::Outcome::Running:
    case ImportRecord::Outcome::Imported:
      break;
  }
  return counted(kept, "entry", "entries") + " added";
}

std::string SummaryText(const FileReport& report, const ImportRecord& record) {
  std::string text;
  if (record.outcome() == ImportRecord::Outcome::Failed)
    text = "import failed: " + record.FailureMessage() + "; ";
  text += counted(anchorCount(report), "anchor", "anchors") + ": ";
  text += std::to_string(count(report, Reason::Taken)) + " taken";
  for (int r = 0; r < ReasonCount; ++r) {
    const auto reason = static_cast<Reason>(r);
    if (reason == Reason::Taken || count(report, reason) == 0) continue;
    text += ", " + std::to_string(count(report, reason)) + " ";
    text += ReasonKeyword(reason);
  }
  if (report.earlierRemoved > 0) {
    text += "; " +
            counted(report.earlierRemoved, "entry of an earlier file", "entries of earlier files") +
            " removed";
  }
  if (!report.stopped.empty()) text += "; report stopped: " + report.stopped;
  return text;
}

std::string HintText(const FileReport& report, int https) {
  if (report.lineEnds == LineEnds::Lf)
    return "its lines end with LF alone, so Linkfang read it as one line; saved with CR LF line "
           "ends every line is read (e.g. sed -i 's/$/\\r/' FILE)";
  if (https > 0 && 2 * https > anchorCount(report))
    return "most of its anchors are https://, which Linkfang does not take";
  return {};
}

}  // namespace report
