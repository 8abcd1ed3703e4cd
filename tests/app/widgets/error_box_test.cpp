// The error box stands centred over the main window, whichever command failed and whichever
// window was active at the time.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "app/main_window/Unit1.h"
#include "app/main_window/Unit2.h"
#include "app/widgets/error_guard.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// What the runner notes down about a box while it is shown, so that the test can compare it after
// the box is hidden. The owner serves only for comparing its address.
struct PlacedBox {
  QWidget* owner;
  QPoint centre;
  QString text;
};

}  // namespace

class ErrorBoxTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void centredOverMainWindow_data();
  void centredOverMainWindow();

 private:
  app::MessageBoxRunner m_previousRunner;
  // Empty until a box has been shown in the current row; a second box would overwrite the first.
  std::optional<PlacedBox> m_box;
};

void ErrorBoxTest::init() {
  StartForm();
  // Shows each box as exec() would place it and reads where it stands.
  m_previousRunner = app::SetMessageBoxRunner([this](QMessageBox& box) {
    box.show();
    m_box = PlacedBox{box.parentWidget(), box.frameGeometry().center(), box.text()};
    box.hide();
  });
  // One test object serves every row, so a box left from the row before could otherwise pass for
  // this one's.
  m_box.reset();
}

void ErrorBoxTest::cleanup() {
  // The runner set in init() captures this object, so the earlier one takes its place again after
  // each row.
  app::SetMessageBoxRunner(std::move(m_previousRunner));
  StopForm();
}

void ErrorBoxTest::centredOverMainWindow_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<bool>("infoActive");
  QTest::addColumn<QString>("text");
  for (const bool info : {false, true}) {
    const char* active = info ? " with the information dialog active" : "";
    QTest::addRow("import%s", active) << u"import"_s << info << u"Datei nicht gefunden."_s;
    QTest::addRow("save%s", active) << u"save"_s << info << u"Ungültiger Dateiname."_s;
    QTest::addRow("drop%s", active) << u"drop"_s << info << u"Datei nicht gefunden."_s;
  }
}

void ErrorBoxTest::centredOverMainWindow() {
  QFETCH(QString, command);
  QFETCH(bool, infoActive);
  QFETCH(QString, text);
  // Far from the screen's centre, so that a box centred on the screen shows.
  m_form->move(20, 20);
  QTRY_COMPARE(m_form->frameGeometry().topLeft(), QPoint(20, 20));
  if (infoActive) {
    m_form->Info1->trigger();
    auto* dialog = m_form->findChildren<TBtnRightDlg*>().last();
    // Activation comes asynchronously; without the wait the command could run while the main
    // window is still the active one.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
  }
  const QString missing = m_dir->filePath(u"MISSING.HTM"_s);
  if (command == u"import") {
    m_seams->AnswerDialog(missing);
    m_form->importieren1->trigger();
  } else if (command == u"save") {
    m_seams->AnswerDialog(m_dir->filePath(u"no/such/folder/links.htm"_s));
    m_form->Sichernunter1->trigger();
  } else {
    QVERIFY(apptest::Drop(*m_form, {QUrl::fromLocalFile(missing)}));
  }
  // Looked for without waiting, so the command must have shown its box before it returned. A
  // failed check leaves the function before m_box is read.
  QVERIFY(m_box);
  QCOMPARE(m_box->text, text);
  QCOMPARE(m_box->owner, m_form.get());
  const QPoint offset = m_box->centre - m_form->frameGeometry().center();
  // Allows two pixels over both axes together: an offset of (1, -1) adds up to 2 and passes, (2,
  // 1) adds up to 3 and fails.
  QVERIFY2(offset.manhattanLength() <= 2, qPrintable(u"%1, %2"_s.arg(offset.x()).arg(offset.y())));
}

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
