// The ways files come in: the open dialog and files dropped on the main window.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <optional>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/notice_area.h"
#include "app/main_window/window_caption.h"
#include "app/widgets/error_guard.h"
#include "app/widgets/file_dialogs.h"
#include "links/change_recorder.h"
#include "links/import.h"

namespace {

class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// A modal box or dialog keeps the mouse and the keys from the window behind it, but Qt hands
// that window drags all the same: a drop would run an import behind the box.
bool ModalWindowOpen() { return QGuiApplication::modalWindow() != nullptr; }

// Paths of the dropped files, in the drop's order.
std::vector<std::string> LocalPaths(const QList<QUrl>& urls) {
  std::vector<std::string> paths;
  for (const QUrl& url : urls)
    if (url.isLocalFile()) paths.push_back(app::FileNameBytes(url.toLocalFile()));
  return paths;
}

// The file an Import command reads, or nothing when the dialog was cancelled. Without a title
// the dialog keeps Qt's own ("Open").
std::optional<std::string> AskFileToImport(QWidget* owner, const QString& title = {}) {
  QFileDialog dialog(owner);
  if (!title.isEmpty()) dialog.setWindowTitle(title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Any name is taken; one that cannot be read fails in the import with its file error.
  dialog.setFileMode(QFileDialog::AnyFile);
  // The dialog's name filters ignore case, so "*.htm" lists LINKS.HTM as well.
  dialog.setNameFilters({QStringLiteral("HTML (*.htm *.html *.phtml *.shtml *.sht *.pht)"),
                         QStringLiteral("All Files (*)")});
  const auto path = app::RunFileDialog(dialog);
  if (!path) return std::nullopt;
  return app::FileNameBytes(*path);
}

}  // namespace

void TForm1::FormCreate() { setAcceptDrops(true); }

void TForm1::ImportURLs() {
  const auto chosen = AskFileToImport(this);
  if (!chosen) return;
  const std::string& fileName = *chosen;
  LogCommand(report::ImportCommand::Kind::Dialog,
             [&](report::ImportCommand& command, links::LinkList& recorder) {
               ImportInto(recorder, fileName, &command.AddFile(fileName).Record());
             });
}

void TForm1::ImportHtmlURLs() {
  const auto chosen = AskFileToImport(this, QStringLiteral("Import as HTML"));
  if (chosen) ImportFileAsHtml(*chosen);
}

void TForm1::ImportFileAsHtml(const std::string& path) {
  ReadPages(report::ImportCommand::Kind::Dialog, {path});
}

void TForm1::ImportDroppedFiles(const QList<QUrl>& urls) {
  // Read as HTML, a file is taken whatever its name: the name rule belongs to the old import,
  // case-sensitive and over the whole path, folders included.
  if (dropAsHtml1->isChecked())
    return ReadPages(report::ImportCommand::Kind::Drop, LocalPaths(urls));
  const WaitCursor wait;
  LogCommand(report::ImportCommand::Kind::Drop,
             [&](report::ImportCommand& command, links::LinkList& recorder) {
               for (const std::string& path : LocalPaths(urls)) {
                 if (path.find("HTM") != std::string::npos)
                   ImportInto(recorder, path, &command.AddFile(path).Record());
                 else
                   command.AddSkipped(path);
               }
             });
}

void TForm1::LogCommand(report::ImportCommand::Kind kind,
                        const std::function<void(report::ImportCommand&, links::LinkList&)>& body) {
  m_notice->clear();
  m_noticeFiles.clear();
  report::ImportCommand& command = m_log.BeginCommand(kind);
  RunLogged(
      command, [&](links::LinkList& recorder) { body(command, recorder); },
      kind == report::ImportCommand::Kind::Drop ? QStringLiteral("Drop")
                                                : QStringLiteral("Import"));
}

// The report learns of a command only once it has ended: a file whose import runs has no
// report yet. The failure goes on to the guard as it came. Every file of the command is one
// undo step, a failed one included.
void TForm1::RunLogged(report::ImportCommand& command,
                       const std::function<void(links::LinkList&)>& body, const QString& name) {
  m_recording = &command;
  try {
    RecordCommand([&](links::ChangeRecorder& recorder) { body(recorder); }, name);
  } catch (...) {
    m_recording = nullptr;
    CommandEnded(command);
    throw;
  }
  m_recording = nullptr;
  CommandEnded(command);
}

void TForm1::Import(const std::string& fileName, report::ImportRecord* record) {
  ImportInto(*m_list, fileName, record);
}

void TForm1::ImportInto(links::LinkList& list, const std::string& fileName,
                        report::ImportRecord* record) {
  ShowingImport([&] { links::Import(fileName, list, *m_caption, record); });
}

void TForm1::ShowingImport(const std::function<void()>& import) {
  // Repaint what a closed dialog uncovered before the scan holds the event loop; the user's
  // input waits until the command has ended. Only the caption changes while the file is read;
  // the list shows the new entries once it is done.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  const app::CaptionFlush flush(*m_caption);
  const app::LinkListModel::Batch batch(*m_list);
  import();
}

// While pages are read, a drop would change the list under the reading.
void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && !ModalWindowOpen() && !ReadingPages())
    event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls() && !ModalWindowOpen() && !ReadingPages())
    event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasUrls() || ModalWindowOpen() || ReadingPages()) return;
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  app::Guarded([&] { ImportDroppedFiles(urls); });
}
