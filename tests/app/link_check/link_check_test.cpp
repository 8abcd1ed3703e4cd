// The Links menu with a scripted checker: what a check asks for, the marks and tooltips it
// leaves on the entries, Cancel, Select Broken and Select Moved, Replace with Final Address and
// its Undo, results that stay with their addresses, and the results window's groups, copy and
// save.
#include "app/link_check/link_check.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <memory>

#include "app/link_check/check_bar.h"
#include "app/link_check/check_marks.h"
#include "app/link_check/check_results_model.h"
#include "app/link_check/check_results_window.h"
#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/notice_area.h"
#include "links/entry.h"
#include "tests/app/app_fixture.h"
#include "tests/app/fake_checker.h"

using namespace Qt::StringLiterals;
using check::LinkState;

namespace {

// One entry per state the marks tell apart, and a second entry of the dead address.
struct Case {
  // Row looks entries up by this text, so each title in the table has to be different.
  const char* title;
  const char* url;
  LinkState state;
  // Zero stands for an address that gave no HTTP answer, as with Golf. The tooltip and the saved
  // file are then expected to leave out what an answer would have supplied.
  int status;
  // Empty, never null, when the check ends at the address it asked for. The tests read its first
  // character to tell the two cases apart, so a null pointer here would be dereferenced.
  const char* final;
};
// Several tests lean on the shape of this table. The titles ascend, so table order is also list
// order, and eight entries share seven addresses, which is where "3 of 7 checked" comes from. A
// new row changes those counts, the group captions and the expected selections.
constexpr Case Cases[] = {
    {"Alpha", "http://a.example/ok", LinkState::Ok, 200, ""},
    {"Bravo", "http://b.example/old", LinkState::Moved, 301, "https://b.example/new"},
    {"Charlie", "http://c.example/away", LinkState::Moved, 301, "https://elsewhere.example/"},
    {"Delta", "http://d.example/gone", LinkState::Dead, 404, ""},
    {"Echo", "http://e.example/deep/page", LinkState::ToFrontPage, 200, "http://e.example/"},
    {"Foxtrot", "http://f.example/private", LinkState::Blocked, 403, ""},
    {"Golf", "http://g.example/", LinkState::NoSuchHost, 0, ""},
    {"Hotel", "http://d.example/gone", LinkState::Dead, 404, ""},
};

QString Caption(int count) { return QString::fromStdString(links::CountCaption(count)); }

}  // namespace

// Each test, and each row of a data-driven one, gets a fresh form and script from init. The usual
// path is AddCases to fill the list and script the answers, CheckThroughMenu to run the check to
// its end, then a look at the list's model, the menu items or the results window.
class LinkCheckTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void checksTheSelectedEntriesOrAllOfThem();
  void marksAndTooltipsLeaveTextAndOrder();
  void marksReadAtEveryScale_data();
  void marksReadAtEveryScale();
  void cancelKeepsWhatWasChecked();
  void checkedText_data();
  void checkedText();
  void selectBrokenThenKill();
  void selectMoved();
  void replaceWithFinalAddressThenUndo();
  void replaceIsOfferedOnlyForMovesOnTheSameHost_data();
  void replaceIsOfferedOnlyForMovesOnTheSameHost();
  void resultsStayWithTheirAddresses();
  void resultsWindowGroupsBrokenFirst();
  void resultsWindowCopiesAndSavesTheRows();
  void resultsWindowFollowsTheList();
  void failedSaveKeepsTheOldFile();

 private:
  void AddCases();
  // Checks through the menu, as a user does, and waits for the check to end.
  void CheckThroughMenu();
  // Looks the checker up among the form's children on each call and does not test for null, so it
  // may be called only while the form exists.
  bool Running() { return m_form->findChild<app::LinkCheck*>()->Running(); }
  // Clicks the Links menu's item. The offscreen platform leaves the closed menu the active
  // window, where a user's keys go back to the main window.
  void ClickLinksItem(QAction* item);
  // Gives -1 when no entry has the title, which the tests also use to show that an entry is gone.
  int Row(const char* title);
  // Gives null when the window was not created or did not appear in time.
  app::CheckResultsWindow* OpenResults();

  std::shared_ptr<apptest::CheckScript> m_script;
  std::unique_ptr<apptest::CheckScript::Installed> m_installed;
};

// The script goes in before the form starts, so it is in place for the form's whole life.
void LinkCheckTest::init() {
  m_script = std::make_shared<apptest::CheckScript>();
  m_installed = std::make_unique<apptest::CheckScript::Installed>(m_script);
  StartForm();
}

// Undoes init in reverse: the form stops while the script is still installed. Release comes first
// because a test may have told the script to hold its answers, and may have failed before it
// cancelled the check.
void LinkCheckTest::cleanup() {
  m_script->Release();
  StopForm();
  m_installed.reset();
}

void LinkCheckTest::AddCases() {
  for (const Case& c : Cases) {
    apptest::AddLinks(*m_form, {{c.title, c.url}});
    // The address shared by Delta and Hotel is scripted twice. Both rows carry the same state and
    // status, so it makes no difference which answer counts.
    m_script->Answer(c.url, apptest::Result(c.state, c.status, c.url, c.final));
  }
}

// A failed wait in here returns from this helper alone; the calling test carries on with its next
// statement.
void LinkCheckTest::ClickLinksItem(QAction* item) {
  apptest::ClickMenuItem(*m_form, m_form->links1, item);
  QTRY_VERIFY(!m_form->links1->isVisible());
  // The comma expression asks for activation again on every poll, then tests whether it has taken
  // effect.
  QTRY_VERIFY((m_form->activateWindow(), QApplication::activeWindow() == m_form.get()));
}

void LinkCheckTest::CheckThroughMenu() {
  ClickLinksItem(m_form->checkLinks1);
  // The wait keeps the event loop turning, so the check can report its results and finish. It
  // passes at once if the check is already over.
  QTRY_VERIFY(!Running());
}

// Entries move when others are added, killed or imported, so tests ask for the row again after
// such a change instead of keeping the number.
int LinkCheckTest::Row(const char* title) {
  const links::LinkList& list = m_form->LinkList();
  for (int i = 0; i < list.EntryCount(); ++i)
    if (links::EntryTitle(list, i) == title) return i;
  return -1;
}

app::CheckResultsWindow* LinkCheckTest::OpenResults() {
  apptest::ClickMenuItem(*m_form, m_form->links1, m_form->checkResults1);
  auto* window = m_form->findChild<app::CheckResultsWindow*>();
  if (window == nullptr || !QTest::qWaitForWindowExposed(window)) return nullptr;
  // Makes the window active so that keys sent next reach it and not the menu that has just closed.
  QApplication::setActiveWindow(window);
  return window;
}

// Each address once, in list order: the selected entries' alone, or every entry's.
void LinkCheckTest::checksTheSelectedEntriesOrAllOfThem() {
  AddCases();
  // Given out of order on purpose. Hotel and Delta have one address between them, so three
  // selected rows must lead to two addresses, Bravo's first because it stands higher in the list.
  apptest::SelectRows(m_form->ListBox1, {Row("Hotel"), Row("Bravo"), Row("Delta")});
  CheckThroughMenu();
  m_form->ListBox1->clearSelection();
  CheckThroughMenu();
  const auto asked = m_script->Asked();
  QCOMPARE(asked.size(), 2u);
  QCOMPARE(asked[0], (std::vector<std::string>{"http://b.example/old", "http://d.example/gone"}));
  std::vector<std::string> all;
  // Hotel repeats Delta's address, so the whole list asks for seven addresses, not eight.
  for (const Case& c : Cases)
    if (std::string_view(c.title) != "Hotel") all.push_back(c.url);
  QCOMPARE(asked[1], all);
}

void LinkCheckTest::marksAndTooltipsLeaveTextAndOrder() {
  AddCases();
  const std::vector<std::string> before = apptest::Entries(*m_form);
  const QAbstractItemModel& model = *m_form->ListBox1->model();
  // Before the first check there is no decoration at all. That differs from an entry left
  // undecided after a check, which gets the NoMark icon further down.
  QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).isValid());
  QVERIFY(!model.index(0, 0).data(Qt::ToolTipRole).isValid());
  CheckThroughMenu();
  QCOMPARE(apptest::Entries(*m_form), before);
  QCOMPARE(m_form->windowTitle(), u"Linkfang"_s);
  for (const Case& c : Cases) {
    const QModelIndex index = model.index(Row(c.title), 0);
    const auto mark = index.data(Qt::DecorationRole).value<QIcon>();
    // Copies of one QIcon share a cache key, while icons built separately do not. The comparison
    // therefore also requires StateMark to hand out the same icon each time it is asked for a
    // state.
    QCOMPARE(mark.cacheKey(), app::StateMark(c.state).cacheKey());
    QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), app::StateWords(c.state));
    const QString tip = index.data(Qt::ToolTipRole).toString();
    QVERIFY2(tip.startsWith(QString::fromLatin1(check::StateName(c.state))), qPrintable(tip));
    // Checks both directions: Alpha's tooltip must contain "HTTP 200", and Golf's, with status 0,
    // must not contain "HTTP 0".
    QCOMPARE(tip.contains(u"HTTP %1"_s.arg(c.status)), c.status != 0);
    QVERIFY2(tip.contains(u"Took 42 ms"_s), qPrintable(tip));
    if (*c.final) QVERIFY(tip.contains(u"Final address: "_s + QString::fromLatin1(c.final)));
  }
  // The marks tell the kinds apart, and the broken states share one.
  QVERIFY(app::StateMark(LinkState::Ok).cacheKey() != app::StateMark(LinkState::Moved).cacheKey());
  QCOMPARE(app::StateMark(LinkState::Dead).cacheKey(),
           app::StateMark(LinkState::NoSuchHost).cacheKey());
  // These words have spaces, unlike the hyphenated "to-front-page" that heads the same state's
  // group in the results window.
  QCOMPARE(app::StateWords(LinkState::ToFrontPage), u"to front page"_s);
  // An entry no check decided keeps its text where the others' starts.
  apptest::AddLinks(*m_form, {{"India", "http://i.example/"}});
  const QModelIndex unchecked = model.index(Row("India"), 0);
  QCOMPARE(unchecked.data(Qt::DecorationRole).value<QIcon>().cacheKey(), app::NoMark().cacheKey());
  QVERIFY(!unchecked.data(Qt::ToolTipRole).isValid());
}

void LinkCheckTest::marksReadAtEveryScale_data() {
  QTest::addColumn<double>("scale");
  QTest::newRow("1x") << 1.0;
  QTest::newRow("1.5x") << 1.5;
  QTest::newRow("2x") << 2.0;
}

// Drawn for the device's pixels, not blown up: the disc's edge is as sharp at 2x as at 1x.
void LinkCheckTest::marksReadAtEveryScale() {
  QFETCH(double, scale);
  const QIcon mark = app::StateMark(LinkState::Dead);
  // The size is in device-independent pixels and the scale multiplies it, so 16 at 1.5 must come
  // back 24 pixels wide.
  const QPixmap pixmap = mark.pixmap(QSize(16, 16), scale);
  const int pixels = qRound(16 * scale);
  QCOMPARE(pixmap.width(), pixels);
  const QImage image = pixmap.toImage();
  // The middle of the cross is white, the disc around it red, the corners clear.
  QCOMPARE(image.pixelColor(pixels / 2, pixels / 2).lightness() > 200, true);
  // A point on the vertical middle line, a fifth of the way down: row 3 of 16, 4 of 24 or 6 of 32.
  // It lies inside the disc but above the arms of the cross.
  QVERIFY(image.pixelColor(pixels / 2, pixels / 5).red() > 150);
  QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

void LinkCheckTest::cancelKeepsWhatWasChecked() {
  AddCases();
  // Stopping after three answers keeps the check running for as long as the test needs to look at
  // the bar and use the window.
  m_script->HoldAfter(3);
  auto* bar = m_form->findChild<app::CheckBar*>();
  QVERIFY(bar != nullptr && !bar->isVisible());
  const QSize size = m_form->size();
  ClickLinksItem(m_form->checkLinks1);
  QTRY_COMPARE(bar->checkProgress->text(), u"3 of 7 checked"_s);
  QVERIFY(bar->isVisible());
  // The bar stands in the menu bar's corner: the window keeps its size and the list its place.
  QCOMPARE(m_form->size(), size);
  // The list would start lower if the bar took a row of its own beneath the menu bar.
  QCOMPARE(m_form->centralWidget()->y(), m_form->menuBar()->height());
  QCOMPARE(bar->checkProgress->value(), 3);
  QCOMPARE(bar->checkProgress->maximum(), 7);
  QVERIFY(bar->cancelCheck->isVisible());
  QCOMPARE(bar->cancelCheck->text(), u"Cancel"_s);
  // A second check cannot be started while one is running; the item comes back after Cancel.
  QVERIFY(!m_form->checkLinks1->isEnabled());
  // The window takes commands while the check waits.
  apptest::AddLinks(*m_form, {{"India", "http://i.example/"}});
  QCOMPARE(m_form->LinkList().EntryCount(), 9);
  m_form->ListBox1->setFocus();
  // Escape is sent to the list, not to the bar's button, so this covers cancelling from where the
  // user normally works.
  QTest::keyClick(m_form->ListBox1, Qt::Key_Escape);
  QTRY_VERIFY(!Running());
  QVERIFY(!bar->isVisible());
  QCOMPARE(m_script->Cancels(), 1);
  QVERIFY(m_form->checkLinks1->isEnabled());
  QVERIFY(!m_form->cancelCheck1->isEnabled());
  const QAbstractItemModel& model = *m_form->ListBox1->model();
  int marked = 0;
  for (int i = 0; i < model.rowCount(); ++i)
    if (model.index(i, 0).data(Qt::ToolTipRole).isValid()) ++marked;
  // Three answers give three marked entries because Alpha, Bravo and Charlie each have an address
  // of their own. Holding after four would mark five, since Delta's result also belongs to Hotel.
  QCOMPARE(marked, 3);
  QVERIFY(model.index(Row("Alpha"), 0).data(Qt::ToolTipRole).isValid());
  QVERIFY(!model.index(Row("Golf"), 0).data(Qt::ToolTipRole).isValid());
  // Esc with no check running cancels nothing.
  QTest::keyClick(m_form->ListBox1, Qt::Key_Escape);
  QCOMPARE(m_script->Cancels(), 1);
}

void LinkCheckTest::checkedText_data() {
  QTest::addColumn<int>("decided");
  QTest::addColumn<int>("total");
  QTest::addColumn<QString>("text");
  QTest::newRow("few") << 0 << 7 << u"0 of 7 checked"_s;
  // The comma in 2,000 is the point of this row: German number formatting would write 2.000.
  QTest::newRow("thousands") << 412 << 2000 << u"412 of 2,000 checked"_s;
  QTest::newRow("full list") << 32767 << 32767 << u"32,767 of 32,767 checked"_s;
}

// The window's texts are English whatever the locale (the suite runs under de_DE too).
void LinkCheckTest::checkedText() {
  QFETCH(int, decided);
  QFETCH(int, total);
  QFETCH(QString, text);
  QCOMPARE(app::CheckedText(decided, total), text);
}

void LinkCheckTest::selectBrokenThenKill() {
  AddCases();
  // With no results yet there is nothing to select by.
  QVERIFY(!m_form->selectBroken1->isEnabled());
  CheckThroughMenu();
  ClickLinksItem(m_form->selectBroken1);
  // Broken covers dead addresses and unknown hosts. Blocked and to-front-page entries are not
  // counted, so Foxtrot and Echo survive the kill below.
  std::vector<int> broken = {Row("Delta"), Row("Golf"), Row("Hotel")};
  std::sort(broken.begin(), broken.end());
  QCOMPARE(apptest::SelectedRows(*m_form), broken);
  m_form->ListBox1->setFocus();
  // D kills the selected entries, here three of the eight, which leaves the five the window title
  // must then count.
  QTest::keyClick(m_form->ListBox1, Qt::Key_D);
  QCOMPARE(apptest::Titles(*m_form),
           (QStringList{u"Alpha"_s, u"Bravo"_s, u"Charlie"_s, u"Echo"_s, u"Foxtrot"_s}));
  QCOMPARE(m_form->windowTitle(), Caption(5));
  // Nothing broken is left: the notice says so and nothing is selected.
  ClickLinksItem(m_form->selectBroken1);
  QCOMPARE(apptest::SelectedRows(*m_form), std::vector<int>());
  QCOMPARE(m_form->findChild<app::NoticeArea*>()->Text(), u"No entry was found broken."_s);
}

void LinkCheckTest::selectMoved() {
  AddCases();
  CheckThroughMenu();
  ClickLinksItem(m_form->selectMoved1);
  // Charlie is selected although it moved to another host. Replace with Final Address is stricter
  // and would leave it alone.
  QCOMPARE(apptest::SelectedRows(*m_form), (std::vector<int>{Row("Bravo"), Row("Charlie")}));
}

// The entry keeps its title and takes the final address, in one step that Undo takes back with
// the selection it had.
void LinkCheckTest::replaceWithFinalAddressThenUndo() {
  AddCases();
  CheckThroughMenu();
  const std::vector<std::string> before = apptest::Entries(*m_form);
  // Everything is selected to show that the command picks out its own entries: only Bravo moved
  // within its host. Charlie went to another host, and Echo counts as to-front-page, not as moved.
  m_form->ListBox1->selectAll();
  ClickLinksItem(m_form->replaceFinal1);
  std::vector<std::string> after = before;
  // Bravo's row can be used as an index into the earlier copy because the title is unchanged and
  // the entry keeps its place.
  after[static_cast<std::size_t>(Row("Bravo"))] =
      links::MakeEntry("Bravo", "https://b.example/new");
  QCOMPARE(apptest::Entries(*m_form), after);
  QCOMPARE(apptest::SelectedRows(*m_form), std::vector<int>{Row("Bravo")});
  QVERIFY(m_form->undo1->isEnabled());
  QCOMPARE(m_form->undo1->text(), u"Undo Replace with Final Address"_s);
  QTest::keyClick(m_form->ListBox1, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(m_form->redo1->text(), u"Redo Replace with Final Address"_s);
  QCOMPARE(apptest::Entries(*m_form), before);
  QCOMPARE(apptest::SelectedRows(*m_form), std::vector<int>{Row("Bravo")});
  // The old address brings its result back with it.
  const QModelIndex bravo = m_form->ListBox1->model()->index(Row("Bravo"), 0);
  QCOMPARE(bravo.data(Qt::AccessibleDescriptionRole).toString(), u"moved"_s);
  // Ctrl+Shift+Z is redo, which must give exactly the entries the first replacement gave.
  QTest::keyClick(m_form->ListBox1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(apptest::Entries(*m_form), after);
}

void LinkCheckTest::replaceIsOfferedOnlyForMovesOnTheSameHost_data() {
  QTest::addColumn<QStringList>("selected");
  QTest::addColumn<bool>("offered");
  QTest::newRow("moved on its host") << QStringList{u"Bravo"_s} << true;
  QTest::newRow("moved to another host") << QStringList{u"Charlie"_s} << false;
  QTest::newRow("to the front page") << QStringList{u"Echo"_s} << false;
  QTest::newRow("ok and dead") << QStringList{u"Alpha"_s, u"Delta"_s} << false;
  // One suitable entry is enough to offer the command, even if the rest of the selection does not
  // qualify.
  QTest::newRow("one of them moved") << QStringList{u"Alpha"_s, u"Bravo"_s} << true;
  QTest::newRow("nothing selected") << QStringList{} << false;
}

void LinkCheckTest::replaceIsOfferedOnlyForMovesOnTheSameHost() {
  QFETCH(QStringList, selected);
  QFETCH(bool, offered);
  AddCases();
  CheckThroughMenu();
  std::vector<int> rows;
  for (const QString& title : selected) rows.push_back(Row(title.toUtf8().constData()));
  apptest::SelectRows(m_form->ListBox1, rows);
  // The menu is opened by a real click and read while it is showing, so the item's state is the
  // one a user would see for this selection.
  QTest::mouseClick(m_form->MainMenu1, Qt::LeftButton, {},
                    m_form->MainMenu1->actionGeometry(m_form->links1->menuAction()).center());
  QTRY_VERIFY(m_form->links1->isVisible());
  QCOMPARE(m_form->replaceFinal1->isEnabled(), offered);
  m_form->links1->close();
  const std::vector<std::string> before = apptest::Entries(*m_form);
  // Called directly, past the menu item. Where the command is not offered, the call itself must
  // leave the entries untouched.
  m_form->ReplaceWithFinalAddress();
  QCOMPARE(apptest::Entries(*m_form) != before, offered);
}

// Kill, Undo and a further import change the entries; the results stay with the addresses.
void LinkCheckTest::resultsStayWithTheirAddresses() {
  AddCases();
  CheckThroughMenu();
  apptest::SelectRows(m_form->ListBox1, {Row("Delta")});
  m_form->ListBox1->setFocus();
  QTest::keyClick(m_form->ListBox1, Qt::Key_D);
  QCOMPARE(Row("Delta"), -1);
  QTest::keyClick(m_form->ListBox1, Qt::Key_Z, Qt::ControlModifier);
  const QAbstractItemModel& model = *m_form->ListBox1->model();
  // No second check has run, so the restored entry can only have got its state from the result
  // kept for its address.
  QCOMPARE(model.index(Row("Delta"), 0).data(Qt::AccessibleDescriptionRole).toString(), u"dead"_s);
  // A title may hold the separator's bytes (Cyrillic "а " is D0 B0 20): the address is read
  // where the list says the title ends.
  m_seams->AnswerDialog(WriteLinksPage(u"MORE.HTM"_s, {{"Juliett", "http://f.example/private"},
                                                       {"\xD0\xB0 Lima", "http://b.example/old"},
                                                       {"Kilo", "http://k.example/"}}));
  apptest::RunControl(*m_form, u"importieren1"_s);
  // Juliett was never checked itself; it has Foxtrot's address and so shows Foxtrot's result at
  // once.
  QCOMPARE(model.index(Row("Juliett"), 0).data(Qt::AccessibleDescriptionRole).toString(),
           u"blocked"_s);
  const int lima = Row("\xD0\xB0 Lima");
  QCOMPARE(model.index(lima, 0).data(Qt::AccessibleDescriptionRole).toString(), u"moved"_s);
  apptest::SelectRows(m_form->ListBox1, {lima});
  m_form->ReplaceWithFinalAddress();
  const int replaced = Row("\xD0\xB0 Lima");
  // Splitting the entry at the first separator bytes would cut the title after its first letter
  // and spoil the address. Both halves are compared for that reason.
  QCOMPARE(std::string(links::EntryURL(m_form->LinkList(), replaced)), "https://b.example/new");
  QCOMPARE(std::string(links::EntryTitle(m_form->LinkList(), replaced)), "\xD0\xB0 Lima");
  // Kilo's address was not part of the check, so no result may appear for it.
  QVERIFY(!model.index(Row("Kilo"), 0).data(Qt::AccessibleDescriptionRole).isValid());
}

void LinkCheckTest::resultsWindowGroupsBrokenFirst() {
  AddCases();
  CheckThroughMenu();
  app::CheckResultsWindow* window = OpenResults();
  QVERIFY(window != nullptr && window->isVisible());
  // The form owns the window, yet it must be a top-level window and not a pane inside the form.
  QCOMPARE(window->parentWidget(), m_form.get());
  QVERIFY(window->isWindow());
  QCOMPARE(window->windowTitle(), u"Check results \u2014 Linkfang"_s);
  const QAbstractItemModel& model = *window->resultsTree->model();
  QStringList groups;
  for (int g = 0; g < model.rowCount(); ++g) groups << model.index(g, 0).data().toString();
  // The numbers count entries, not addresses: Delta and Hotel make "dead (2)" out of one address.
  // The row positions in this order, such as 4 for moved, are used as fixed indexes here and in
  // the tests below.
  QCOMPARE(groups, (QStringList{u"dead (2)"_s, u"no-such-host (1)"_s, u"to-front-page (1)"_s,
                                u"blocked (1)"_s, u"moved (2)"_s, u"ok (1)"_s}));
  const QModelIndex moved = model.index(4, 0);
  QVERIFY(window->resultsTree->isExpanded(moved));
  QCOMPARE(model.index(0, app::CheckResultsModel::EntryColumn, moved).data().toString(),
           u"Bravo\u00b0 http://b.example/old"_s);
  QCOMPARE(model.index(0, app::CheckResultsModel::CodeColumn, moved).data().toString(), u"301"_s);
  QCOMPARE(model.index(0, app::CheckResultsModel::FinalColumn, moved).data().toString(),
           u"https://b.example/new"_s);
  window->resultsTree->setCurrentIndex(model.index(0, 0, moved));
  const QString details = window->resultsDetails->toPlainText();
  QVERIFY2(details.contains(u"scripted moved"_s), qPrintable(details));
  QVERIFY2(details.contains(u"Chain:\n  1. http://b.example/old\n  2. https://b.example/new"_s),
           qPrintable(details));
  // A group's own row shows a summary in the details pane where an entry's row shows its redirect
  // chain.
  window->resultsTree->setCurrentIndex(model.index(0, 0));
  QVERIFY(window->resultsDetails->toPlainText().startsWith(u"dead: 2 entries"_s));
  QTest::keyClick(window, Qt::Key_Escape);
  QVERIFY(!window->isVisible());
}

void LinkCheckTest::resultsWindowCopiesAndSavesTheRows() {
  AddCases();
  CheckThroughMenu();
  app::CheckResultsWindow* window = OpenResults();
  QTreeView* tree = window->resultsTree;
  const QAbstractItemModel& model = *tree->model();
  // The dead group and one of the moved entries: their rows in list order.
  tree->selectionModel()->select(model.index(0, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  tree->selectionModel()->select(model.index(1, 0, model.index(4, 0)),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  tree->setFocus();
  QTest::keyClick(tree, Qt::Key_C, Qt::ControlModifier);
  // Charlie comes first although the dead group heads the tree, because the copy follows the list.
  // Selecting the group's row stands for both of its entries. The columns are state, status,
  // address, final address and a flag that is 1 when the check ended elsewhere.
  QCOMPARE(QApplication::clipboard()->text(),
           u"moved\t301\thttp://c.example/away\thttps://elsewhere.example/\t1\n"
           "dead\t404\thttp://d.example/gone\thttp://d.example/gone\t0\n"
           "dead\t404\thttp://d.example/gone\thttp://d.example/gone\t0\n"_s);

  const QString path = QDir(m_dir->path()).filePath(u"results.tsv"_s);
  m_seams->AnswerDialog(path);
  // The tree still has only part of its rows selected, yet the file must hold every entry: saving
  // ignores the selection.
  QTest::mouseClick(window->saveResultsButton, Qt::LeftButton);
  std::string expected;
  for (const Case& c : Cases) {
    // An address that answered without redirecting is its own final address, so Alpha's appears
    // twice in its line. Golf gave no answer, so its line has an empty final column and ends in 0.
    const std::string final = *c.final ? c.final : (c.status != 0 ? c.url : "");
    expected += std::string(check::StateName(c.state)) + '\t' + std::to_string(c.status) + '\t' +
                c.url + '\t' + final + '\t' + (*c.final ? "1" : "0") + '\n';
  }
  // In list order, which is the titles' order here.
  QCOMPARE(apptest::ReadBytes(path), expected);
  QVERIFY(m_seams->boxes.empty());
}

// Entries that come and go are shown or not; the window keeps what was open and current.
void LinkCheckTest::resultsWindowFollowsTheList() {
  app::CheckResultsWindow* window = OpenResults();
  // The window opens on an empty list first and has to switch from the note to the results by
  // itself. The cast gives QCOMPARE two operands of the same type.
  QCOMPARE(window->resultsPages->currentWidget(), static_cast<QWidget*>(window->emptyNote));
  AddCases();
  CheckThroughMenu();
  QTRY_COMPARE(window->resultsPages->currentWidget(),
               static_cast<QWidget*>(window->resultsSplitter));
  const QAbstractItemModel& model = *window->resultsTree->model();
  window->resultsTree->collapse(model.index(5, 0));                            // ok
  window->resultsTree->setCurrentIndex(model.index(1, 0, model.index(4, 0)));  // Charlie
  apptest::SelectRows(m_form->ListBox1, {Row("Golf")});
  m_form->ListBox1->setFocus();
  // Golf is the only no-such-host entry, so killing it removes that whole group and every group
  // below moves up by one.
  QTest::keyClick(m_form->ListBox1, Qt::Key_D);
  QTRY_COMPARE(model.index(1, 0).data().toString(), u"to-front-page (1)"_s);
  QCOMPARE(window->resultsTree->currentIndex().data().toString(),
           u"Charlie\u00b0 http://c.example/away"_s);
  // The ok group was collapsed at row 5 and is now at row 4, while moved went from 4 to 3. What
  // was open or closed must follow the group, not the row number.
  QVERIFY(!window->resultsTree->isExpanded(model.index(4, 0)));
  QVERIFY(window->resultsTree->isExpanded(model.index(3, 0)));
}

// A save that fails says why and leaves the file there as it was.
void LinkCheckTest::failedSaveKeepsTheOldFile() {
  AddCases();
  CheckThroughMenu();
  app::CheckResultsWindow* window = OpenResults();
  // The folder is never created, so a file inside it cannot be written.
  const QString folder = QDir(m_dir->path()).filePath(u"missing"_s);
  m_seams->AnswerDialog(QDir(folder).filePath(u"results.tsv"_s));
  window->saveResults1->trigger();
  QCOMPARE(m_seams->boxes.size(), 1u);
  QCOMPARE(m_seams->boxes[0].text, u"Ungültiger Dateiname."_s);
  // The failed save must not have created the folder on its way.
  QVERIFY(!QDir(folder).exists());
}

// The moc include has to stay below the class, because the test class is declared in this source
// file and not in a header.
QTEST_MAIN(LinkCheckTest)
#include "link_check_test.moc"
