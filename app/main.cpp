#include <QApplication>
#include <memory>

#include "app/Unit1.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  app::ChooseScaleRounding();
  QApplication application(argc, argv);
  app::SetUpApplication();
  return app::RunMainWindow([] { return std::make_unique<TForm1>(); });
}
