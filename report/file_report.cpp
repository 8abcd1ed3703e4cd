#include "report/file_report.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>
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

// Where and why the rows end before the file does.
struct RowsEnd {
  std::uint64_t offset = UINT64_MAX;
  std::string why;  // empty where the rows reach the file's end
};

// What one reading of the file gave beside the rows.
struct Reading {
  std::uint64_t bytes = 0;  // read in all
  RowsEnd rowsEnd;
};

// Reads the file once: the parser pulls it, and each block passes the line tally and the
// step rebuild on its way. The parser gets the lines an import can read and no more, and stops
// where it would overspend; the rest is read for the tally and the rebuild alone (a NUL can
// end the parser's reading early too). Anchors past the rows a report holds are let go.
Reading readRows(links::InputFile& file, LineTally& tally, StepRebuild& rebuild,
                 RowCollector& rows, BuildControl* control) {
  Reading reading;
  std::uint64_t parseEnd = UINT64_MAX;
  const auto pass = [&](char* buffer, std::size_t size) {
    if (control && control->cancel) throw BuildCancelled();
    const std::size_t n = file.read(buffer, size);
    if (control) control->bytesRead += n;
    const std::string_view bytes(buffer, n);
    tally.Feed(bytes);
    rebuild.Feed(bytes, reading.bytes, tally);
    reading.bytes += n;
    return n;
  };
  const auto parsed = [&](char* buffer, std::size_t size) -> std::size_t {
    if (reading.bytes >= parseEnd) return 0;
    const std::uint64_t base = reading.bytes;
    const std::size_t n = pass(buffer, size);
    if (const auto past = tally.PastReadableLines()) parseEnd = std::min(parseEnd, *past);
    return static_cast<std::size_t>(std::min<std::uint64_t>(n, parseEnd - std::min(parseEnd, base)));
  };
  const auto stop =
      html::AnchorParser::Parse(parsed, [&](const html::ParsedAnchor& anchor) { rows.Add(anchor); });
  std::vector<char> rest(RestBlockSize);
  while (pass(rest.data(), rest.size()) > 0) {
  }
  if (stop) {
    reading.rowsEnd = {stop->offset, html::StopText(*stop)};
  } else if (const auto letGo = rows.FirstLetGo()) {
    reading.rowsEnd = {*letGo, "more than " + std::to_string(MaxReportRows) + " anchors at byte " +
                                   std::to_string(*letGo)};
  } else if (parseEnd < reading.bytes) {
    reading.rowsEnd = {parseEnd, "past line " + std::to_string(LineTally::ReadableLines) +
                                     ", the last an import reads, at byte " +
                                     std::to_string(parseEnd)};
  }
  return reading;
}

// The file as it is now against the one that was opened, and the bytes read against its
// size: a file written to, cut or replaced while it was read gives rows that match nothing.
bool changedWhileRead(const ImportRecord& record, const Reading& reading) {
  struct stat now {};
  if (::stat(record.Path().c_str(), &now) != 0) return true;
  return !(links::IdentityOf(now) == record.Identity()) ||
         reading.bytes != static_cast<std::uint64_t>(record.Identity().size);
}

void setChanged(FileReport& report) {
  report.status = FileStatus::Changed;
  report.summary = ChangedSummary;
}

void fillFromFile(FileReport& report, const ImportRecord& record, links::InputFile& file,
                  BuildControl* control) {
  LineTally tally;
  StepRebuild rebuild(record);
  RowCollector rows(record, tally);
  const Reading reading = readRows(file, tally, rebuild, rows, control);
  if (changedWhileRead(record, reading)) return setChanged(report);
  const auto rebuilt = rebuild.Finish();
  // The same file by its identity, but its lines no longer give what the import did.
  if (!rebuilt) return setChanged(report);
  const ScanReplay replay = ReplaySteps(*rebuilt);
  report.earlierRemoved = replay.earlierRemoved;
  report.outcome = OutcomeText(record, keptCount(replay));
  report.rows = rows.Finish(replay, file, reading.rowsEnd.offset);
  report.stopped = reading.rowsEnd.why;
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

FileReport BuildFileReport(const ImportRecord& record, BuildControl* control) {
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
    fillFromFile(report, record, file, control);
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
