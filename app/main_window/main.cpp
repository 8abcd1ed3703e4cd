/*
 * Starts the program, checking for a display first, because constructing QApplication aborts the
 * process when Qt can load no platform to run on.
 */
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/main_window/Unit1.h"
#include "app/main_window/display_check.h"
#include "app/main_window/startup.h"

int main(int argc, char** argv) {
  if (!app::FindsDisplay(argc, argv, std::getenv)) {
    std::fputs(app::NoDisplayText, stderr);
    return 1;
  }
  app::ChooseScaleRounding();
  QApplication application(argc, argv);
  app::SetUpApplication();
  return app::RunMainWindow([] { return std::make_unique<TForm1>(); });
}
