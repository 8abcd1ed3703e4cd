#include "app/main_window/startup.h"

#include <QApplication>
#include <QMessageBox>
#include <clocale>
#include <new>

#include "app/main_window/app_icon.h"
#include "app/widgets/entry_text.h"
#include "app/widgets/error_guard.h"
#include "links/errors.h"

namespace app {
namespace {

void ShowStartupFailure(const char* className, const char* message) {
  const QString text = QStringLiteral("Exception %1 in module linkfang.\n%2.")
                           .arg(QString::fromLatin1(className), TextFromBytes(message));
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Anwendungsfehler"), text, QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  RunMessageBox(box);
}

}  // namespace

void ChooseScaleRounding() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

void SetUpApplication() {
  // QApplication already takes the locale from the environment on Linux; the date of the link
  // page relies on it, so it is asked for here rather than left to Qt's start-up.
  std::setlocale(LC_TIME, "");
  // Not the display name: Qt would append that to every window title.
  QApplication::setApplicationName(QStringLiteral("Linkfang"));
  QApplication::setDesktopFileName(QStringLiteral(LINKFANG_APP_ID));
  QApplication::setWindowIcon(AppIcon());
}

int RunMainWindow(const std::function<std::unique_ptr<QWidget>()>& createWindow) {
  std::unique_ptr<QWidget> window;
  try {
    window = createWindow();
  } catch (const links::Failure& failure) {
    ShowStartupFailure(failure.ClassName(), failure.what());
    return 1;
  } catch (const std::bad_alloc&) {
    const links::EOutOfMemory failure;
    ShowStartupFailure(failure.ClassName(), failure.what());
    return 1;
  } catch (const std::exception& failure) {
    ShowStartupFailure("Exception", failure.what());
    return 1;
  }
  window->show();
  return QApplication::exec();
}

}  // namespace app
