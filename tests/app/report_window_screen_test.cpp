// The report window opens whole on the main window's screen, beside the main window where the
// screen has room for it. CTest runs this at scale 1, 1.5 and 2 on a 1600 x 1000 screen and once
// on the offscreen platform's own.
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "app/Unit1.h"
#include "app/report_window.h"
#include "app/window_placement.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

QString describe(const QRect& r) {
  return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class ReportWindowScreenTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void opensInsideBesideMainWindow();
};

void ReportWindowScreenTest::opensInsideBesideMainWindow() {
  m_seams->answerDialog(page(u"links.htm"_s, {{"Link", "http://link.example/"}}));
  m_form->importieren1->trigger();
  m_form->ShowImportReport();
  auto* report = m_form->findChild<app::ReportWindow*>();
  QVERIFY(report);
  QVERIFY(QTest::qWaitForWindowExposed(report));
  const QRect available = m_form->screen()->availableGeometry();
  const QRect owner = m_form->frameGeometry();
  const QRect frame = report->frameGeometry();
  QCOMPARE(report->screen(), m_form->screen());
  QVERIFY2(available.contains(frame),
           qPrintable(describe(frame) + u" outside "_s + describe(available)));
  // Where a side has room for the smallest window worth having, the main window stays clear.
  const QSize least = QSize(560, 280) * (report->fontMetrics().height() / 16.0);
  const bool room = available.right() - owner.right() >= least.width() ||
                    owner.left() - available.left() >= least.width() ||
                    available.bottom() - owner.bottom() >= least.height() ||
                    owner.top() - available.top() >= least.height();
  if (room)
    QVERIFY2(!frame.intersects(owner), qPrintable(describe(frame) + u" over "_s + describe(owner)));
  qInfo("%s: report %s beside %s", qPrintable(describe(available)), qPrintable(describe(frame)),
        qPrintable(describe(owner)));
}

QTEST_MAIN(ReportWindowScreenTest)
#include "report_window_screen_test.moc"
