// Start-up: the application's identity, and running the main window until it closes.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

namespace app {

// Call before QApplication exists. The windows are laid out in whole pixels and scale with
// their font, so a screen between two whole scale factors (1.5 at 144 dpi) is drawn at the
// lower one with a larger font instead of at a fractional device pixel ratio, which puts the
// controls' edges between device pixels and cuts off the list's frame line.
void ChooseScaleRounding();

// Names the program "Linkfang", gives it its icon and puts the user's LC_TIME in force for the
// link page's date. Call once after QApplication exists.
void SetUpApplication();

// Creates the main window, shows it and runs the event loop until it closes; the loop's exit
// code (0). A failure while the window is created is shown in the "Anwendungsfehler" box,
// with the failure's class and message, and gives exit code 1.
int RunMainWindow(const std::function<std::unique_ptr<QWidget>()>& createWindow);

}  // namespace app
