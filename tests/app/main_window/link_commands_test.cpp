// The commands on the collected links: open, Kill, Help and the letter keys; and the list
// keeping each entry's selection while others come and go.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/Unit2.h"
#include "app/main_window/notice_area.h"
#include "links/entry.h"
#include "links/errors.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Sorted: alpha, bravo, charlie, delta, echo; the first three alone: alpha, bravo, charlie.
const std::vector<apptest::Link> FiveLinks = {{"charlie", "http://c.example/"},
                                              {"alpha", "http://a.example/"},
                                              {"bravo", "http://b.example/"},
                                              {"echo", "http://e.example/"},
                                              {"delta", "http://d.example/"}};

}  // namespace

// Fills the main window's list through apptest::AddLinks, acts on it by mouse, key or menu, and
// compares what remains, what is selected and what was launched. Rows always mean positions in the
// sorted list, not the order in which links were added. m_seams records launches and message
// boxes, so most tests end by checking that no box came up.
class LinkCommandsTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void kill_data();
  void kill();
  void killOnEmptyList();
  void killKeepsTopEntryInSight_data();
  void killKeepsTopEntryInSight();
  void doubleClick_data();
  void doubleClick();
  void returnOpensCurrent_data();
  void returnOpensCurrent();
  void keys_data();
  void keys();
  void helpMenu();
  void selectionStaysWithEntries();
  void isSelectedOutsideList();
  void missingOpenerToldOnce_data();
  void missingOpenerToldOnce();
};

// "separate runs" guards against rows shifting during deletion. Rows 0, 2 and 3 are alpha, charlie
// and delta, which leaves bravo and echo. Deleting upwards by the old numbers would take alpha,
// then delta from the shifted row 2, and then find no row 3.
void LinkCommandsTest::kill_data() {
  QTest::addColumn<int>("entries");
  QTest::addColumn<std::vector<int>>("selected");
  QTest::addColumn<QStringList>("left");
  QTest::newRow("every entry") << 3 << std::vector<int>{0, 1, 2} << QStringList{};
  QTest::newRow("none") << 3 << std::vector<int>{}
                        << QStringList{u"alpha"_s, u"bravo"_s, u"charlie"_s};
  QTest::newRow("the last") << 3 << std::vector<int>{2} << QStringList{u"alpha"_s, u"bravo"_s};
  QTest::newRow("the first two") << 3 << std::vector<int>{0, 1} << QStringList{u"charlie"_s};
  QTest::newRow("separate runs") << 5 << std::vector<int>{0, 2, 3}
                                 << QStringList{u"bravo"_s, u"echo"_s};
}

void LinkCommandsTest::kill() {
  QFETCH(int, entries);
  QFETCH(std::vector<int>, selected);
  QFETCH(QStringList, left);
  // Takes the first entries of FiveLinks as they are written; the list sorts them, so with 3
  // entries row 0 is alpha although charlie was added first.
  apptest::AddLinks(*m_form, {FiveLinks.begin(), FiveLinks.begin() + entries});
  apptest::SelectRows(m_form->ListBox1, selected);
  QTest::mouseClick(m_form->Button4, Qt::LeftButton);
  QCOMPARE(apptest::Titles(*m_form), left);
  // The selection must not pass to a neighbour of a deleted entry, or a second Kill would delete
  // more than the user chose.
  QCOMPARE(apptest::SelectedRows(*m_form), std::vector<int>{});
  QCOMPARE(m_form->windowTitle(), u"Linkfang: %1 URLs collected"_s.arg(left.size()));
  // The view's model has to agree with the entries behind it, not just with the caption.
  QCOMPARE(m_form->ListBox1->model()->rowCount(), left.size());
  QVERIFY(m_seams->boxes.empty());
}

// Nothing to delete is no failure: the caption shows the count, no error box.
void LinkCommandsTest::killOnEmptyList() {
  QTest::mouseClick(m_form->Button4, Qt::LeftButton);
  QVERIFY(m_seams->boxes.empty());
  QCOMPARE(m_form->windowTitle(), u"Linkfang: 0 URLs collected"_s);
}

// Entries are named by their rows before the deletion. With rows 10 and 11 gone, former row 50 is
// at row 48 and must still be on top; when row 50 itself goes, former row 51 takes its place.
void LinkCommandsTest::killKeepsTopEntryInSight_data() {
  QTest::addColumn<std::vector<int>>("selected");
  QTest::addColumn<int>("top");  // the entry shown first afterwards, by its former row
  QTest::newRow("one run above") << std::vector<int>{10, 11} << 50;
  QTest::newRow("runs above and below") << std::vector<int>{10, 20, 60} << 50;
  QTest::newRow("the top entry itself") << std::vector<int>{50, 70} << 51;
}

void LinkCommandsTest::killKeepsTopEntryInSight() {
  QFETCH(std::vector<int>, selected);
  QFETCH(int, top);
  // Makes 100 entries numbered from 100, so row 50 is "entry 150". All the numbers have three
  // digits, so sorting by text keeps them in numeric order.
  apptest::AddLinks(*m_form, apptest::NumberedLinks(100, 200));
  QListView* list = m_form->ListBox1;
  // The list needs its real size before scrolling, or row 50 might not end up at the top.
  QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
  list->scrollTo(list->model()->index(50, 0), QAbstractItemView::PositionAtTop);
  QCOMPARE(list->indexAt(QPoint(0, 0)).row(), 50);
  apptest::SelectRows(list, selected);
  QTest::mouseClick(m_form->Button4, Qt::LeftButton);
  QCOMPARE(m_form->LinkList().EntryCount(), 100 - int(selected.size()));
  // Only the part before the first degree sign is compared. The check is retried because the view
  // may settle its scroll position after the click has returned.
  QTRY_COMPARE(list->indexAt(QPoint(0, 0)).data().toString().section(u'\u00B0', 0, 0),
               u"entry %1"_s.arg(100 + top));
}

void LinkCommandsTest::doubleClick_data() {
  QTest::addColumn<std::vector<int>>("alsoSelected");  // Ctrl-clicked before the double-click
  QTest::addColumn<int>("clicked");
  QTest::addColumn<std::vector<std::string>>("launched");
  QTest::newRow("first entry") << std::vector<int>{} << 0
                               << std::vector<std::string>{"http://a.example/"};
  QTest::newRow("last entry") << std::vector<int>{} << 4
                              << std::vector<std::string>{"http://e.example/"};
  // Row 1 is Ctrl-clicked first and row 4 is double-clicked, yet bravo opens: the selected entry
  // with the lowest row counts, not the one under the mouse.
  QTest::newRow("two selected: the lower opens")
      << std::vector<int>{1} << 4 << std::vector<std::string>{"http://b.example/"};
  QTest::newRow("below the entries: nothing selected")
      << std::vector<int>{} << -1 << std::vector<std::string>{};
}

void LinkCommandsTest::doubleClick() {
  QFETCH(std::vector<int>, alsoSelected);
  QFETCH(int, clicked);
  QFETCH(std::vector<std::string>, launched);
  apptest::AddLinks(*m_form, FiveLinks);
  QListView* list = m_form->ListBox1;
  // A negative row gives a point 5 pixels above the bottom of the viewport, which is below the
  // entries as long as the five do not fill it.
  const auto pointOf = [list](int row) {
    if (row < 0) return QPoint(10, list->viewport()->height() - 5);
    return list->visualRect(list->model()->index(row, 0)).center();
  };
  for (const int row : alsoSelected)
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, pointOf(row));
  // With an earlier selection the last clicks need Ctrl as well, since a plain click would drop
  // the rows already selected.
  const Qt::KeyboardModifiers modifiers =
      alsoSelected.empty() ? Qt::NoModifier : Qt::ControlModifier;
  const auto before = apptest::Entries(*m_form);
  // A real double-click begins with a single click, which may change the selection. The selection
  // and caption are therefore recorded after this click, so that only the double-click's own
  // effect is judged.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, pointOf(clicked));
  const std::vector<int> selectedBefore = apptest::SelectedRows(*m_form);
  const QString captionBefore = m_form->windowTitle();
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, modifiers, pointOf(clicked));
  QCOMPARE(m_seams->launched, launched);
  QCOMPARE(apptest::Entries(*m_form), before);
  QCOMPARE(apptest::SelectedRows(*m_form), selectedBefore);
  QCOMPARE(m_form->windowTitle(), captionBefore);
  QVERIFY(m_seams->boxes.empty());
}

// Return goes by the current entry, not by the selection. Row 3 is delta; in the row with
// currentAlone false, alpha and echo are selected, and opening the first selected would launch
// a.example instead of d.example.
void LinkCommandsTest::returnOpensCurrent_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("current");        // -1: the list is empty
  QTest::addColumn<bool>("currentAlone");  // selected alone, else alpha and echo are selected
  QTest::addColumn<std::vector<std::string>>("launched");
  const std::vector<std::string> delta = {"http://d.example/"};
  QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 3 << true << delta;
  QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 3 << true << delta;
  QTest::newRow("the current entry, not the first selected")
      << int(Qt::Key_Return) << int(Qt::NoModifier) << 3 << false << delta;
  QTest::newRow("first entry") << int(Qt::Key_Return) << int(Qt::NoModifier) << 0 << true
                               << std::vector<std::string>{"http://a.example/"};
  QTest::newRow("empty list") << int(Qt::Key_Return) << int(Qt::NoModifier) << -1 << true
                              << std::vector<std::string>{};
  QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 3 << true
                               << std::vector<std::string>{};
}

// The list, its selection and the caption stay as they were.
void LinkCommandsTest::returnOpensCurrent() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(int, current);
  QFETCH(bool, currentAlone);
  QFETCH(std::vector<std::string>, launched);
  if (current >= 0) apptest::AddLinks(*m_form, FiveLinks);
  QListView* list = m_form->ListBox1;
  list->setFocus();
  if (!currentAlone) apptest::SelectRows(list, {0, 4});
  if (current >= 0) {
    // NoUpdate moves the current entry to delta and leaves alpha and echo selected, which is how
    // current and selected come apart. It must follow SelectRows, which could otherwise move the
    // current entry again.
    const auto flags =
        currentAlone ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
    list->selectionModel()->setCurrentIndex(list->model()->index(current, 0), flags);
  }
  const auto before = apptest::Entries(*m_form);
  const std::vector<int> selectedBefore = apptest::SelectedRows(*m_form);
  const QString captionBefore = m_form->windowTitle();
  QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(m_seams->launched, launched);
  QCOMPARE(apptest::Entries(*m_form), before);
  QCOMPARE(apptest::SelectedRows(*m_form), selectedBefore);
  QCOMPARE(m_form->windowTitle(), captionBefore);
  QVERIFY(m_seams->boxes.empty());
}

void LinkCommandsTest::keys_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<char>("key");
  QTest::addColumn<QStringList>("left");
  QTest::addColumn<int>("launches");
  QTest::addColumn<int>("currentRow");  // after the list's own letter search; -1: not checked
  const QStringList all = {u"alpha"_s, u"bravo"_s, u"charlie"_s, u"delta"_s, u"echo"_s};
  // The same key press goes on to the list's letter search after the kill. With bravo gone, delta
  // is at row 2; under 'D' nothing is killed and delta is found at row 3.
  QTest::newRow("d on the list kills, then searches")
      << u"ListBox1"_s << 'd' << QStringList{u"alpha"_s, u"charlie"_s, u"delta"_s, u"echo"_s} << 0
      << 2;
  QTest::newRow("h on the list opens the home page") << u"ListBox1"_s << 'h' << all << 1 << -1;
  QTest::newRow("D does nothing but search") << u"ListBox1"_s << 'D' << all << 0 << 3;
  QTest::newRow("H does nothing") << u"ListBox1"_s << 'H' << all << 0 << -1;
  QTest::newRow("d on a focused button") << u"Button1"_s << 'd' << all << 0 << -1;
  QTest::newRow("h on a focused button") << u"Button4"_s << 'h' << all << 0 << -1;
}

// bravo is selected and current when the key is typed.
void LinkCommandsTest::keys() {
  QFETCH(QString, focus);
  QFETCH(char, key);
  QFETCH(QStringList, left);
  QFETCH(int, launches);
  QFETCH(int, currentRow);
  apptest::AddLinks(*m_form, FiveLinks);
  QListView* list = m_form->ListBox1;
  list->setCurrentIndex(list->model()->index(1, 0));
  // The focus column holds object names, by which the widget is looked up.
  auto* target = m_form->findChild<QWidget*>(focus);
  target->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), target);
  // The key goes in as a character, so 'd' and 'D' differ in the event's text though the key code
  // is the same.
  QTest::keyClick(target, key);
  QCOMPARE(apptest::Titles(*m_form), left);
  QCOMPARE(int(m_seams->launched.size()), launches);
  // front() on an empty vector is undefined, so the target is looked at only where a launch is
  // expected.
  if (launches) QCOMPARE(m_seams->launched.front(), "http://linkfang.example/");
  if (currentRow >= 0) QCOMPARE(list->currentIndex().row(), currentRow);
  QVERIFY(m_seams->boxes.empty());
}

void LinkCommandsTest::helpMenu() {
  m_form->Help1->trigger();
  QCOMPARE(m_seams->launched, std::vector<std::string>{"http://linkfang.example/"});
  // F1 must not open the home page as the menu does: the count stays at the menu's one launch.
  QTest::keyClick(m_form->ListBox1, Qt::Key_F1);
  QCOMPARE(m_seams->launched.size(), 1u);
}

// Follows delta through changes around it: at row 1 after bravo, at row 3 once alpha and charlie
// are sorted in, and at row 2 when alpha is deleted.
void LinkCommandsTest::selectionStaysWithEntries() {
  apptest::AddLinks(*m_form, {{"bravo", "http://b.example/"}, {"delta", "http://d.example/"}});
  apptest::SelectRows(m_form->ListBox1, {1});  // delta
  apptest::AddLinks(*m_form, {{"alpha", "http://a.example/"}, {"charlie", "http://c.example/"}});
  QCOMPARE(apptest::SelectedRows(*m_form), std::vector<int>{3});
  m_form->LinkList().DeleteEntry(0);
  QCOMPARE(apptest::SelectedRows(*m_form), std::vector<int>{2});
  // Replacing an entry drops its selection, even though the new text stays at row 2 because it
  // sorts after charlie.
  m_form->LinkList().ReplaceEntry(2, "http://d.example/");
  QCOMPARE(apptest::SelectedRows(*m_form), std::vector<int>{});
  QCOMPARE(m_form->ListBox1->model()->index(2, 0).data().toString(), u"http://d.example/"_s);
}

// With one entry only row 0 is valid. Rows just past the end and below zero must throw, not answer
// false.
void LinkCommandsTest::isSelectedOutsideList() {
  apptest::AddLinks(*m_form, {{"alpha", "http://a.example/"}});
  QVERIFY_THROWS_EXCEPTION(links::EListError, m_form->LinkList().IsSelected(1));
  QVERIFY_THROWS_EXCEPTION(links::EListError, m_form->LinkList().IsSelected(-1));
}

void LinkCommandsTest::missingOpenerToldOnce_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Return") << u"Return"_s;
  QTest::newRow("double-click") << u"double-click"_s;
  QTest::newRow("h") << u"h"_s;
  QTest::newRow("Contact Me") << u"Contact Me"_s;
}

// With no xdg-open on PATH, the first hand-off of the run says so in the notice area, and only
// the first; a target that is not handed on at all says nothing.
void LinkCommandsTest::missingOpenerToldOnce() {
  QFETCH(QString, how);
  const QString told = u"Links cannot be opened: xdg-open is missing (xdg-utils)."_s;
  // Sorted, alpha is row 0 and local is row 1; the file: target is the one that is not handed on.
  apptest::AddLinks(*m_form, {{"alpha", "http://a.example/"}, {"local", "file:///etc/passwd"}});
  QListView* list = m_form->ListBox1;
  const auto noticeText = [this] { return m_form->findChild<app::NoticeArea*>()->Text(); };
  // Performs the row's kind of hand-off from the same starting state each time, with alpha
  // selected and current, so that it can be run twice and the two notices compared.
  const auto handOff = [&] {
    list->setFocus();
    apptest::SelectRows(list, {0});
    list->setCurrentIndex(list->model()->index(0, 0));
    if (how == u"Return") {
      QTest::keyClick(list, Qt::Key_Return);
    } else if (how == u"double-click") {
      const QPoint row = list->visualRect(list->model()->index(0, 0)).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    } else if (how == u"h") {
      QTest::keyClick(list, Qt::Key_H);
    } else {
      m_form->Info1->trigger();
      // The last child is the dialog just opened; closed ones from an earlier call may still be in
      // the list.
      auto* dialog = m_form->findChildren<TBtnRightDlg*>().back();
      QTest::mouseClick(dialog->ContactBtn, Qt::LeftButton);
      dialog->close();
    }
  };
  // Takes out the fixture's opener, so that hand-offs go the way that looks for xdg-open, and
  // keeps it to be put back.
  const app::ShellOpener seam = app::SetShellOpener({});
  // A PATH that names only this empty directory has no xdg-open in it, whatever the machine has
  // installed.
  QTemporaryDir empty;
  const QByteArray oldPath = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(empty.path()));
  // Not launchable: nothing is handed on, so nothing is missing.
  apptest::SelectRows(list, {1});
  list->setCurrentIndex(list->model()->index(1, 0));
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Return);
  const QString beforeAny = noticeText();
  handOff();
  const QString first = noticeText();
  // Emptied so that the first notice, if still standing, is not taken for a second one.
  m_form->findChild<app::NoticeArea*>()->clear();
  handOff();
  const QString second = noticeText();
  // PATH and the opener are put back before the comparisons, because a failing QCOMPARE returns at
  // once and would leave both changed for the tests that follow.
  qputenv("PATH", oldPath);
  app::SetShellOpener(seam);
  // The area shows the selection's count where it tells nothing else.
  QCOMPARE(beforeAny, u"1 selected"_s);
  QCOMPARE(first, told);
  QVERIFY2(second != told, qPrintable(second));
  QVERIFY(m_seams->boxes.empty());
}

QTEST_MAIN(LinkCommandsTest)
#include "link_commands_test.moc"
