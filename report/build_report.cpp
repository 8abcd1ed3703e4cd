#include "report/build_report.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "html/anchor_parser.h"
#include "links/errors.h"
#include "links/input_file.h"
#include "links/line_reader.h"
#include "report/file_lines.h"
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

void setChanged(FileReport& report) {
  report.status = FileStatus::Changed;
  report.summary = ChangedSummary;
}

// A page that begins with a UTF-16 byte order mark is read as UTF-16: read byte by byte it
// holds no anchor at all. Every other page is read byte by byte, whatever it declares.
html::PageEncoding byteOrder(std::string_view head) {
  if (head.starts_with("\xFF\xFE")) return html::PageEncoding::Utf16Le;
  if (head.starts_with("\xFE\xFF")) return html::PageEncoding::Utf16Be;
  return html::PageEncoding::Latin1;
}

// One pass of the parser over the file; where it gives up early (a NUL can end its reading),
// the rest is read only while the line ends still need its bytes.
// Gives whether the page was read as UTF-16.
bool parseRows(links::InputFile& file, FileLines& lines, ReportRows& rows) {
  std::uint64_t read = 0;
  // The file's first bytes are read ahead to see its byte order mark, and handed over first.
  char head[2];
  std::size_t headLength = file.read(head, sizeof head);
  if (headLength == 1) headLength += file.read(head + 1, 1);
  std::size_t headAt = 0;
  const auto pass = [&](char* buffer, std::size_t size) {
    std::size_t n = 0;
    if (headAt < headLength) {
      n = std::min(size, headLength - headAt);
      std::memcpy(buffer, head + headAt, n);
      headAt += n;
    } else {
      n = file.read(buffer, size);
    }
    lines.NoteBytes({buffer, n}, read);
    read += n;
    return n;
  };
  html::ParseOptions options;
  options.encoding = byteOrder({head, headLength});
  options.textWanted = [&](const html::ParsedAnchor& anchor) { return rows.WantsText(anchor); };
  html::AnchorParser::Parse(
      pass, [&](const html::ParsedAnchor& anchor) { rows.Add(anchor); }, options);
  rows.Finish();
  std::vector<char> rest;
  while (lines.WantsBytes()) {
    rest.resize(RestBlockSize);
    if (pass(rest.data(), rest.size()) == 0) break;
  }
  return options.encoding != html::PageEncoding::Latin1;
}

// The same file by its identity; throws links::Failure when it cannot be opened or read.
void fillFromFile(FileReport& report, const ImportRecord& record, RowSink& sink) {
  links::LineReader reader(record.Path());
  if (!(reader.identity() == record.Identity())) return setChanged(report);
  FileLines lines;
  const auto rescan = RescanLines(record, reader, lines);
  // The same file by its identity, but its lines no longer give what the import did.
  if (!rescan) return setChanged(report);
  links::InputFile file(record.Path());
  if (!(file.identity() == record.Identity())) return setChanged(report);
  const StepFates fates = FatesOf(rescan->steps);
  ReportRows rows(record, lines, *rescan, fates, file, sink);
  report.utf16 = parseRows(file, lines, rows);
  report.earlierRemoved = fates.earlierRemoved;
  report.outcome = OutcomeText(record, fates.kept);
  report.status = FileStatus::Unchanged;
  report.lineEnds = lines.Ends();
  report.lineCount = lines.LineCount();
  report.endMark = lines.EndMark().has_value();
  report.counts = rows.Counts();
  report.httpsAnchors = rows.HttpsCount();
  report.unreadHttp = rows.UnreadHttpCount();
  report.longTaken = rows.LongTakenCount();
  report.summary = SummaryText(report, record);
  report.hint = HintText(report, record);
}

}  // namespace

FileReport BuildFileReport(const ImportRecord& record, RowSink& rows) {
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
    fillFromFile(report, record, rows);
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

FileReport BuildFileReport(const ImportRecord& record) {
  std::vector<ReportRow> kept;
  kept.reserve(record.Steps().size());
  KeptRows sink(kept);
  FileReport report = BuildFileReport(record, sink);
  if (report.status == FileStatus::Unchanged) report.rows = std::move(kept);
  return report;
}

}  // namespace report
