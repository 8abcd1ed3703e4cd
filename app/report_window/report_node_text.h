// What the report window says about an Import command, a file, a reason and an anchor: the
// lines of the tree and the details under it. Every byte of a report becomes text here, as the list
// decodes its entries, so that no path, address or link text can break a line or turn it around.
#pragma once

#include <QString>
#include <string_view>

#include "report/file_report.h"

namespace report {
class ImportCommand;
}

namespace app {

// "Drop at 21:14 — 3 files", "Import at 21:15 — 1 file": how the command came, when (the
// locale's short time) and how many files it handled.
QString CommandLine(const report::ImportCommand& command);

// "users-and-groups.html — /usr/share/doc/base-passwd" while its report is still to come.
QString PendingFileLine(std::string_view path);

// "users-and-groups.html — 4 anchors: 0 taken, 4 unread — /usr/share/doc/base-passwd": the
// file's name and summary first, where a narrow window cuts least of them.
QString FileLine(const report::FileReport& report);
// The whole path, the summary, the outcome, the line ends and the line count, the hint: one
// item a line.
QString FileDetails(const report::FileReport& report);

// "211 unread: past the first 255 bytes of its line, or behind a 0x1A byte"
QString ReasonLine(report::Reason reason, int count);
// What the reason means, and what the user can do about it.
QString ReasonMeaning(report::Reason reason);

// "Line 7, taken", then the whole address and the whole link text, each on a line of its own.
QString AnchorDetails(const report::ReportRow& row);

}  // namespace app
