/*
 * Turns a command's exception into an error box. Guarded catches it and passes its text through
 * ShowErrorBox to RunMessageBox, which executes the box or hands it to the installed runner.
 */
#include "app/error_guard.h"

#include <QApplication>
#include <QMessageBox>
#include <new>
#include <utility>

#include "app/entry_text.h"
#include "links/errors.h"

namespace app {
namespace {

MessageBoxRunner& messageBoxRunner() {
  static MessageBoxRunner runner;
  return runner;
}

}  // namespace

MessageBoxRunner SetMessageBoxRunner(MessageBoxRunner runner) {
  return std::exchange(messageBoxRunner(), std::move(runner));
}

void RunMessageBox(QMessageBox& box) {
  if (messageBoxRunner())
    messageBoxRunner()(box);
  else
    box.exec();
}

void ShowErrorBox(const QString& message) {
  // The full stop is added here, so messages come without one.
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Linkfang"), message + u'.',
                  QMessageBox::Ok, QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  RunMessageBox(box);
}

// The body may throw only std::exception types; being noexcept, this ends the program on others.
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
