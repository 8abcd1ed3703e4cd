// linkfang_bench_app_probe MODE [FILE [COUNT]]: starts a window, waits until it is shown and the
// event queue has run dry, and exits 0. MODE bare: a plain QMainWindow, the floor any Qt program
// pays; controls: the main window's buttons, list and menus as plain Qt widgets without any of
// Linkfang's code, what Qt itself takes for such a window; linkfang: Linkfang's main window;
// filled: Linkfang's main window after importing FILE and topping the list up to its limit of
// 32767 entries. dropped and imported: COUNT entries first, then FILE dropped on the window (an
// Import command, kept as an undo step) or imported beneath the commands (no step): the undo
// step's memory is the difference.
#include <QApplication>
#include <QLayout>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/startup.h"
#include "app/widgets/error_guard.h"
#include "bench/filler_entries.h"
#include "report/import_log.h"

namespace {

// Quits on the first idle turn of the event loop after the window is exposed.
void QuitWhenShownAndIdle(QWidget& window) {
  auto* poll = new QTimer(&window);
  QObject::connect(poll, &QTimer::timeout, &window, [&window, poll] {
    if (!window.windowHandle() || !window.windowHandle()->isExposed()) return;
    poll->stop();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  });
  poll->start(0);
}

// The main window's controls at their design places, with a caption, an item in each menu and
// an empty list.
std::unique_ptr<QMainWindow> PlainControls() {
  auto window = std::make_unique<QMainWindow>();
  window->setWindowTitle(QStringLiteral("Linkfang"));
  auto* client = new QWidget(window.get());
  client->setFixedSize(500, 250);
  window->setCentralWidget(client);
  const QStringList captions = {QStringLiteral("Import"), QStringLiteral("Save"),
                                QStringLiteral("Kill"), QStringLiteral("Quit")};
  const int tops[] = {8, 39, 72, 223};
  for (int i = 0; i < captions.size(); ++i)
    (new QPushButton(captions[i], client))->setGeometry(0, tops[i], 121, 25);
  auto* list = new QListView(client);
  list->setGeometry(128, 0, 369, 250);
  list->setModel(new QStringListModel(list));
  for (const QString& title :
       {QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("Help")})
    window->menuBar()->addMenu(title)->addAction(QStringLiteral("Item"));
  window->layout()->setSizeConstraint(QLayout::SetFixedSize);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const bool bare = std::strcmp(argv[1], "bare") == 0;
  const bool controls = std::strcmp(argv[1], "controls") == 0;
  const bool filled = std::strcmp(argv[1], "filled") == 0;
  const bool dropped = std::strcmp(argv[1], "dropped") == 0;
  const bool imported = std::strcmp(argv[1], "imported") == 0;
  if ((filled && argc < 3) || ((dropped || imported) && argc < 4)) return 2;
  QApplication application(argc, argv);
  std::unique_ptr<QWidget> window;
  if (bare) {
    window = std::make_unique<QMainWindow>();
  } else if (controls) {
    window = PlainControls();
  } else {
    app::SetUpApplication();
    auto form = std::make_unique<TForm1>();
    static report::ImportLog log;
    if (filled) {
      form->Import(argv[2]);
      bench::AddFillerEntries(form->LinkList(), links::MaxEntries);
    }
    if (dropped || imported) {
      bench::AddFillerEntries(form->LinkList(), std::atoi(argv[3]));
      if (dropped)
        app::Guarded([&] {
          form->ImportDroppedFiles({QUrl::fromLocalFile(QString::fromLocal8Bit(argv[2]))});
        });
      else  // as the drop does, the import report's record included
        form->Import(
            argv[2],
            &log.BeginCommand(report::ImportCommand::Kind::Drop).AddFile(argv[2]).Record());
      if (form->LinkList().EntryCount() != links::MaxEntries) return 3;
    }
    window = std::move(form);
  }
  window->show();
  QuitWhenShownAndIdle(*window);
  return QApplication::exec();
}
