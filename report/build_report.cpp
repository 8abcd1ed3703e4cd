#include "report/build_report.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "html/anchor_parser.h"
#include "html/page_encoding.h"
#include "links/errors.h"
#include "links/input_file.h"
#include "links/line_reader.h"
#include "report/file_lines.h"
#include "report/html_report.h"
#include "report/report_texts.h"
#include "report/rescan.h"
#include "report/step_fates.h"

namespace report {
namespace {

constexpr std::size_t RestBlockSize = 64 * 1024;

class KeptRows final : public RowSink {
 public:
  explicit KeptRows(std::vector<ReportRow>& rows) : m_rows(rows) {}
  void Row(const ReportRow& row) override { m_rows.push_back(row); }

 private:
  std::vector<ReportRow>& m_rows;
};

void SetChanged(FileReport& report) {
  report.status = FileStatus::Changed;
  report.summary = ChangedSummary;
}

// A page that begins with a UTF-16 byte order mark is read as UTF-16: read byte by byte it
// holds no anchor at all. Every other page is read byte by byte, whatever it declares.
html::PageEncoding ByteOrder(std::string_view head) {
  const html::PageEncoding mark = html::ByteOrderMarkOf(head);
  return html::IsUtf16(mark) ? mark : html::PageEncoding::Latin1;
}

// How one pass of the parser ended, beside the rows.
struct Parsed {
  std::uint64_t rowsEnd = UINT64_MAX;  // where the rows stop short of the file's end
  std::string stopped;                 // and why; empty where they reach it
  bool cameShort = false;              // the file ended before its size
  bool utf16 = false;                  // the page was read as UTF-16
};

// One pass of the parser over the file, given the lines an import can read and no more; where
// it stops early (its budget, or a NUL that ends its reading), the rest is read only while the
// line ends still need its bytes.
Parsed ParseRows(links::InputFile& file, std::uint64_t size, FileLines& lines, ReportRows& rows,
                 BuildControl* control) {
  Parsed parsed;
  const std::uint64_t parseEnd = lines.PastReadableLines().value_or(UINT64_MAX);
  std::uint64_t read = 0;
  // The file's first bytes are read ahead to see its byte order mark, and handed over first.
  char head[2];
  std::size_t headLength = file.Read(head, sizeof head);
  if (headLength == 1) headLength += file.Read(head + 1, 1);
  std::size_t headAt = 0;
  const auto pass = [&](char* buffer, std::size_t wanted) {
    if (control && control->cancel) throw BuildCancelled();
    std::size_t n = 0;
    if (headAt < headLength) {
      n = std::min(wanted, headLength - headAt);
      std::memcpy(buffer, head + headAt, n);
      headAt += n;
    } else {
      n = file.Read(buffer, wanted);
    }
    if (control) control->bytesRead += n;
    if (n == 0 && wanted > 0 && read < size) parsed.cameShort = true;
    lines.NoteBytes({buffer, n}, read);
    read += n;
    return n;
  };
  const auto parserPass = [&](char* buffer, std::size_t wanted) -> std::size_t {
    if (read >= parseEnd) return 0;
    return pass(buffer, static_cast<std::size_t>(std::min<std::uint64_t>(wanted, parseEnd - read)));
  };
  html::ParseOptions options;
  options.encoding = ByteOrder({head, headLength});
  options.textWanted = [&](const html::ParsedAnchor& anchor) { return rows.WantsText(anchor); };
  const auto stop = html::AnchorParser::Parse(
      parserPass, [&](const html::ParsedAnchor& anchor) { rows.Add(anchor); }, options);
  if (stop) {
    parsed.rowsEnd = stop->offset;
    parsed.stopped = html::StopText(*stop);
  } else if (parseEnd < size) {
    parsed.rowsEnd = parseEnd;
    parsed.stopped = "past line " + std::to_string(FileLines::ReadableLines) +
                     ", the last an import reads, at byte " + std::to_string(parseEnd);
  }
  rows.Finish(parsed.rowsEnd);
  if (const auto leftOut = rows.FirstLeftOut(); leftOut && *leftOut < parsed.rowsEnd) {
    parsed.rowsEnd = *leftOut;
    parsed.stopped = TooManyAnchorsText(*leftOut);
  }
  std::vector<char> rest;
  while (lines.WantsBytes()) {
    rest.resize(RestBlockSize);
    if (pass(rest.data(), rest.size()) == 0) break;
  }
  parsed.utf16 = options.encoding != html::PageEncoding::Latin1;
  return parsed;
}

// The file as it is now against the one the import read: one written to, cut or replaced
// while it was read gives rows that match nothing.
bool ChangedWhileRead(const ImportRecord& record, const Parsed& parsed) {
  return parsed.cameShort || !record.FileStillAsRead();
}

// The same file by its identity; throws links::Failure when it cannot be opened or read.
void FillFromFile(FileReport& report, const ImportRecord& record, RowSink& sink,
                  BuildControl* control) {
  links::LineReader reader(record.Path());
  if (!(reader.Identity() == record.Identity())) return SetChanged(report);
  FileLines lines;
  const auto rescan = RescanLines(record, reader, lines);
  // The same file by its identity, but its lines no longer give what the import did.
  if (!rescan) return SetChanged(report);
  links::InputFile file(record.Path());
  if (!(file.Identity() == record.Identity())) return SetChanged(report);
  const StepFates fates = FatesOf(rescan->steps);
  ReportRows rows(record, lines, *rescan, fates, file, sink);
  const Parsed parsed =
      ParseRows(file, static_cast<std::uint64_t>(record.Identity().size), lines, rows, control);
  if (ChangedWhileRead(record, parsed)) return SetChanged(report);
  report.stopped = parsed.stopped;
  report.utf16 = parsed.utf16;
  report.earlierRemoved = fates.earlierRemoved;
  report.outcome = OutcomeText(record, fates.kept);
  report.status = FileStatus::Unchanged;
  report.lineEnds = lines.Ends();
  report.lineCount = lines.LineCount();
  report.endMark = lines.EndMark().has_value();
  report.counts = rows.Counts();
  report.httpsAnchors = rows.HttpsCount();
  report.unreadHttp = rows.UnreadHttpCount();
  report.htmlTakes = rows.HtmlTakesCount();
  report.summary = SummaryText(report, record);
  report.hint = HintText(report, record);
}

}  // namespace

FileReport BuildFileReport(const ImportRecord& record, RowSink& rows, BuildControl* control) {
  FileReport report;
  report.path = record.Path();
  // Until the file's lines give the entries back, the list's net gain stands for what it kept.
  report.outcome = OutcomeText(record, record.EntriesAfter() - record.EntriesBefore());
  if (record.ImportOutcome() == ImportRecord::Outcome::Skipped || !record.HasIdentity()) {
    report.summary = report.outcome;
    if (record.ImportOutcome() == ImportRecord::Outcome::Skipped) report.hint = SkippedHint;
    return report;
  }
  try {
    if (record.ReadAsHtml())
      FillHtmlReport(report, record, rows, control);
    else
      FillFromFile(report, record, rows, control);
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

FileReport BuildFileReport(const ImportRecord& record, BuildControl* control) {
  std::vector<ReportRow> kept;
  kept.reserve(record.Steps().size());
  KeptRows sink(kept);
  FileReport report = BuildFileReport(record, sink, control);
  if (report.status == FileStatus::Unchanged) report.rows = std::move(kept);
  return report;
}

}  // namespace report
