// Building the report of one imported file. It observes the import and never changes it: the
// file is read again when the report is built, in this order: its lines, through the line
// reader, with the import's scan made again over the lines it scanned (a file that no longer
// gives the recorded steps is found here, before the parse); then one pass of the HTML parser,
// whose anchors get their reasons from report/choose_reason.cpp as they come.
#pragma once

#include "report/build_control.h"
#include "report/file_report.h"
#include "report/import_record.h"
#include "report/report_rows.h"

namespace report {

// Builds the report with its rows. Never throws for anything the file holds; a file that
// cannot be read is Vanished, one that changed while it was read (another identity or size
// afterwards, or fewer bytes than its size) Changed. The rows stop short of the file's end past
// the lines an import can read, past MaxReportRows rows, or where the HTML parser's budget
// stops it; FileReport::stopped then says so. It reads nothing but record and the file, so it
// may run on a thread of its own; control, where given, shows how far it read and can stop it.
// Throws std::bad_alloc, and BuildCancelled once control->cancel is set.
FileReport BuildFileReport(const ImportRecord& record, BuildControl* control = nullptr);
// The same, but each row goes to rows as it is made, in file order, and the report's own rows
// stay empty; the counts, the summary and the hint are those of the rows given. A file that
// fails to be read after some rows went out is Vanished all the same. Throws what the other
// does, and what rows throws.
FileReport BuildFileReport(const ImportRecord& record, RowSink& rows,
                           BuildControl* control = nullptr);

}  // namespace report
