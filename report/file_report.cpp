#include "report/file_report.h"

#include <algorithm>
#include <array>
#include <vector>

#include "html/anchor_parser.h"
#include "links/entry.h"
#include "links/errors.h"
#include "links/input_file.h"
#include "report/line_tally.h"
#include "report/report_rows.h"
#include "report/report_texts.h"
#include "report/scan_replay.h"
#include "report/step_rebuild.h"

namespace report {
namespace {

constexpr std::size_t RestBlockSize = 64 * 1024;

int keptCount(const ScanReplay& replay) {
  return static_cast<int>(
      std::count_if(replay.anchors.begin(), replay.anchors.end(),
                    [](const AnchorFate& a) { return a.fate == StepFate::Kept; }));
}

// Reads the file once: the parser pulls it, and each block passes the line tally and the
// step rebuild on its way. Where the parser gives up early (a NUL can end its reading), the
// rest is read for the two alone.
void readRows(links::InputFile& file, LineTally& tally, StepRebuild& rebuild, RowCollector& rows) {
  std::uint64_t read = 0;
  const auto pass = [&](char* buffer, std::size_t size) {
    const std::size_t n = file.read(buffer, size);
    const std::string_view bytes(buffer, n);
    tally.Feed(bytes);
    rebuild.Feed(bytes, read, tally);
    read += n;
    return n;
  };
  html::AnchorParser::Parse(pass, [&](const html::ParsedAnchor& anchor) { rows.Add(anchor); });
  std::vector<char> rest(RestBlockSize);
  while (pass(rest.data(), rest.size()) > 0) {
  }
}

void setChanged(FileReport& report) {
  report.status = FileStatus::Changed;
  report.summary = ChangedSummary;
}

void fillFromFile(FileReport& report, const ImportRecord& record, links::InputFile& file) {
  LineTally tally;
  StepRebuild rebuild(record);
  RowCollector rows(record, tally);
  readRows(file, tally, rebuild, rows);
  const auto rebuilt = rebuild.Finish();
  // The same file by its identity, but its lines no longer give what the import did.
  if (!rebuilt) return setChanged(report);
  const ScanReplay replay = ReplaySteps(*rebuilt);
  report.earlierRemoved = replay.earlierRemoved;
  report.outcome = OutcomeText(record, keptCount(replay));
  report.rows = rows.Finish(replay, file);
  report.status = FileStatus::Unchanged;
  report.lineEnds = tally.Ends();
  report.lineCount = tally.LineCount();
  report.endMark = tally.EndMark();
  for (const auto& row : report.rows) ++report.counts[static_cast<std::size_t>(row.reason)];
  report.summary = SummaryText(report, record);
  report.hint = HintText(report, rows.HttpsCount());
}

}  // namespace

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

FileReport BuildFileReport(const ImportRecord& record) {
  FileReport report;
  report.path = record.Path();
  // Until the file's lines give the entries back, the list's net gain stands for what it kept.
  report.outcome = OutcomeText(record, record.EntriesAfter() - record.EntriesBefore());
  if (record.outcome() == ImportRecord::Outcome::Skipped || !record.HasIdentity()) {
    report.summary = report.outcome;
    if (record.outcome() == ImportRecord::Outcome::Skipped) report.hint = SkippedHint;
    return report;
  }
  try {
    links::InputFile file(record.Path());
    if (!(file.identity() == record.Identity())) {
      setChanged(report);
      return report;
    }
    fillFromFile(report, record, file);
  } catch (const links::Failure&) {
    FileReport vanished;
    vanished.path = std::move(report.path);
    vanished.outcome = std::move(report.outcome);
    report = std::move(vanished);
    report.status = FileStatus::Vanished;
    report.summary = VanishedSummary;
  }
  return report;
}

}  // namespace report
