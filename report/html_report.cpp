#include "report/html_report.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "html/anchor_link.h"
#include "html/html_import.h"
#include "html/line_count.h"
#include "html/page_encoding.h"
#include "html/page_survey.h"
#include "links/input_file.h"
#include "report/choose_reason.h"
#include "report/report_texts.h"

namespace report {
namespace {

constexpr std::size_t BlockSize = 64 * 1024;

// The line of each anchor, its offsets asked in file order: the bytes up to it are read once
// more, a block at a time, and their line ends counted as the import counts them.
class LinesUpTo {
 public:
  LinesUpTo(links::InputFile& file, html::PageEncoding encoding)
      : m_file(file), m_count(encoding), m_block(std::make_unique<char[]>(BlockSize)) {}

  std::int64_t LineOf(std::uint64_t offset) {
    while (m_counted < offset) {
      const std::size_t wanted =
          static_cast<std::size_t>(std::min<std::uint64_t>(BlockSize, offset - m_counted));
      const std::size_t n = m_file.ReadAt(m_counted, m_block.get(), wanted);
      if (n == 0) break;
      m_count.Feed({m_block.get(), n});
      m_counted += n;
    }
    // The anchor's "<" starts a line of its own where the bytes before it end one.
    return m_count.Lines() + (m_count.EndsInLineEnd() && m_counted > 0 ? 1 : 0);
  }

 private:
  links::InputFile& m_file;
  html::LineCount m_count;
  std::unique_ptr<char[]> m_block;
  std::uint64_t m_counted = 0;
};

class HtmlRows {
 public:
  HtmlRows(const ImportRecord& record, const html::PageSurvey& page, LinesUpTo& lines,
           RowSink& sink)
      : m_record(record),
        m_page(page),
        m_lines(lines),
        m_sink(sink),
        m_listFull(record.FailedOnFullList()) {}

  void Add(const html::ParsedAnchor& anchor) {
    const auto& told = m_record.HtmlOutcomes();
    const auto toldHere = m_next < told.size() ? std::optional(told[m_next]) : std::nullopt;
    ++m_next;
    // Past the rows a report may hold, the anchors are only counted against the record.
    if (m_made == MaxReportRows) {
      if (!m_firstLeftOut) m_firstLeftOut = anchor.offset;
      return;
    }
    const auto address = html::AddressOf(anchor, m_page.textBytes);
    const Reason reason = ChooseHtmlReason(toldHere, m_listFull, address);
    m_row.line = static_cast<int>(std::min<std::int64_t>(m_lines.LineOf(anchor.offset), INT32_MAX));
    m_row.reason = reason;
    m_row.offset = anchor.offset;
    SetRowHref(m_row, anchor);
    // The title the import gave the entry, made again the same way.
    m_row.text = html::EntryTitleOf(anchor, address, m_page.textBytes);
    if (m_row.text.size() > MaxRowTextLength) m_row.text.resize(MaxRowTextLength);
    ++m_made;
    ++m_counts[static_cast<std::size_t>(reason)];
    if (reason == Reason::Taken) ++m_taken;
    m_sink.Row(m_row);
  }

  // Whether the anchors met are those the import told of.
  bool MatchesRecord() const {
    const std::size_t told = m_record.HtmlOutcomes().size();
    return m_record.ImportOutcome() == ImportRecord::Outcome::Imported ? m_next == told
                                                                       : m_next >= told;
  }
  // Where the first row was left out for MaxReportRows, if one was.
  std::optional<std::uint64_t> FirstLeftOut() const { return m_firstLeftOut; }
  const std::array<int, ReasonCount>& Counts() const { return m_counts; }
  int Taken() const { return m_taken; }

 private:
  const ImportRecord& m_record;
  const html::PageSurvey& m_page;
  LinesUpTo& m_lines;
  RowSink& m_sink;
  bool m_listFull;
  std::size_t m_next = 0;
  std::size_t m_made = 0;
  std::optional<std::uint64_t> m_firstLeftOut;
  ReportRow m_row;
  std::array<int, ReasonCount> m_counts{};
  int m_taken = 0;
};

}  // namespace

void FillHtmlReport(FileReport& report, const ImportRecord& record, RowSink& sink,
                    BuildControl* control) {
  links::InputFile file(record.Path());
  if (!(file.Identity() == record.Identity())) {
    report.status = FileStatus::Changed;
    report.summary = ChangedSummary;
    return;
  }
  const html::PageSurvey page = html::SurveyFile(file, [control] {
    if (control && control->cancel) throw BuildCancelled();
  });
  LinesUpTo lines(file, page.encoding);
  HtmlRows rows(record, page, lines, sink);
  std::uint64_t offset = 0;
  const auto stop = html::AnchorParser::Parse(
      [&](char* buffer, std::size_t size) {
        if (control && control->cancel) throw BuildCancelled();
        const std::size_t n = file.ReadAt(offset, buffer, size);
        offset += n;
        if (control) control->bytesRead += n;
        return n;
      },
      [&](const html::ParsedAnchor& anchor) { rows.Add(anchor); }, html::ImportParseOptions(page));
  // A file cut, grown or written to while it was read may still give the anchors told of.
  if (!rows.MatchesRecord() || !record.FileStillAsRead()) {
    report.status = FileStatus::Changed;
    report.summary = ChangedSummary;
    return;
  }
  // The rows were left out before the parser stopped.
  if (const auto leftOut = rows.FirstLeftOut())
    report.stopped = TooManyAnchorsText(*leftOut);
  else if (stop)
    report.stopped = html::StopText(*stop);
  report.readAsHtml = true;
  report.status = FileStatus::Unchanged;
  report.utf16 = html::IsUtf16(page.encoding);
  report.lineCount = page.lines;
  report.counts = rows.Counts();
  report.outcome = OutcomeText(record, rows.Taken());
  report.summary = SummaryText(report, record);
  if (report.counts[static_cast<std::size_t>(Reason::Full)] > 0) report.hint = FullListHint;
}

}  // namespace report
