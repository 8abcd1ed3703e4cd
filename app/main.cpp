/*
 * Looks for a display before QApplication is built, since Qt aborts the process without one; here
 * the user gets a message and status 1.
 */
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Unit1.h"
#include "app/display_check.h"
#include "app/startup.h"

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
