// The rows of a file report, made as the parser lists the anchors: the facts about each anchor
// (where it stands in the lines the scan read, what the scan did there, what became of the
// entry) go to ChooseReason, and the entries the scan took where the parser sees no link come in
// between as taken-hidden rows. Each row goes to a RowSink as soon as it is made.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "html/anchor_parser.h"
#include "links/entry.h"
#include "links/input_file.h"
#include "report/choose_reason.h"
#include "report/file_lines.h"
#include "report/file_report.h"
#include "report/rescan.h"
#include "report/step_fates.h"

namespace report {

class RowSink {
 public:
  // In file order; the row is valid during the call only.
  virtual void Row(const ReportRow& row) = 0;

 protected:
  ~RowSink() = default;
};

// The row's href, its place and its cut from the anchor: as written in the tag where the tag's
// bytes show it, the parser's reading otherwise (hrefLength 0).
void SetRowHref(ReportRow& row, const html::ParsedAnchor& anchor);

class ReportRows {
 public:
  // file: where the addresses of taken-hidden rows are read again, a few bytes each.
  ReportRows(const ImportRecord& record, const FileLines& lines, const Rescan& rescan,
             const StepFates& fates, links::InputFile& file, RowSink& sink);

  // Whether the row of the anchor shows the parser's text of it: not where the scan took it,
  // since the row then shows the entry's title. Asked of each anchor before Add, in file order.
  bool WantsText(const html::ParsedAnchor& anchor);
  // The parser's anchors, in file order. Throws what the file and the sink throw. Past
  // MaxReportRows rows no more are made.
  void Add(const html::ParsedAnchor& anchor);
  // After the last anchor: the taken-hidden rows behind it, up to rowsEnd, where the report
  // stopped (past it the parser saw nothing, so nothing there is hidden from it).
  void Finish(std::uint64_t rowsEnd = UINT64_MAX);
  // Where the first row was left out for MaxReportRows, if one was.
  std::optional<std::uint64_t> FirstLeftOut() const { return m_firstLeftOut; }

  // Anchors whose href begins with "https://".
  int HttpsCount() const { return m_https; }
  // Unread rows whose href begins with "http://".
  int UnreadHttpCount() const { return m_unreadHttp; }
  // Anchors the scan did not take that reading the page as HTML would (FileReport::htmlTakes).
  int HtmlTakesCount() const { return m_htmlTakes; }
  // Rows made, per reason.
  const std::array<int, ReasonCount>& Counts() const { return m_counts; }

 private:
  struct Judged {
    std::uint64_t offset = 0;
    LinePlace place;
    AnchorFacts facts;
    Reason reason = Reason::Unread;
  };
  const Judged& Judge(const html::ParsedAnchor& anchor);
  AnchorFacts FactsOf(const html::ParsedAnchor& anchor, const LinePlace& place) const;
  Reason ReasonOf(const AnchorFacts& facts) const;
  // The anchor step on line, if any: its index.
  std::optional<std::size_t> StepOn(std::int64_t line) const;
  AnchorFacts FactsOfStep(std::size_t step) const;
  // The taken-hidden rows of the steps before offset that met no anchor.
  void HiddenBefore(std::uint64_t offset);
  void HiddenRow(std::size_t step, Reason reason);
  // The title of the entry the scan made at step, where its title ends.
  std::string_view EntryTitle(std::size_t step) const;
  void SendRow();
  // Where the scan would have met the anchor of a line it never reached, and whether that
  // anchor's URL is short; for the lines behind a failure on a full list.
  struct UnscannedStep {
    std::int64_t line = 0;
    std::uint64_t offset = UINT64_MAX;  // no opening on the line
    bool shortURL = false;
  };
  const UnscannedStep& WouldScan(std::int64_t line) const;

  const ImportRecord& m_record;
  const FileLines& m_lines;
  const Rescan& m_rescan;
  const StepFates& m_fates;
  links::InputFile& m_file;
  RowSink& m_sink;
  // The anchor steps the rows have passed; and whether each met its anchor.
  std::size_t m_passed = 0;
  std::vector<bool> m_met;
  std::optional<Judged> m_judged;  // of the anchor asked about last, until its row is made
  ReportRow m_row;                 // keeps its strings' room from row to row
  bool m_rowHttp = false;          // m_row's href begins with http://
  bool m_listFull = false;         // the import failed because the list was full
  mutable UnscannedStep m_unscanned;
  std::array<int, ReasonCount> m_counts{};
  std::size_t m_made = 0;
  std::optional<std::uint64_t> m_firstLeftOut;
  int m_https = 0;
  int m_unreadHttp = 0;
  int m_htmlTakes = 0;
};

}  // namespace report
