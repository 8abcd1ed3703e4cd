// What became of a file's anchors at a glance, for the icon of its node in the report window
// and for the main window's notice after an import that took nothing.
#pragma once

#include <QIcon>
#include <cstddef>

namespace report {
class ImportRecord;
struct FileReport;
}  // namespace report

namespace app {

enum class Verdict {
  NothingTaken,   // the import added no entry, though reading the page as HTML would (or the
                  // file changed since, so that nobody knows)
  SomeNotTaken,   // it took some of the file's anchors and left others
  AllTaken,       // it took every anchor the parser sees
  Failed,         // the import failed (it may have added entries before)
  NotImported,    // a dropped file the drop skipped
  AlreadyHeld,    // it added none: the list held every link it could take already
  NothingToTake,  // it added none, and neither import takes any of its anchors
  Undone,         // Undo took back what it added
  ReadAsHtml,     // it added none, and the file has since been read as HTML
};
inline constexpr std::size_t VerdictCount = 9;

// From the file's yield (report/choose_yield.h), as the main window's notice tells it; for a
// file that has changed or gone since, from the entries the import added. What became of the
// import afterwards (Undone, ReadAsHtml) the report window adds.
Verdict VerdictOf(const report::FileReport& report, const report::ImportRecord& record);

// The verdict's picture, drawn anew for the sizes a view asks; keep it rather than call this
// for every row drawn.
QIcon VerdictIcon(Verdict verdict);

}  // namespace app
