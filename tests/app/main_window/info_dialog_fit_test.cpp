// The information dialog's texts stand whole in front of its buttons, in the platform's font
// and at one and a half and twice its height: no label runs under a button or out of the
// dialog, and each is as large as its text.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/main_window/Unit1.h"
#include "app/main_window/Unit2.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

QString Describe(const QWidget* widget) {
  const QRect r = widget->geometry();
  return u"%1 at %2,%3 %4x%5"_s.arg(widget->objectName())
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height());
}

}  // namespace

class InfoDialogFitTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void textsFit_data();
  void textsFit();

 private:
  QFont m_applicationFont;
};

// Also run on Xvfb without a window manager, where no window becomes active: shown is enough.
void InfoDialogFitTest::init() {
  m_applicationFont = QApplication::font();
  m_seams = std::make_unique<apptest::Seams>();
  m_form = std::make_unique<TForm1>();
  m_form->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void InfoDialogFitTest::cleanup() {
  StopForm();
  QApplication::setFont(m_applicationFont);
}

void InfoDialogFitTest::textsFit_data() {
  QTest::addColumn<double>("textHeight");  // times the platform font's
  QTest::newRow("platform font") << 1.0;
  QTest::newRow("1.5 times") << 1.5;
  QTest::newRow("twice") << 2.0;
}

void InfoDialogFitTest::textsFit() {
  QFETCH(double, textHeight);
  QFont font = m_applicationFont;
  if (font.pixelSize() > 0)
    font.setPixelSize(qRound(font.pixelSize() * textHeight));
  else
    font.setPointSizeF(font.pointSizeF() * textHeight);
  QApplication::setFont(font);
  m_form->Info1->trigger();
  auto* dialog = m_form->findChildren<TBtnRightDlg*>().last();
  QVERIFY(QTest::qWaitForWindowExposed(dialog));

  const QList<QWidget*> buttons = {dialog->ContactBtn, dialog->OKBtn};
  for (QLabel* label : {dialog->Label1, dialog->Label2}) {
    const QFontMetrics metrics(label->font());
    QVERIFY2(label->width() >= metrics.horizontalAdvance(label->text()),
             qPrintable(Describe(label)));
    QVERIFY2(label->height() >= metrics.height(), qPrintable(Describe(label)));
    QVERIFY2(dialog->rect().contains(label->geometry()), qPrintable(Describe(label)));
    for (QWidget* button : buttons)
      QVERIFY2(!label->geometry().intersects(button->geometry()),
               qPrintable(Describe(label) + u" overlaps "_s + Describe(button)));
  }
  QVERIFY2(dialog->Label1->geometry().right() < dialog->ContactBtn->x(),
           qPrintable(Describe(dialog->Label1)));
  for (QWidget* button : buttons)
    QVERIFY2(dialog->rect().contains(button->geometry()), qPrintable(Describe(button)));
}

QTEST_MAIN(InfoDialogFitTest)
#include "info_dialog_fit_test.moc"
