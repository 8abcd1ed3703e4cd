// What became of a file's anchors at a glance, for the icon of its node in the report window
// and for the main window's notice after an import that took nothing.
#pragma once

#include <QIcon>
#include <QString>
#include <cstddef>

namespace report {
class ImportRecord;
struct FileReport;
}  // namespace report

namespace app {

enum class Verdict {
  NothingTaken,  // the import added no entry (whether or not the file held anchors)
  SomeNotTaken,  // it took some of the file's anchors and left others
  AllTaken,      // it took every anchor the parser sees
  Failed,        // the import failed (it may have added entries before)
  NotImported,   // a dropped file the drop skipped
};
inline constexpr std::size_t VerdictCount = 5;

// From the report where the file is still as imported; for a file that has changed or gone
// since, from the entries the import added.
Verdict VerdictOf(const report::FileReport& report, const report::ImportRecord& record);

// The verdict's picture, drawn anew for the sizes a view asks; keep it rather than call this
// for every row drawn.
QIcon VerdictIcon(Verdict verdict);
// "nothing taken", "some not taken", "all taken", "failed", "not imported".
QString VerdictText(Verdict verdict);

}  // namespace app
