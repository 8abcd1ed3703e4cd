// The open and save dialogs. The commands build a fresh QFileDialog each time and show it with
// RunFileDialog; a test replaces the runner to inspect the dialog and answer it.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QFileDialog;

namespace app {

// Shows dialog modally; the chosen file's full path, or nothing when the user cancelled. The
// dialog (Qt's own, not the platform's) first gets a size and column widths that show each
// file's size, type and date whole, and its place centred over the window it belongs to.
std::optional<QString> RunFileDialog(QFileDialog& dialog);

// The runner answers the dialog (select a file on it and return true, or return false to
// cancel); an empty runner restores exec(). Returns the previous one.
using FileDialogRunner = std::function<bool(QFileDialog&)>;
FileDialogRunner SetFileDialogRunner(FileDialogRunner runner);

// The path of a file or folder as the collection takes it: the file system's bytes, whole.
std::string FileNameBytes(const QString& path);

}  // namespace app
