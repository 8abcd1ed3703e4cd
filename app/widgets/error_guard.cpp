#include "app/widgets/error_guard.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <new>
#include <utility>

#include "app/widgets/entry_text.h"
#include "links/errors.h"

namespace app {
namespace {

// The box stands centred over the main window whatever raised it. The active window is no
// guide: right after a file dialog closes there is none until the window manager activates
// the main window again, and the box would stand in the middle of the screen.
QWidget* BoxOwner() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(window) && window->isVisible()) return window;
  return QApplication::activeWindow();
}

MessageBoxRunner& CurrentMessageBoxRunner() {
  static MessageBoxRunner runner;
  return runner;
}

}  // namespace

MessageBoxRunner SetMessageBoxRunner(MessageBoxRunner runner) {
  return std::exchange(CurrentMessageBoxRunner(), std::move(runner));
}

void RunMessageBox(QMessageBox& box) {
  if (CurrentMessageBoxRunner())
    CurrentMessageBoxRunner()(box);
  else
    box.exec();
}

void ShowErrorBox(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Linkfang"), message + u'.',
                  QMessageBox::Ok, BoxOwner());
  box.setWindowModality(Qt::ApplicationModal);
  RunMessageBox(box);
}

void Guarded(const std::function<void()>& body) noexcept {
  // Messages may carry file names, whose bytes need not be UTF-8.
  try {
    body();
  } catch (const std::bad_alloc&) {
    ShowErrorBox(TextFromBytes(links::EOutOfMemory().what()));
  } catch (const std::exception& failure) {
    ShowErrorBox(TextFromBytes(failure.what()));
  }
}

}  // namespace app
