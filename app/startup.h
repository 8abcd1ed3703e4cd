// Start-up: the application's identity, and running the main window until it closes.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

namespace app {

// Names the program "Linkfang", gives it its icon and puts the user's LC_TIME in force for the
// link page's date. Call once after QApplication exists.
void SetUpApplication();

// Creates the main window, shows it and runs the event loop until it closes; the loop's exit
// code (0). A failure while the window is created is shown in the "Anwendungsfehler" box,
// with the failure's class and message, and gives exit code 1.
int RunMainWindow(const std::function<std::unique_ptr<QWidget>()>& createWindow);

}  // namespace app
