// The one place where what an import gave one file is decided, for everything that tells the
// user: the main window's notice, the report window's file node and its "Import as HTML", and
// linkfang-collect's line on standard error. So that they never disagree, each of them asks
// this, as every row's reason comes from report/choose_reason.h.
#pragma once

#include <cstdint>
#include <optional>

#include "report/file_report.h"
#include "report/import_record.h"

namespace report {

enum class Yield : std::uint8_t {
  Gained,   // the list gained entries from the file
  Failed,   // the import failed, which its error message says
  Skipped,  // a dropped file that the drop's name rule passed over
  // The list gained none of the rest:
  Held,     // every link the import could take was in the list already, and reading the page
            // as HTML would take no other
  Missed,   // reading the page as HTML would take some of its anchors: "No links taken"
  Nothing,  // neither import takes any of its anchors (it may have none)
  Unknown,  // the file changed or went since the import: what it holds is not known
};

// Whether reading the page as HTML would take anchors that this import of it did not: never
// for a page read as HTML, whose reading again would give what it gave. What a hint offers the
// HTML import on follows this, as Missed does.
bool HtmlWouldTake(const FileReport& report, const ImportRecord& record);

// What the record alone decides (Gained, Failed, Skipped); nothing where the report is needed.
std::optional<Yield> YieldOfRecord(const ImportRecord& record);
// The yield of the file whose import record made report.
Yield ChooseYield(const FileReport& report, const ImportRecord& record);

// Of a file whose yield is Held: the links the list held already.
inline int HeldLinks(const FileReport& report) {
  return report.counts[static_cast<std::size_t>(Reason::Duplicate)];
}

}  // namespace report
