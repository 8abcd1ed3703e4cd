// Info: a fresh non-modal dialog each time, owned by the main window.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "app/main_window/Unit1.h"
#include "app/main_window/Unit2.h"
#include "app/widgets/design_scale.h"
#include "links/product_info.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds each widget's visible flag as 0 or 1, so a dialog that is hidden but still alive counts for
// nothing.
int VisibleWindows() {
  int count = 0;
  for (const QWidget* widget : QApplication::topLevelWidgets()) count += widget->isVisible();
  return count;
}

}  // namespace

// Triggers the main window's Info action and examines the TBtnRightDlg that appears among the
// window's children. The tests reach it through OpenInfo(), then check its placing, its controls,
// its keys and what it hands on. Launches are read from m_seams->launched, where the fixture
// records them.
class InfoDialogTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void layout();
  void controls_data();
  void controls();
  void eachInfoOpensAnotherOnTop();
  void keys_data();
  void keys();
  void contactHandsMailLink();

 private:
  TBtnRightDlg* OpenInfo();
};

// Returns the new dialog, which the main window goes on owning, or nullptr unless the trigger
// added exactly one; callers check for that before using it. A new child goes to the end of its
// parent's list, so the last one found is the newest.
TBtnRightDlg* InfoDialogTest::OpenInfo() {
  const int before = m_form->findChildren<TBtnRightDlg*>().size();
  m_form->Info1->trigger();
  const auto dialogs = m_form->findChildren<TBtnRightDlg*>();
  return dialogs.size() == before + 1 ? dialogs.last() : nullptr;
}

void InfoDialogTest::layout() {
  TBtnRightDlg* dialog = OpenInfo();
  QVERIFY(dialog);
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  QVERIFY(!dialog->isModal());
  QCOMPARE(dialog->windowTitle(), u"Dialog"_s);
  QVERIFY(dialog->font().bold());
  // The expected sizes come from the dialog's own font, so the check does not depend on which font
  // the platform has.
  const app::DesignScale scale(dialog->font(), 13);
  QCOMPARE(dialog->size(), scale.size(388, 50));
  // Equal minimum and maximum sizes mean the user cannot resize the dialog.
  QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
  QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  const QRect screen = dialog->screen()->geometry();
  QVERIFY(dialog->frameGeometry().width() >= dialog->width());
  // The frame, borders included, is what stands in the middle, not the client area: on a screen
  // 1920 wide, a frame 400 wide starts at x 760.
  QCOMPARE(dialog->frameGeometry().topLeft(),
           QPoint((screen.width() - dialog->frameGeometry().width()) / 2,
                  (screen.height() - dialog->frameGeometry().height()) / 2));
  // Focus may arrive a little after activation, so it is waited for; the Tab step only makes sense
  // from ContactBtn.
  QTRY_COMPARE(QApplication::focusWidget(), dialog->ContactBtn);
  QTest::keyClick(dialog->ContactBtn, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), dialog->OKBtn);
}

void InfoDialogTest::controls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QPoint>("designPosition");
  QTest::addColumn<QSize>("designSize");  // empty: sized to the text
  // A string_view need not end in a null character, so its size is passed along.
  const auto fromView = [](std::string_view s) { return QString::fromUtf8(s.data(), s.size()); };
  QTest::newRow("notice") << u"Label1"_s << fromView(links::product::AuthorNotice) << QPoint(8, 8)
                          << QSize();
  QTest::newRow("address") << u"Label2"_s << fromView(links::product::ContactAddress)
                           << QPoint(8, 32) << QSize();
  QTest::newRow("OK") << u"OKBtn"_s << u"OK"_s << QPoint(300, 8) << QSize(77, 25);
  QTest::newRow("Contact Me") << u"ContactBtn"_s << u"Contact Me"_s << QPoint(206, 9)
                              << QSize(91, 24);
}

void InfoDialogTest::controls() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(QPoint, designPosition);
  QFETCH(QSize, designSize);
  TBtnRightDlg* dialog = OpenInfo();
  QVERIFY(dialog);
  const app::DesignScale scale(dialog->font(), 13);
  auto* control = dialog->findChild<QWidget*>(name);
  QVERIFY(control);
  // Each coordinate is scaled on its own from the design position, for labels and buttons alike.
  QCOMPARE(control->pos(), QPoint(scale(designPosition.x()), scale(designPosition.y())));
  QCOMPARE(control->font(), dialog->font());
  // The control's class picks the checks: a label must be at least as wide as its text and its
  // designSize is not read, while a button must have exactly its scaled design size.
  if (auto* label = qobject_cast<QLabel*>(control)) {
    QCOMPARE(label->text(), text);
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
  } else {
    auto* button = qobject_cast<QPushButton*>(control);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->size(), scale.size(designSize.width(), designSize.height()));
  }
  // Checked in every row, whichever control the row names.
  QVERIFY(!dialog->OKBtn->icon().isNull());
}

// Each Info makes a further dialog at the same place; OK hides only the one it is in, and
// hidden dialogs stay with the main window until it goes.
void InfoDialogTest::eachInfoOpensAnotherOnTop() {
  TBtnRightDlg* first = OpenInfo();
  TBtnRightDlg* second = OpenInfo();
  QVERIFY(first && second && first != second);
  // The second dialog covers the first, so neither is shifted to make room.
  QCOMPARE(second->pos(), first->pos());
  QVERIFY(first->isVisible() && second->isVisible());
  QTest::mouseClick(second->OKBtn, Qt::LeftButton);
  QVERIFY(!second->isVisible());
  QVERIFY(first->isVisible());
  // OK has hidden the second dialog, yet both are still found: closing does not delete.
  QCOMPARE(m_form->findChildren<TBtnRightDlg*>().size(), 2);
  QTest::mouseClick(m_form->Button1, Qt::LeftButton);  // the main window still takes commands
  QCOMPARE(m_seams->unansweredDialogs, 1);
}

// The dialog stays open in every row, Enter included; what tells the rows apart is the number of
// launches.
void InfoDialogTest::keys_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("staysOpen");
  QTest::addColumn<int>("launches");
  QTest::newRow("Esc does nothing") << int(Qt::Key_Escape) << true << 0;
  QTest::newRow("Enter presses Contact Me") << int(Qt::Key_Return) << true << 1;
  QTest::newRow("F1 opens nothing") << int(Qt::Key_F1) << true << 0;
}

void InfoDialogTest::keys() {
  QFETCH(int, key);
  QFETCH(bool, staysOpen);
  QFETCH(int, launches);
  TBtnRightDlg* dialog = OpenInfo();
  QVERIFY(dialog);
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  QTRY_COMPARE(QApplication::focusWidget(), dialog->ContactBtn);
  QTest::keyClick(dialog->ContactBtn, Qt::Key(key));
  QCOMPARE(dialog->isVisible(), staysOpen);
  QCOMPARE(int(m_seams->launched.size()), launches);
  // The main window and the one dialog make 2; a help window opened by F1 would make it 3.
  QCOMPARE(VisibleWindows(), 2);
}

void InfoDialogTest::contactHandsMailLink() {
  TBtnRightDlg* dialog = OpenInfo();
  QVERIFY(dialog);
  QTest::mouseClick(dialog->ContactBtn, Qt::LeftButton);
  // The whole list is compared, so a second launch from the one click would fail too.
  QCOMPARE(m_seams->launched,
           std::vector<std::string>{"mailto:linkfang@linkfang.example?subject=Linkfang"});
  QVERIFY(dialog->isVisible());
}

QTEST_MAIN(InfoDialogTest)
#include "info_dialog_test.moc"
