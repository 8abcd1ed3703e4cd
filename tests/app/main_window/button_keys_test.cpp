// Return and Enter press the main window's focused button, as Space does; the letters of the
// key commands do nothing on a button.
#include <QAction>
#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

// Runs one test body over a table in which each row names a button, a key and the state expected
// afterwards. The body fills the list with two entries, selects the first, focuses the button and
// sends it the key; the dialogs counted, the entries left and the window's visibility then tell
// the commands apart.
class ButtonKeysTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void keyOnFocusedButton_data();
  void keyOnFocusedButton();
};

void ButtonKeysTest::keyOnFocusedButton_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("dialogs");   // file dialogs shown
  QTest::addColumn<int>("entries");   // left of the two, the first one selected
  QTest::addColumn<bool>("visible");  // the main window afterwards
  const struct {
    const char* name;
    int key;
  } keys[] = {{"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
  for (const auto& k : keys) {
    // No row answers a dialog, so Import and Save each leave one unanswered and both entries in
    // place; Kill takes the selected one of two.
    QTest::addRow("Import, %s", k.name) << u"Button1"_s << k.key << 1 << 2 << true;
    QTest::addRow("Save, %s", k.name) << u"Button2"_s << k.key << 1 << 2 << true;
    QTest::addRow("Kill, %s", k.name) << u"Button4"_s << k.key << 0 << 1 << true;
    QTest::addRow("Quit, %s", k.name) << u"Button3"_s << k.key << 0 << 2 << false;
  }
  // Cast because QtTest checks a streamed value's type against its column, and Qt::Key is not int.
  QTest::newRow("d on Kill") << u"Button4"_s << int(Qt::Key_D) << 0 << 2 << true;
  QTest::newRow("h on Import") << u"Button1"_s << int(Qt::Key_H) << 0 << 2 << true;
  QTest::newRow("a on Save") << u"Button2"_s << int(Qt::Key_A) << 0 << 2 << true;
}

void ButtonKeysTest::keyOnFocusedButton() {
  QFETCH(QString, button);
  QFETCH(int, key);
  QFETCH(int, dialogs);
  QFETCH(int, entries);
  QFETCH(bool, visible);
  apptest::AddLinks(*m_form, {{"First", "http://first.example/"}, {"Second", "http://s.example/"}});
  apptest::SelectRows(m_form->ListBox1, {0});
  auto* pushButton = m_form->findChild<QPushButton*>(button);
  QVERIFY(pushButton);
  pushButton->setFocus();
  // keyClick sends to the given widget even without focus, so the focus is checked first.
  QCOMPARE(QApplication::focusWidget(), pushButton);
  QTest::keyClick(pushButton, Qt::Key(key));
  QCOMPARE(m_seams->unansweredDialogs, dialogs);
  QCOMPARE(m_form->LinkList().EntryCount(), entries);
  QCOMPARE(m_form->isVisible(), visible);
  QVERIFY(m_seams->launched.empty());
  QVERIFY(m_seams->boxes.empty());
}

QTEST_MAIN(ButtonKeysTest)
#include "button_keys_test.moc"
