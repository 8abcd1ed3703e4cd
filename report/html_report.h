// The report of a file read as HTML (html::ImportHtml): the same anchors the import met, read
// the same way once more, each with the outcome the import told of it, lines counted at LF,
// CR LF or CR as that import counts them.
#pragma once

#include "report/build_control.h"
#include "report/file_report.h"
#include "report/import_record.h"
#include "report/report_rows.h"

namespace report {

// Fills report from the file, as BuildFileReport does for the old import; report.status is
// Changed where the file no longer gives the anchors the import told of. Throws links::Failure
// when the file cannot be read, std::bad_alloc, BuildCancelled and what rows throws.
void FillHtmlReport(FileReport& report, const ImportRecord& record, RowSink& rows,
                    BuildControl* control);

}  // namespace report
