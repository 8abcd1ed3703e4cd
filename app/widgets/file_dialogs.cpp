#include "app/widgets/file_dialogs.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "app/widgets/window_placement.h"

namespace app {
namespace {

FileDialogRunner& CurrentFileDialogRunner() {
  static FileDialogRunner runner;
  return runner;
}

// The columns of Qt's detail view, and what they show as the file system model writes it.
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

QStringList SizeSamples() {
  const QLocale locale = QLocale::system();
  QStringList samples;
  for (const qint64 bytes : {qint64(1023), qint64(1023) << 10 | 1000, qint64(1023) << 20 | 1000})
    samples << locale.formattedDataSize(bytes);
  return samples;
}

// The kinds of file the two dialogs' filters list.
QStringList TypeSamples() {
  const QMimeDatabase types;
  QStringList samples;
  for (const char* name : {"text/html", "application/xhtml+xml", "text/plain", "inode/directory"})
    samples << types.mimeTypeForName(QString::fromLatin1(name)).comment();
  return samples;
}

QStringList DateSamples() {
  const QDateTime late(QDate(2026, 12, 22), QTime(22, 58, 58));
  return {QLocale::system().toString(late, QLocale::ShortFormat)};
}

int Widest(const QFontMetrics& metrics, const QStringList& texts) {
  int width = 0;
  for (const QString& text : texts) width = std::max(width, metrics.horizontalAdvance(text));
  return width;
}

// Size, type and date as wide as their widest sample or their heading, whichever is wider;
// their total width.
int FitDetailColumns(QTreeView* details) {
  QHeaderView* header = details->header();
  const QFontMetrics metrics(details->font());
  const int padding = 3 * metrics.averageCharWidth();
  const std::pair<Column, QStringList> columns[] = {
      {SizeColumn, SizeSamples()}, {TypeColumn, TypeSamples()}, {DateColumn, DateSamples()}};
  int total = 0;
  for (const auto& [column, samples] : columns) {
    const int width = std::max(Widest(metrics, samples) + padding, header->sectionSizeHint(column));
    header->resizeSection(column, width);
    total += width;
  }
  return total;
}

// Room for the dialog where it can stand centred over the window it belongs to, on that
// window's screen; a tenth of the screen stays free.
QSize RoomFor(const QFileDialog& dialog, const QScreen& screen) {
  QSize room = screen.availableGeometry().size() * 9 / 10;
  if (const QWidget* owner = dialog.parentWidget()) {
    const QWidget& main = *owner->window();
    room = room.boundedTo(RoomCentredOver(main.frameGeometry(), screen.availableGeometry())
                              .shrunkBy(FrameMargins(main)));
  }
  return room;
}

// The dialog opens large enough to show every column whole beside the places on the left,
// names forty characters wide; where the room over its window is too small for that the names
// get what is left.
void FitDialog(QFileDialog& dialog) {
  auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  if (!details || !places || !splitter) return;
  const int character = QFontMetrics(details->font()).averageCharWidth();
  const int placesWidth = places->sizeHintForColumn(0) + 4 * character;
  // The list's frame and scroll bar, the dialog's margins and the splitter's handle.
  const int chrome = details->verticalScrollBar()->sizeHint().width() + 8 * character;
  const int fixedColumns = FitDetailColumns(details);
  QSize size(placesWidth + 40 * character + fixedColumns + chrome,
             30 * QFontMetrics(dialog.font()).height());
  if (const QScreen* screen = dialog.screen()) size = size.boundedTo(RoomFor(dialog, *screen));
  size = size.expandedTo(dialog.minimumSizeHint());
  const int nameWidth =
      std::max(16 * character, size.width() - placesWidth - fixedColumns - chrome);
  details->header()->resizeSection(NameColumn, nameWidth);
  splitter->setSizes({placesWidth, size.width() - placesWidth});
  dialog.resize(size);
}

// A name typed into a save dialog's name field, joined to the folder the dialog shows as the
// dialog itself joins them; nothing where Qt's own reading is needed (a "~", several quoted
// names) or nothing was typed. Qt answers with the file its model finds for the name, and the
// model finds it by the name alone ("deep/../y" as "y"): behind a linked folder that is
// another file than the one the kernel, and so the save, opens for the name.
std::optional<QString> TypedSaveName(const QFileDialog& dialog) {
  if (dialog.acceptMode() != QFileDialog::AcceptSave) return std::nullopt;
  const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (!edit) return std::nullopt;
  const QString typed = edit->text();
  if (typed.isEmpty() || typed.startsWith(u'~') || typed.contains(u'"')) return std::nullopt;
  if (typed.startsWith(u'/')) return typed;
  QString folder = dialog.directory().absolutePath();
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder + typed;
}

}  // namespace

FileDialogRunner SetFileDialogRunner(FileDialogRunner runner) {
  return std::exchange(CurrentFileDialogRunner(), std::move(runner));
}

std::optional<QString> RunFileDialog(QFileDialog& dialog) {
  FitDialog(dialog);
  // Qt centres a dialog over its parent but tells the window manager nothing of it, and a
  // window manager that places windows itself (openbox) then puts it in a free corner.
  if (const QWidget* owner = dialog.parentWidget()) CentreOverOwner(dialog, *owner);
  const bool accepted = CurrentFileDialogRunner() ? CurrentFileDialogRunner()(dialog)
                                                  : dialog.exec() == QDialog::Accepted;
  if (!accepted) return std::nullopt;
  if (auto typed = TypedSaveName(dialog)) return typed;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.first();
}

std::string FileNameBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace app
