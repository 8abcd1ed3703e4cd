// The rows of a file report: each anchor that the parser lists gets its reason from where it
// stands in the lines the scan read and from what the scan did there; the entries the scan
// took where the parser sees no link are added as taken-hidden rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "html/anchor_parser.h"
#include "report/file_report.h"
#include "report/import_record.h"
#include "links/input_file.h"
#include "report/line_tally.h"
#include "report/scan_replay.h"

namespace report {

class RowCollector {
 public:
  // tally must have been fed every byte up to each anchor given to Add.
  RowCollector(const ImportRecord& record, LineTally& tally);

  // The parser's anchors, in file order; once Full, they are let go.
  void Add(const html::ParsedAnchor& anchor);
  // MaxReportRows rows are held: the anchors after them are not reported.
  bool Full() const { return m_rows.size() >= MaxReportRows; }
  // The first anchor let go for Full, or none.
  std::optional<std::uint64_t> FirstLetGo() const { return m_firstLetGo; }
  // Every row in file order, the taken-hidden ones included: the rows of anchors the scan took
  // get their reason and text from what became of their entries (replay, one anchor per anchor
  // step of the record). The addresses of taken-hidden rows are read again from file, a few
  // bytes each. Rows from rowsEnd on are left out: the report stopped there.
  std::vector<ReportRow> Finish(const ScanReplay& replay, links::InputFile& file,
                                std::uint64_t rowsEnd);
  // Anchors whose href begins with "https://".
  int HttpsCount() const { return m_https; }

 private:
  struct StepAt {
    std::size_t fate = 0;  // index into the replay's anchors
    int opening = 0;
    bool matched = false;
  };
  // A row whose anchor the scan took: its reason and text wait for the replay.
  struct TakenRow {
    std::size_t row = 0;
    std::size_t fate = 0;
  };

  // Unread, Scheme, Spelling, Second; or Taken with step set, for Finish to settle.
  Reason reasonOf(const html::ParsedAnchor& anchor, const LinePlace& place, StepAt*& step);
  ReportRow hiddenRow(const AnchorFate& fate, const StepAt& at, links::InputFile& file) const;

  const ImportRecord& m_record;
  LineTally& m_tally;
  std::vector<TakenRow> m_taken;
  // Indexed by line: the anchor step the scan made on it, if any.
  std::vector<std::ptrdiff_t> m_stepOfLine;
  std::vector<StepAt> m_steps;
  std::vector<ReportRow> m_rows;
  std::optional<std::uint64_t> m_firstLetGo;
  int m_https = 0;
};

}  // namespace report
