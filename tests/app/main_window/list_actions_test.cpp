// The list's own actions on its entries: Ctrl+C and Delete on the list, and the context menu
// that leads with Open, Copy, Copy Address and Kill for the entry under the pointer.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QTest>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "links/captions.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// In list order: alpha, deg° sign (a title holding the separator's bytes), Köln (Windows-1252).
const std::vector<apptest::Link> ThreeLinks = {{"deg\xB0 sign", "http://deg.example"},
                                               {"K\xF6ln", "http://koeln.example"},
                                               {"alpha", "http://a.example"}};
const QStringList Shown = {u"alpha\u00B0 http://a.example"_s,
                           u"deg\u00B0 sign\u00B0 http://deg.example"_s,
                           u"K\u00F6ln\u00B0 http://koeln.example"_s};
const QStringList Addresses = {u"http://a.example"_s, u"http://deg.example"_s,
                               u"http://koeln.example"_s};

QStringList Lines(const QStringList& all, const std::vector<int>& rows) {
  QStringList picked;
  for (const int row : rows) picked << all[row];
  return picked;
}

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

}  // namespace

class ListActionsTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void copyKeyCopiesTheSelectedEntries_data();
  void copyKeyCopiesTheSelectedEntries();
  void deleteKillsAsDDoes_data();
  void deleteKillsAsDDoes();
  void contextMenuActsOnTheEntryUnderThePointer_data();
  void contextMenuActsOnTheEntryUnderThePointer();
  void contextMenuBelowTheEntries();

 private:
  // Opens the list's context menu at the row's centre (below the entries for -1), as a right
  // click does; the menu shown.
  QMenu* OpenMenu(int row);
  void ClickItem(QMenu* menu, const QString& name);
};

// The titles come through the line import, which tells the list where each one ends.
void ListActionsTest::init() {
  StartForm();
  m_seams->AnswerDialog(WriteLinksPage(u"LINKS.HTM"_s, ThreeLinks));
  apptest::RunControl(*m_form, u"importieren1"_s);
  QCOMPARE(m_form->LinkList().EntryCount(), 3);
  m_form->ListBox1->setFocus();
  QGuiApplication::clipboard()->setText(u"before"_s);
}

void ListActionsTest::cleanup() { StopForm(); }

QMenu* ListActionsTest::OpenMenu(int row) {
  QListView* list = m_form->ListBox1;
  const QPoint at = row >= 0 ? list->visualRect(list->model()->index(row, 0)).center()
                             : QPoint(10, list->viewport()->height() - 5);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
  QApplication::sendEvent(list->viewport(), &event);
  for (QMenu* menu : list->findChildren<QMenu*>())
    if (menu->isVisible()) return menu;
  return nullptr;
}

void ListActionsTest::ClickItem(QMenu* menu, const QString& name) {
  for (QAction* item : menu->actions()) {
    if (item->objectName() == name) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
      return;
    }
  }
  QFAIL(qPrintable(u"no item "_s + name));
}

void ListActionsTest::copyKeyCopiesTheSelectedEntries_data() {
  QTest::addColumn<std::vector<int>>("selected");
  QTest::addColumn<QString>("copied");
  QTest::newRow("one") << std::vector<int>{1} << Shown[1];
  QTest::newRow("all, one a line") << std::vector<int>{0, 1, 2} << Shown.join(u'\n');
  QTest::newRow("not the current one alone")
      << std::vector<int>{0, 2} << Lines(Shown, {0, 2}).join(u'\n');
  QTest::newRow("none: the clipboard stays") << std::vector<int>{} << u"before"_s;
}

void ListActionsTest::copyKeyCopiesTheSelectedEntries() {
  QFETCH(std::vector<int>, selected);
  QFETCH(QString, copied);
  apptest::SelectRows(m_form->ListBox1, selected);
  m_form->ListBox1->selectionModel()->setCurrentIndex(m_form->ListBox1->model()->index(1, 0),
                                                      QItemSelectionModel::NoUpdate);
  QTest::keyClick(m_form->ListBox1, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(Clipboard(), copied);
  QCOMPARE(m_form->LinkList().EntryCount(), 3);
}

void ListActionsTest::deleteKillsAsDDoes_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Delete") << int(Qt::Key_Delete);
  QTest::newRow("d") << int(Qt::Key_D);
}

// The same command: the selected entries go, the caption counts what is left, and Undo names
// it Kill.
void ListActionsTest::deleteKillsAsDDoes() {
  QFETCH(int, key);
  apptest::SelectRows(m_form->ListBox1, {0, 2});
  QTest::keyClick(m_form->ListBox1, Qt::Key(key));
  QCOMPARE(apptest::Entries(*m_form).size(), 1u);
  QCOMPARE(m_form->ListBox1->model()->index(0, 0).data().toString(), Shown[1]);
  QCOMPARE(m_form->windowTitle(), QString::fromStdString(links::CountCaption(1)));
  QCOMPARE(m_form->undo1->text(), u"Undo Kill"_s);
  // The list's letters still move to the next entry that begins with the letter.
  QTest::keyClick(m_form->ListBox1, Qt::Key_K);
  QCOMPARE(m_form->LinkList().EntryCount(), 1);
  QVERIFY(m_seams->boxes.empty());
}

void ListActionsTest::contextMenuActsOnTheEntryUnderThePointer_data() {
  QTest::addColumn<std::vector<int>>("selectedBefore");
  QTest::addColumn<int>("pointer");
  QTest::addColumn<std::vector<int>>("actedOn");
  QTest::newRow("an entry outside the selection becomes it")
      << std::vector<int>{0, 2} << 1 << std::vector<int>{1};
  QTest::newRow("an entry of the selection keeps it")
      << std::vector<int>{0, 2} << 2 << std::vector<int>{0, 2};
  QTest::newRow("nothing selected") << std::vector<int>{} << 0 << std::vector<int>{0};
}

// Each item through a click in the menu: Open opens the entry under the pointer, Copy and Copy
// Address copy what the selection then is, Kill deletes it.
void ListActionsTest::contextMenuActsOnTheEntryUnderThePointer() {
  QFETCH(std::vector<int>, selectedBefore);
  QFETCH(int, pointer);
  QFETCH(std::vector<int>, actedOn);
  apptest::SelectRows(m_form->ListBox1, selectedBefore);
  QMenu* menu = OpenMenu(pointer);
  QVERIFY(menu);
  QStringList items;
  for (QAction* item : menu->actions()) items << (item->isSeparator() ? u"|"_s : item->text());
  QCOMPARE(items, (QStringList{u"Open"_s, u"Copy"_s, u"Copy Address"_s, u"Kill"_s, u"|"_s,
                               u"Undo Import"_s, u"Redo"_s, u"|"_s, u"Select All"_s,
                               u"Select Matching ..."_s, u"Select Repeated Addresses"_s}));
  QCOMPARE(apptest::SelectedRows(*m_form), actedOn);
  QCOMPARE(m_form->ListBox1->currentIndex().row(), pointer);

  ClickItem(menu, u"openEntry1"_s);
  QCOMPARE(m_seams->launched, std::vector<std::string>{Addresses[pointer].toStdString()});
  ClickItem(OpenMenu(pointer), u"copyEntries1"_s);
  QCOMPARE(Clipboard(), Lines(Shown, actedOn).join(u'\n'));
  ClickItem(OpenMenu(pointer), u"copyAddress1"_s);
  QCOMPARE(Clipboard(), Lines(Addresses, actedOn).join(u'\n'));
  QCOMPARE(apptest::SelectedRows(*m_form), actedOn);
  ClickItem(OpenMenu(pointer), u"killEntries1"_s);
  QCOMPARE(m_form->LinkList().EntryCount(), 3 - static_cast<int>(actedOn.size()));
  QCOMPARE(m_form->undo1->text(), u"Undo Kill"_s);
  QVERIFY(m_seams->boxes.empty());
}

// Where no entry is, the menu holds the Edit items alone and the selection stays.
void ListActionsTest::contextMenuBelowTheEntries() {
  apptest::SelectRows(m_form->ListBox1, {1});
  QMenu* menu = OpenMenu(-1);
  QVERIFY(menu);
  QCOMPARE(menu->actions(), m_form->edit1->actions());
  QCOMPARE(apptest::SelectedRows(*m_form), std::vector<int>{1});
  menu->hide();
}

QTEST_MAIN(ListActionsTest)
#include "list_actions_test.moc"
