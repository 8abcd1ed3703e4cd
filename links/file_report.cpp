/*
 * Reports on an earlier import by replaying its recorded steps and, where possible, reading the
 * file again. BuildFileReport first fills in what the record alone yields, then opens the file and
 * compares its identity with the recorded one. Only on a match is the file parsed, with line tally
 * and rows built in the same pass.
 */
#include "links/file_report.h"

#include <algorithm>
#include <array>

#include "links/anchor_parser.h"
#include "links/entry.h"
#include "links/errors.h"
#include "links/input_file.h"
#include "links/line_tally.h"
#include "links/report_rows.h"
#include "links/report_texts.h"
#include "links/scan_replay.h"

namespace links {
namespace {

int keptCount(const ScanReplay& replay) {
  return static_cast<int>(
      std::count_if(replay.anchors.begin(), replay.anchors.end(),
                    [](const AnchorFate& a) { return a.fate == StepFate::Kept; }));
}

// Reads the file once: the parser pulls it, and each block passes the line tally on its way.
void readRows(InputFile& file, LineTally& tally, RowCollector& rows) {
  AnchorParser::Parse(
      [&](char* buffer, std::size_t size) {
        const std::size_t n = file.read(buffer, size);
        // The block is tallied before the parser gets it, so the tally already covers an anchor's
        // bytes when the anchor callback runs.
        tally.Feed({buffer, n});
        return n;
      },
      [&](const ParsedAnchor& anchor) { rows.Add(anchor); });
}

void fillFromFile(FileReport& report, const ImportRecord& record, const ScanReplay& replay,
                  InputFile& file) {
  LineTally tally;
  RowCollector rows(record, replay, tally);
  readRows(file, tally, rows);
  report.rows = rows.Finish(file);
  report.status = FileStatus::Unchanged;
  report.lineEnds = tally.Ends();
  report.lineCount = tally.LineCount();
  report.endMark = tally.EndMark();
  for (const auto& row : report.rows) ++report.counts[static_cast<std::size_t>(row.reason)];
  // Both texts are made from the report itself, so rows, counts and line data have to be filled in
  // before this point.
  report.summary = SummaryText(report, record);
  report.hint = HintText(report, rows.HttpsCount());
}

}  // namespace

std::string_view ReasonKeyword(Reason reason) {
  // The order must follow the numeric values of Reason, which serve as the index.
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

FileReport BuildFileReport(const ImportRecord& record) {
  FileReport report;
  report.path = record.Path();
  const ScanReplay replay = ReplaySteps(record);
  report.earlierRemoved = replay.earlierRemoved;
  report.outcome = OutcomeText(record, keptCount(replay));
  // Without a recorded identity there is nothing to compare a file with, so the outcome doubles as
  // the summary and the file is not opened.
  if (record.outcome() == ImportRecord::Outcome::Skipped || !record.HasIdentity()) {
    report.summary = report.outcome;
    report.hint = record.outcome() == ImportRecord::Outcome::Skipped ? SkippedHint : "";
    return report;
  }
  try {
    InputFile file(record.Path());
    // Checked before parsing, because the replayed steps belong to the contents seen at import; a
    // changed file gets no rows.
    if (!(file.identity() == record.Identity())) {
      report.status = FileStatus::Changed;
      report.summary = ChangedSummary;
      return report;
    }
    fillFromFile(report, record, replay, file);
  } catch (const Failure&) {
    // The failure may strike midway through filling the report, so a fresh one takes over only the
    // values drawn from the record and no partial file data remains.
    FileReport vanished;
    vanished.path = std::move(report.path);
    vanished.outcome = std::move(report.outcome);
    vanished.earlierRemoved = replay.earlierRemoved;
    report = std::move(vanished);
    report.status = FileStatus::Vanished;
    report.summary = VanishedSummary;
  }
  return report;
}

}  // namespace links
