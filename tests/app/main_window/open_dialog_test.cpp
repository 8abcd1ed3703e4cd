// The real open dialog, typed into as a person would: a name that does not exist is taken,
// and the import then fails with "Datei nicht gefunden." in the error box.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/widgets/file_dialogs.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

class OpenDialogTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void typedName_data();
  void typedName();

 private:
  app::FileDialogRunner m_previousRunner;
};

void OpenDialogTest::init() { StartForm(); }

void OpenDialogTest::cleanup() {
  app::SetFileDialogRunner(std::move(m_previousRunner));
  StopForm();
}

void OpenDialogTest::typedName_data() {
  QTest::addColumn<QString>("name");  // typed into the name field, inside the scratch folder
  QTest::addColumn<QString>("box");   // the error box's text, empty for none
  QTest::addColumn<int>("entries");
  QTest::addColumn<bool>("clickOpen");  // the Open button instead of Return
  for (const bool click : {false, true}) {
    const char* how = click ? "Open button" : "Return";
    QTest::addRow("existing file, %s", how) << u"links.htm"_s << QString() << 1 << click;
    QTest::addRow("missing file, %s", how)
        << u"missing.htm"_s << u"Datei nicht gefunden."_s << 0 << click;
    QTest::addRow("missing folder, %s", how)
        << u"nowhere/links.htm"_s << u"Ungültiger Dateiname."_s << 0 << click;
  }
}

void OpenDialogTest::typedName() {
  QFETCH(QString, name);
  QFETCH(QString, box);
  QFETCH(int, entries);
  QFETCH(bool, clickOpen);
  apptest::WriteFile(*m_dir, u"links.htm"_s, apptest::LinksPage({{"Alpha", "http://a.example/"}}));
  const QString typed = m_dir->filePath(name);
  bool shown = false;
  // The dialog runs its own exec(); once it is up, the name is typed and Return pressed.
  m_previousRunner = app::SetFileDialogRunner([&](QFileDialog& dialog) {
    QTimer::singleShot(0, &dialog, [&] {
      // A dialog that refuses the name stays open, perhaps behind a box of its own: close
      // them so the test goes on.
      QTimer::singleShot(3000, &dialog, [&dialog] {
        if (QWidget* other = QApplication::activeModalWidget(); other && other != &dialog)
          other->close();
        dialog.reject();
      });
      shown = QTest::qWaitForWindowActive(&dialog);
      auto* field = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
      QVERIFY(field);
      field->setFocus();
      QTRY_VERIFY(field->hasFocus());
      field->selectAll();
      QTest::keyClicks(field, typed);
      if (clickOpen) {
        auto* buttons = dialog.findChild<QDialogButtonBox*>(u"buttonBox"_s);
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Open));
        QVERIFY(buttons->button(QDialogButtonBox::Open)->isEnabled());
        QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
      } else {
        QTest::keyClick(field, Qt::Key_Return);
      }
    });
    return dialog.exec() == QDialog::Accepted;
  });
  m_form->Button1->click();
  QVERIFY(shown);
  if (box.isEmpty()) {
    QVERIFY(m_seams->boxes.empty());
  } else {
    QCOMPARE(m_seams->boxes.size(), 1u);
    QCOMPARE(m_seams->boxes.front().text, box);
  }
  QCOMPARE(m_form->LinkList().EntryCount(), entries);
}

QTEST_MAIN(OpenDialogTest)
#include "open_dialog_test.moc"
