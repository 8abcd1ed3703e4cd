#include "report/report_texts.h"

#include <numeric>

#include "links/errors.h"
#include "report/choose_yield.h"

namespace report {
namespace {

std::string Counted(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

int Count(const FileReport& report, Reason reason) {
  return report.counts[static_cast<std::size_t>(reason)];
}

// The anchors the parser sees; taken-hidden rows stand for entries where it sees none.
int AnchorCount(const FileReport& report) {
  return std::accumulate(report.counts.begin(), report.counts.end(), 0) -
         Count(report, Reason::TakenHidden);
}

}  // namespace

std::string TooManyAnchorsText(std::uint64_t offset) {
  return "more than " + std::to_string(MaxReportRows) + " anchors at byte " +
         std::to_string(offset);
}

std::string OutcomeText(const ImportRecord& record, int kept) {
  switch (record.ImportOutcome()) {
    case ImportRecord::Outcome::Skipped:
      return std::string(SkippedOutcome);
    case ImportRecord::Outcome::Failed:
      if (kept == 0) return record.FailureMessage();
      return record.FailureMessage() + ", after " + Counted(kept, "entry", "entries") + " added";
    case ImportRecord::Outcome::Running:
    case ImportRecord::Outcome::Imported:
      break;
  }
  return Counted(kept, "entry", "entries") + " added";
}

std::string SummaryText(const FileReport& report, const ImportRecord& record) {
  std::string text;
  if (report.readAsHtml) text = "read as HTML; ";
  if (record.ImportOutcome() == ImportRecord::Outcome::Failed)
    text += "import failed: " + record.FailureMessage() + "; ";
  text += Counted(AnchorCount(report), "anchor", "anchors") + ": ";
  text += std::to_string(Count(report, Reason::Taken)) + " taken";
  for (int r = 0; r < ReasonCount; ++r) {
    const auto reason = static_cast<Reason>(r);
    if (reason == Reason::Taken || Count(report, reason) == 0) continue;
    text += ", " + std::to_string(Count(report, reason)) + " ";
    text += ReasonKeyword(reason);
    // Whether other line ends could pay off at all.
    if (reason == Reason::Unread)
      text += ", " + std::to_string(report.unreadHttp) + " of them http://";
  }
  if (report.earlierRemoved > 0) {
    text += "; " +
            Counted(report.earlierRemoved, "entry of an earlier file", "entries of earlier files") +
            " removed";
  }
  if (!report.stopped.empty()) text += "; report stopped: " + report.stopped;
  return text;
}

std::string HintText(const FileReport& report, const ImportRecord& record) {
  const std::string asHtml(ReadAsHtml);
  const int anchors = AnchorCount(report);
  if (record.ImportOutcome() == ImportRecord::Outcome::Failed &&
      record.FailureCause() == links::FailureCause::IntOverflow)
    return "it has more than 32767 lines, which Linkfang refuses; " + asHtml +
           " a page has no line limit";
  if (Count(report, Reason::Full) > 0 || record.FailedOnFullList())
    return std::string(FullListHint);
  // A UTF-16 page without an anchor the parser would take has nothing to offer.
  if (report.utf16)
    return HtmlWouldTake(report, record)
               ? "it is a UTF-16 page, in whose bytes Linkfang finds no anchor; " + asHtml +
                     " its links are taken"
               : std::string();
  // The cause that decides comes first: other line ends cannot help https:// anchors.
  if (report.httpsAnchors > 0 && 2 * report.httpsAnchors > anchors)
    return "most of its anchors are https://, which Linkfang's old rules do not take, whatever "
           "the line ends; " +
           asHtml + " they are taken";
  if (Count(report, Reason::Unread) == 0 || report.unreadHttp == 0) return {};
  if (report.lineEnds == LineEnds::Lf)
    return "its lines end with LF alone, so Linkfang read it as one line; saved with CR LF line "
           "ends every line is read (e.g. sed -i 's/$/\\r/' FILE)";
  if (report.lineEnds == LineEnds::None)
    return "it has no line end at all, so Linkfang read only its first 255 bytes; " + asHtml +
           " every anchor is taken";
  return "some of its lines are longer than the 255 bytes Linkfang reads of a line; " + asHtml +
         " every anchor is taken";
}

}  // namespace report
