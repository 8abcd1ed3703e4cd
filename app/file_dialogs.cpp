/*
 * Runs file dialogs, directly or through an installed runner, and gives back the chosen path.
 */
#include "app/file_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <utility>

namespace app {
namespace {

FileDialogRunner& fileDialogRunner() {
  static FileDialogRunner runner;
  return runner;
}

}  // namespace

FileDialogRunner SetFileDialogRunner(FileDialogRunner runner) {
  return std::exchange(fileDialogRunner(), std::move(runner));
}

std::optional<QString> RunFileDialog(QFileDialog& dialog) {
  const bool accepted =
      fileDialogRunner() ? fileDialogRunner()(dialog) : dialog.exec() == QDialog::Accepted;
  // Read from the dialog in both cases, so a runner must leave its choice selected there. Accepted
  // without a file counts as cancelled.
  const QStringList files = dialog.selectedFiles();
  if (!accepted || files.isEmpty()) return std::nullopt;
  return files.first();
}

std::string FileNameBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace app
