// The sentences of a file report, written for the user.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "report/file_report.h"
#include "report/import_record.h"

namespace report {

inline constexpr std::string_view SkippedOutcome = "not imported: the path holds no upper-case HTM";
inline constexpr std::string_view SkippedHint =
    "a dropped file is imported only when its path holds HTM in capitals: rename it (e.g. to "
    "LINKS.HTM) or open it with Import ...";
// The two ways to read a page as a browser does, in the window and on the command line.
inline constexpr std::string_view ReadAsHtml =
    "read as HTML (File > Import as HTML ..., linkfang-collect --html)";
inline constexpr std::string_view FullListHint =
    "the list was full: it holds at most 32767 entries; save or Kill some and import the file "
    "again";
inline constexpr std::string_view ChangedSummary =
    "the file changed since the import, so its rows would no longer match: none are shown";
inline constexpr std::string_view VanishedSummary =
    "the file cannot be read any more since the import: no rows are shown";

// Why the rows end at offset: "more than 262144 anchors at byte 9437184" (MaxReportRows).
std::string TooManyAnchorsText(std::uint64_t offset);
// "12 entries added", "1 entry added"; a failure's message, with ", after 3 entries added"
// where it had added some; SkippedOutcome.
std::string OutcomeText(const ImportRecord& record, int kept);
// The summary of an Unchanged report (see FileReport::summary); a failed import's starts with
// "import failed: <message>; ".
std::string SummaryText(const FileReport& report, const ImportRecord& record);
// The hint of an Unchanged report, or empty: the one cause that decides, first a failure that
// took the rest, then a UTF-16 page (only one whose anchors reading it as HTML would take:
// HtmlWouldTake), https:// anchors, and only then the line ends.
std::string HintText(const FileReport& report, const ImportRecord& record);

}  // namespace report
