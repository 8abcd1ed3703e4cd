// The report as lines of text, the same for linkfang-collect --report and for copying rows out
// of the report window:
//   FILE<TAB>LINE<TAB>REASON<TAB>HREF   one anchor
//   FILE<TAB>#<TAB>SUMMARY              the file's summary, then its hint if it has one
// Bytes below 0x20 in FILE and HREF are written as \xHH (two upper-case hex digits), so a row
// is always one line with four fields. Lines carry no line end.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "report/file_report.h"

namespace report {

// bytes with every byte below 0x20 written as \xHH, as FILE and HREF are written.
std::string Escaped(std::string_view bytes);
std::string FormatRow(std::string_view file, const ReportRow& row);
// A summary or hint line.
std::string FormatNote(std::string_view file, std::string_view note);
// The summary line, the hint line if any, then one line per row.
std::vector<std::string> ReportLines(const FileReport& report);
// The same lines handed to line one after another, each valid during its call only: no line
// is kept.
void ForEachReportLine(const FileReport& report,
                       const std::function<void(std::string_view line)>& line);

}  // namespace report
