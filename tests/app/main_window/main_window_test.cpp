// The main window as the user first meets it, the error box, start-up and quitting.
#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>
#include <new>
#include <stdexcept>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/startup.h"
#include "app/widgets/design_scale.h"
#include "links/errors.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

// Checks a newly started window against written-out names, captions and design coordinates, then
// makes commands fail and quits through a real event loop. The fixture supplies the window in
// m_form and, in m_seams, the prepared dialog answers and the record of message boxes shown. Tests
// that expect exactly one box rely on that record being empty when they begin. Qt Test runs a
// method once for each row its _data partner adds, so a new control, menu or error text usually
// needs only a new row.
class MainWindowTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void frame();
  void controls_data();
  void controls();
  void tabOrderAndFocus();
  void menu_data();
  void menu();
  void menuBarOrder();
  void failureShowsErrorBox_data();
  void failureShowsErrorBox();
  void commandFailureLeavesProgramRunning();
  void startupFailure();
  void quit_data();
  void quit();
};

void MainWindowTest::frame() {
  // The expected sizes are derived from the form's own font, so they follow the font in use
  // instead of fixed pixel counts. controls() builds its scale from the same arguments.
  const app::DesignScale scale(m_form->font(), 16);
  QCOMPARE(m_form->windowTitle(), QStringLiteral("Linkfang"));
  QCOMPARE(m_form->windowIconText(), QStringLiteral("Linkfang"));
  // frameGeometry() includes the window's frame, so this is the outer corner, in plain pixels that
  // do not pass through the scale.
  QCOMPARE(m_form->frameGeometry().topLeft(), QPoint(199, 101));
  // Measured on the central widget because the menu bar takes its height above it and is no part
  // of the 250 design units.
  QCOMPARE(m_form->centralWidget()->size(), scale.size(500, 250));
  QCOMPARE(m_form->centralWidget()->y(), m_form->menuBar()->height());
  // Equal limits fix the size; the next check makes sure the window really has it.
  QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
  QCOMPARE(m_form->size(), m_form->minimumSize());
  QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);
  QVERIFY(m_form->acceptDrops());
  QVERIFY(!m_form->windowIcon().pixmap(32, 32).isNull());
  QCOMPARE(m_form->LinkList().EntryCount(), 0);
}

void MainWindowTest::controls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QRect>("design");
  // Unscaled x, y, width and height within the central widget. Import, for example, runs from y 8
  // to 33 and Save starts at 39, which leaves a gap of 6 units before scaling.
  QTest::newRow("Import") << u"Button1"_s << u"Import"_s << QRect(0, 8, 121, 25);
  QTest::newRow("list") << u"ListBox1"_s << QString() << QRect(128, 0, 369, 250);
  QTest::newRow("Save") << u"Button2"_s << u"Save"_s << QRect(0, 39, 121, 26);
  QTest::newRow("Quit") << u"Button3"_s << u"Quit"_s << QRect(1, 223, 120, 26);
  QTest::newRow("Kill") << u"Button4"_s << u"Kill"_s << QRect(0, 72, 121, 25);
}

void MainWindowTest::controls() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QFETCH(QRect, design);
  const app::DesignScale scale(m_form->font(), 16);
  auto* control = m_form->findChild<QWidget*>(name);
  QVERIFY(control);
  // geometry() is relative to the parent, so the comparison below means something only for a
  // direct child of the central widget.
  QCOMPARE(control->parentWidget(), m_form->centralWidget());
  QCOMPARE(control->geometry(),
           scale.Rect(design.x(), design.y(), design.width(), design.height()));
  QCOMPARE(control->font(), m_form->font());
  // The cast gives null for the list, so its empty caption is never compared.
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    QCOMPARE(button->text(), caption);
    // An & in a button's text would give it a shortcut by itself, so this also keeps mnemonics out
    // of the captions.
    QVERIFY(button->shortcut().isEmpty());
  }
}

void MainWindowTest::tabOrderAndFocus() {
  // The walk below depends on this start: the first Tab must reach ListBox1 and the fifth comes
  // back to Button1.
  QCOMPARE(QApplication::focusWidget(), m_form->Button1);
  const QStringList expected = {u"ListBox1"_s, u"Button2"_s, u"Button3"_s, u"Button4"_s,
                                u"Button1"_s};
  QStringList visited;
  for (int i = 0; i < expected.size(); ++i) {
    // Each key goes to whatever has the focus now, so one wrong stop shifts the names after it as
    // well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(visited, expected);
  auto* list = m_form->ListBox1;
  QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
  QVERIFY(list->uniformItemSizes());
}

// The seed's items have no shortcut key; the ones added since have theirs.
void MainWindowTest::menu_data() {
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QString>("menuCaption");
  // Items, captions and shortcuts run in parallel by position and must be equally long, since
  // menu() checks only the length of items before it indexes all three. A separator takes a place
  // too, with an empty string in each list.
  QTest::addColumn<QStringList>("items");
  QTest::addColumn<QStringList>("captions");
  QTest::addColumn<QStringList>("shortcuts");
  QTest::newRow("File") << u"Datei1"_s << u"File"_s
                        << QStringList{u"Sichernunter1"_s, u"saveBookmarks1"_s, u"saveSelected1"_s,
                                       u"importieren1"_s,  u"importHtml1"_s,    u"dropAsHtml1"_s,
                                       u"importReport1"_s, u"Beenden1"_s}
                        << QStringList{u"Save as ..."_s,          u"Save as Bookmarks ..."_s,
                                       u"Save selected as ..."_s, u"Import ..."_s,
                                       u"Import as HTML ..."_s,   u"Drop as HTML"_s,
                                       u"Import report ..."_s,    u"Quit"_s}
                        << QStringList{{}, {}, {}, {}, {}, {}, u"Ctrl+R"_s, {}};
  // Undo and Redo have these bare texts only while there is no command to name; after a Kill, for
  // instance, the text is "Undo Kill".
  QTest::newRow("Edit") << u"edit1"_s << u"Edit"_s
                        << QStringList{u"undo1"_s,      u"redo1"_s,           {},
                                       u"selectAll1"_s, u"selectMatching1"_s, u"selectRepeated1"_s}
                        << QStringList{u"Undo"_s,
                                       u"Redo"_s,
                                       {},
                                       u"Select All"_s,
                                       u"Select Matching ..."_s,
                                       u"Select Repeated Addresses"_s}
                        << QStringList{u"Ctrl+Z"_s, u"Ctrl+Shift+Z"_s, {},
                                       u"Ctrl+A"_s, u"Ctrl+F"_s,       u"Ctrl+Shift+R"_s};
  QTest::newRow("Links")
      << u"links1"_s << u"Links"_s
      << QStringList{u"checkLinks1"_s,  u"cancelCheck1"_s,  {}, u"selectBroken1"_s,
                     u"selectMoved1"_s, u"replaceFinal1"_s, {}, u"checkResults1"_s}
      << QStringList{u"Check Links"_s,
                     u"Cancel Check"_s,
                     {},
                     u"Select Broken"_s,
                     u"Select Moved"_s,
                     u"Replace with Final Address"_s,
                     {},
                     u"Check Results"_s}
      << QStringList{{}, u"Esc"_s, {}, {}, {}, {}, {}, {}};
  QTest::newRow("Help") << u"Hilfe1"_s << u"Help"_s << QStringList{u"Help1"_s, u"Info1"_s}
                        << QStringList{u"Help"_s, u"Info"_s} << QStringList{{}, {}};
}

void MainWindowTest::menu() {
  QFETCH(QString, menu);
  QFETCH(QString, menuCaption);
  QFETCH(QStringList, items);
  QFETCH(QStringList, captions);
  QFETCH(QStringList, shortcuts);
  auto* submenu = m_form->MainMenu1->findChild<QMenu*>(menu);
  QVERIFY(submenu);
  QCOMPARE(submenu->title(), menuCaption);
  // Being a child of the menu bar does not put a menu on it, so its action is looked for among the
  // bar's own.
  QVERIFY(m_form->MainMenu1->actions().contains(submenu->menuAction()));
  const QList<QAction*> actions = submenu->actions();
  QCOMPARE(actions.size(), items.size());
  for (int i = 0; i < actions.size(); ++i) {
    QCOMPARE(actions[i]->objectName(), items[i]);
    QCOMPARE(actions[i]->text(), captions[i]);
    // PortableText spells keys alike in every locale, and an action without a shortcut gives the
    // empty string that the rows hold.
    QCOMPARE(actions[i]->shortcut().toString(QKeySequence::PortableText), shortcuts[i]);
  }
}

// menu() finds each menu by name and so would pass in any order; the sequence on the bar is
// checked here.
void MainWindowTest::menuBarOrder() {
  QStringList titles;
  for (const QAction* action : m_form->MainMenu1->actions()) titles << action->text();
  QCOMPARE(titles, (QStringList{u"File"_s, u"Edit"_s, u"Links"_s, u"Help"_s}));
}

void MainWindowTest::failureShowsErrorBox_data() {
  // Each row holds a function, not an exception, so that the throw happens inside app::Guarded
  // when the test runs.
  QTest::addColumn<std::function<void()>>("failure");
  QTest::addColumn<QString>("text");
  QTest::newRow("list error") << std::function<void()>([] { throw links::EListError(); })
                              << QStringLiteral("Listenindex außerhalb des zulässigen Bereichs.");
  QTest::newRow("out of memory") << std::function<void()>([] { throw std::bad_alloc(); })
                                 << QStringLiteral("Speicher reicht nicht aus.");
  // The box adds its full stop without looking at the message's end, so "Ende." is shown as
  // "Ende..".
  QTest::newRow("full stop added twice")
      << std::function<void()>([] { throw std::runtime_error("Ende."); })
      << QStringLiteral("Ende..");
  // The path holds ö as the single Windows-1252 byte F6, which is not valid UTF-8 on its own. The
  // expected text shows that it is decoded before display.
  QTest::newRow("file name bytes")
      << std::function<void()>([] { throw links::EFCreateError("/tmp/K\xF6ln.TXT"); })
      << QStringLiteral("Kann Datei /tmp/K\u00F6ln.TXT nicht erstellen.");
}

void MainWindowTest::failureShowsErrorBox() {
  QFETCH(std::function<void()>, failure);
  QFETCH(QString, text);
  app::Guarded(failure);
  // A failed QCOMPARE returns from the test, so front() below is never called on an empty record.
  QCOMPARE(m_seams->boxes.size(), 1u);
  const apptest::ShownBox& box = m_seams->boxes.front();
  QCOMPARE(box.title, QStringLiteral("Linkfang"));
  QCOMPARE(box.text, text);
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.buttons, QStringList{u"OK"_s});
}

// A real command failing through a real button: the box shows, the window stays usable.
void MainWindowTest::commandFailureLeavesProgramRunning() {
  // A new temporary directory is empty, so the file named below cannot exist.
  QTemporaryDir dir;
  apptest::AddLinks(*m_form, {{"Kept", "http://kept.example/"}});
  // The answer has to be in place before the click, because the dialog is asked for while the
  // click is being handled.
  m_seams->AnswerDialog(dir.filePath(QStringLiteral("missing.htm")));
  QTest::mouseClick(m_form->Button1, Qt::LeftButton);
  QCOMPARE(m_seams->boxes.size(), 1u);
  QCOMPARE(m_seams->boxes.front().text, QStringLiteral("Datei nicht gefunden."));
  // The one entry added above is still there: the failed import neither cleared the list nor added
  // to it.
  QCOMPARE(m_form->LinkList().EntryCount(), 1);
  QVERIFY(m_form->isVisible());
}

void MainWindowTest::startupFailure() {
  // The factory throws where it should deliver the window. Its return type is spelled out because
  // a lambda that only throws would otherwise be deduced to return void.
  const int code =
      app::RunMainWindow([]() -> std::unique_ptr<QWidget> { throw links::EOutOfResources(); });
  QCOMPARE(code, 1);
  QCOMPARE(m_seams->boxes.size(), 1u);
  // Failures at start-up have a title of their own, unlike the "Linkfang" box that app::Guarded
  // shows.
  QCOMPARE(m_seams->boxes.front().title, QStringLiteral("Anwendungsfehler"));
  // Here the text names the exception's class as well as its message; contains() leaves the
  // wording around them open.
  QVERIFY(m_seams->boxes.front().text.contains(QStringLiteral("EOutOfResources")));
  QVERIFY(m_seams->boxes.front().text.contains(QStringLiteral("Kann Zeile nicht einfügen.")));
}

// Supplies the "control" column, so quitting is tried through the button and through the menu
// item.
void MainWindowTest::quit_data() { apptest::AddCommandRows(u"Button3"_s, u"Beenden1"_s); }

// Quitting asks nothing, also with entries and an information dialog open; the event loop
// ends with exit code 0.
void MainWindowTest::quit() {
  QFETCH(QString, control);
  apptest::AddLinks(*m_form, {{"Lost", "http://lost.example/"}});
  // This must return with the dialog still open; if it blocked, the timers below would not be set.
  m_form->Info1->trigger();
  QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
  int exitCode = -1;
  // A zero timer fires only once exec() is running. Quitting earlier would find no event loop to
  // end.
  QTimer::singleShot(0, m_form.get(), [&] { apptest::RunControl(*m_form, control); });
  // If quitting does not end the loop, this does so after five seconds, and the code 99 fails the
  // comparison with 0 instead of letting the test hang.
  QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
  exitCode = QCoreApplication::exec();
  QCOMPARE(exitCode, 0);
  // The main window and the dialog were both open, yet the signal may come only once, after the
  // last of them has closed.
  QCOMPARE(lastClosed.count(), 1);
  QVERIFY(!m_form->isVisible());
  QVERIFY(m_seams->boxes.empty());
}

// Supplies main() with the QApplication the widgets need. The .moc include after it is required
// because a Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
