// The rules every file report keeps, whatever the file holds: its taken and taken-hidden rows
// are exactly the entries its import added and kept (of them, those before where a report that
// stopped early stopped), and every row's href is bytes of the file at the place the row names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "report/file_report.h"
#include "report/import_record.h"

namespace report::testing {

// Whether the row starts at its element's "<": a taken-hidden row at the byte the scan read as
// one, any other at the "<" the parser read. A page that begins with a UTF-16 byte order mark
// is parsed as UTF-16, whose "<" is two bytes, in big-endian order the 0x3C the second.
inline bool StartsAtLessThan(const FileReport& report, std::string_view bytes,
                             const ReportRow& row) {
  const auto unit = row.offset < bytes.size() ? bytes.substr(row.offset, 2) : std::string_view();
  if (!report.utf16 || row.reason == Reason::TakenHidden) return unit.starts_with('<');
  if (bytes.starts_with("\xFE\xFF")) return unit == std::string_view("\0<", 2);
  return unit == std::string_view("<\0", 2);
}

// Empty when report keeps the rules for a file of these bytes; otherwise the first broken one.
inline std::string ReportInconsistency(const FileReport& report, const ImportRecord& record,
                                       std::string_view bytes) {
  if (report.status != FileStatus::Unchanged) return {};
  const int taken = report.counts[static_cast<int>(Reason::Taken)] +
                    report.counts[static_cast<int>(Reason::TakenHidden)];
  // The list lost the earlier files' entries that continuations removed.
  const int kept = record.EntriesAfter() - record.EntriesBefore() + report.earlierRemoved;
  // A report that stopped early lists the entries up to where it stopped.
  if (report.stopped.empty() ? taken != kept : taken > kept)
    return "taken rows " + std::to_string(taken) + ", entries kept " + std::to_string(kept);
  std::uint64_t previous = 0;
  for (const auto& row : report.rows) {
    if (row.offset < previous) return "rows out of file order at line " + std::to_string(row.line);
    previous = row.offset;
    if (!StartsAtLessThan(report, bytes, row))
      return "row at line " + std::to_string(row.line) + " does not start at a \"<\"";
    if (row.hrefOffset > bytes.size() || row.hrefLength > bytes.size() - row.hrefOffset)
      return "href outside the file at line " + std::to_string(row.line);
    if (row.hrefLength > 0 && bytes.substr(row.hrefOffset, row.hrefLength) != row.href)
      return "href not the file's bytes at line " + std::to_string(row.line);
  }
  return {};
}

}  // namespace report::testing
