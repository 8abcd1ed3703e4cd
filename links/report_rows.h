// The rows of a file report: each anchor that the parser lists gets its reason from where it
// stands in the lines the scan read and from what the scan did there; the entries the scan
// took where the parser sees no link are added as taken-hidden rows.
#pragma once

#include <cstddef>
#include <vector>

#include "links/anchor_parser.h"
#include "links/file_report.h"
#include "links/import_record.h"
#include "links/input_file.h"
#include "links/line_tally.h"
#include "links/scan_replay.h"

namespace links {

class RowCollector {
 public:
  // tally must have been fed every byte up to each anchor given to Add.
  RowCollector(const ImportRecord& record, const ScanReplay& replay, LineTally& tally);

  // The parser's anchors, in file order.
  void Add(const ParsedAnchor& anchor);
  // Every row in file order, the taken-hidden ones included. Their addresses are read again
  // from file, a few bytes each.
  std::vector<ReportRow> Finish(InputFile& file);
  // Anchors whose href begins with "https://".
  int HttpsCount() const { return m_https; }

 private:
  struct StepAt {
    std::size_t fate = 0;  // index into the replay's anchors
    int opening = 0;
    bool matched = false;
  };

  Reason reasonOf(const ParsedAnchor& anchor, const LinePlace& place, StepAt*& step);
  ReportRow hiddenRow(const AnchorFate& fate, const StepAt& at, InputFile& file) const;

  const ImportRecord& m_record;
  const ScanReplay& m_replay;
  LineTally& m_tally;
  // Indexed by line: the anchor step the scan made on it, if any.
  std::vector<std::ptrdiff_t> m_stepOfLine;
  std::vector<StepAt> m_steps;
  std::vector<ReportRow> m_rows;
  int m_https = 0;
};

}  // namespace links
