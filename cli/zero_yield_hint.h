// A file that gives the list nothing usually holds links the import's old rules pass over (LF
// line ends, https://), or only links the list holds already. linkfang-collect then says which
// on standard error, as the window's notice does, decided as the window decides it
// (report/choose_yield.h); a file that gave entries costs no more than its tape.
#pragma once

#include <string>

#include "cli/import_tape.h"

namespace cli {

// For a file whose import, told on tape, gave the list no entry: the line (with its line end)
// that names the file and either says that the list held its links already or counts its
// anchors and points to --report and --html, where reading the page as HTML would take some;
// empty otherwise, or when the file cannot be read again or the parser cannot be loaded
// (cli/load_pages_module.h), since the line only adds to what the run already did.
std::string ZeroYieldHint(const std::string& path, const ImportTape& tape);

}  // namespace cli
