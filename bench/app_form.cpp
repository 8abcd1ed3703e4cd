/*
 * Each call shows a fresh main window and runs its pending events; the caller owns it.
 */
#include "bench/app_form.h"

#include <QCoreApplication>

#include "app/main_window/Unit1.h"

namespace bench {

std::unique_ptr<TForm1> ShownForm() {
  auto form = std::make_unique<TForm1>();
  form->show();
  QCoreApplication::processEvents();
  return form;
}

}  // namespace bench
