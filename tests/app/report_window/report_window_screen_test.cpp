// The report window on a real X display under openbox, as CTest runs it at scale 1, 1.5 and 2
// on screens of 1280 x 1024 and 1600 x 1000 (tests/app/under_openbox.sh): its whole frame
// inside the screen's work area, beside the main window where there is room, iconified and
// restored with the main window and kept above it, and its details whole at every scale. What
// the window manager did is read from the X server with the X tools, in the display's pixels.
// LINKFANG_REPORT_SHOTS names a folder for pictures of the window with a file selected.
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include "app/main_window/Unit1.h"
#include "app/report_window/report_window.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// How long a step may take before it counts as never: under a loaded CI machine the window
// manager and the X tools this test starts answer in seconds, not milliseconds.
constexpr int Patience = 30000;

QString Describe(const QRect& r) {
  return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString Run(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForFinished(Patience)) return {};
  return QString::fromUtf8(tool.readAllStandardOutput());
}

QStringList IdOf(WId window) { return {u"-id"_s, QString::number(window)}; }
const QStringList Root = {u"-root"_s};

// The numbers of a window's property as xprop prints them; none where it is not set.
QList<qint64> XProperty(const QStringList& window, const QString& name) {
  const QString printed = Run(u"xprop"_s, window + QStringList{u"-notype"_s, name});
  const qsizetype start = std::max(printed.indexOf(u'='), printed.indexOf(u'#'));
  if (start < 0) return {};
  QList<qint64> numbers;
  const QRegularExpression number(u"0x[0-9a-f]+|[0-9]+"_s);
  for (const auto& match : number.globalMatch(printed.mid(start + 1)))
    numbers << match.captured().toLongLong(nullptr, 0);
  return numbers;
}

// xwininfo's figure after label ("Absolute upper-left X"), or -1.
int WindowInfo(const QString& info, const QString& label) {
  const QRegularExpression line(QRegularExpression::escape(label) + u":\\s*(-?[0-9]+)"_s);
  const QRegularExpressionMatch match = line.match(info);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The window with the frame its window manager put around it, on the screen; empty until the
// manager has framed it.
QRect FrameOnScreen(WId window) {
  const QList<qint64> extents = XProperty(IdOf(window), u"_NET_FRAME_EXTENTS"_s);
  if (extents.size() != 4) return {};  // left, right, top, bottom
  const QString info = Run(u"xwininfo"_s, IdOf(window));
  const QRect client(WindowInfo(info, u"Absolute upper-left X"_s),
                     WindowInfo(info, u"Absolute upper-left Y"_s), WindowInfo(info, u"Width"_s),
                     WindowInfo(info, u"Height"_s));
  return client.adjusted(int(-extents[0]), int(-extents[2]), int(extents[1]), int(extents[3]));
}

bool Viewable(WId window) { return Run(u"xwininfo"_s, IdOf(window)).contains(u"IsViewable"_s); }

// The screen less what panels keep, as the window manager tells it.
QRect WorkArea() {
  const QList<qint64> area = XProperty(Root, u"_NET_WORKAREA"_s);
  return area.size() >= 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3])) : QRect();
}

// The managed windows from the bottom of the stack to its top.
QList<qint64> Stacking() { return XProperty(Root, u"_NET_CLIENT_LIST_STACKING"_s); }

}  // namespace

class ReportWindowScreenTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void initTestCase();
  void opensWholeBesideMainWindow();
  void iconifiesAndRestoresWithMainWindow();
  void detailsShowTheirWholeText();

 private:
  app::ReportWindow* OpenReport();
  void Shoot(const app::ReportWindow& report);
};

void ReportWindowScreenTest::initTestCase() {
  if (QGuiApplication::platformName() != u"xcb"_s || WorkArea().isEmpty())
    QSKIP("needs an X display with a window manager");
}

// Shown and framed by the window manager.
app::ReportWindow* ReportWindowScreenTest::OpenReport() {
  m_form->ShowImportReport();
  auto* report = m_form->findChild<app::ReportWindow*>();
  if (report == nullptr || !QTest::qWaitForWindowExposed(report, Patience) ||
      !QTest::qWaitFor([report] { return !FrameOnScreen(report->winId()).isEmpty(); }, Patience) ||
      !apptest::WaitForReports(*m_form))
    return nullptr;
  return report;
}

void ReportWindowScreenTest::Shoot(const app::ReportWindow& report) {
  const QString folder = qEnvironmentVariable("LINKFANG_REPORT_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  const QRect frame = FrameOnScreen(report.winId());
  const QRect screen = WorkArea();
  const QString name = u"report-%1x%2-scale%3.png"_s.arg(screen.width())
                           .arg(screen.height())
                           .arg(qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s));
  QProcess::execute(
      u"import"_s,
      {u"-window"_s, u"root"_s, u"-crop"_s,
       u"%1x%2+%3+%4"_s.arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y()),
       u"+repage"_s, QDir(folder).filePath(name)});
  qInfo("picture: %s", qPrintable(QDir(folder).filePath(name)));
}

// Whole inside the work area once the window manager has framed it and the window has taken
// its place by its own frame, and beside the main window where a side has room for the
// smallest window worth having.
void ReportWindowScreenTest::opensWholeBesideMainWindow() {
  m_seams->AnswerDialog(WriteLinksPage(u"links.htm"_s, {{"Link", "http://link.example/"}}));
  m_form->importieren1->trigger();
  app::ReportWindow* report = OpenReport();
  QVERIFY(report);
  const QRect available = WorkArea();
  const QRect owner = FrameOnScreen(m_form->winId());
  const QSize least =
      QSize(560, 280) * (report->fontMetrics().height() / 16.0) * report->devicePixelRatioF();
  const bool room = available.right() - owner.right() >= least.width() ||
                    owner.left() - available.left() >= least.width() ||
                    available.bottom() - owner.bottom() >= least.height() ||
                    owner.top() - available.top() >= least.height();
  const auto placed = [&](const QRect& frame) {
    return available.contains(frame) && !(room && frame.intersects(owner));
  };
  QRect frame;
  const auto told = [&] {
    return Describe(frame) + (room ? u" beside "_s : u" anywhere over "_s) + Describe(owner) +
           u" inside "_s + Describe(available);
  };
  QTRY_VERIFY2_WITH_TIMEOUT(placed(frame = FrameOnScreen(report->winId())), qPrintable(told()),
                            Patience);
  QTest::qWait(300);  // and nothing moves it out later
  QVERIFY2(placed(frame = FrameOnScreen(report->winId())), qPrintable(told()));
  qInfo("%s", qPrintable(told()));
}

// Transient for the main window: iconified with it, back with it, and above it when the main
// window is brought to the front.
void ReportWindowScreenTest::iconifiesAndRestoresWithMainWindow() {
  app::ReportWindow* report = OpenReport();
  QVERIFY(report);
  const WId reportId = report->winId(), mainId = m_form->winId();
  QCOMPARE(XProperty(IdOf(reportId), u"WM_TRANSIENT_FOR"_s), QList<qint64>{qint64(mainId)});

  m_form->showMinimized();
  QTRY_VERIFY_WITH_TIMEOUT(!Viewable(reportId), Patience);
  QTRY_VERIFY_WITH_TIMEOUT(report->isMinimized(), Patience);
  m_form->showNormal();
  m_form->activateWindow();
  QTRY_VERIFY_WITH_TIMEOUT(Viewable(reportId), Patience);
  QTRY_VERIFY_WITH_TIMEOUT(Viewable(mainId), Patience);
  QVERIFY(QTest::qWaitForWindowActive(m_form.get(), Patience));
  const QList<qint64> stack = Stacking();
  QVERIFY2(stack.indexOf(qint64(reportId)) > stack.indexOf(qint64(mainId)),
           "the report window is below the main window");
}

// A file with a hint, a reason that explains itself and an anchor: each shown whole, without
// scrolling, at the size the window opens in.
void ReportWindowScreenTest::detailsShowTheirWholeText() {
  m_seams->AnswerDialog(WriteLinksPage(u"secure.htm"_s, {{"One", "https://one.example/"},
                                                         {"Two", "https://two.example/"},
                                                         {"Plain", "http://plain.example/"}}));
  m_form->importieren1->trigger();
  app::ReportWindow* report = OpenReport();
  QVERIFY(report);
  QTreeView& tree = *report->reportTree;
  const QModelIndex file = tree.model()->index(0, 0, tree.model()->index(0, 0));
  const QModelIndex hint = tree.model()->index(0, 0, file);
  const QModelIndex reason = tree.model()->index(1, 0, file);  // "2 scheme: ..."
  tree.expand(reason);
  const QModelIndex anchor = tree.model()->index(0, 0, reason);
  QVERIFY(anchor.isValid());
  for (const QModelIndex& node : {hint, reason, anchor, file}) {
    tree.setCurrentIndex(node);
    QApplication::processEvents();
    const QPlainTextEdit& details = *report->reportDetails;
    QVERIFY2(details.toPlainText().count(u'\n') >= 3, qPrintable(details.toPlainText()));
    QVERIFY2(details.verticalScrollBar()->maximum() == 0,
             qPrintable(u"%1 of %2 lines shown: "_s.arg(details.verticalScrollBar()->pageStep())
                            .arg(details.verticalScrollBar()->maximum() +
                                 details.verticalScrollBar()->pageStep()) +
                        details.toPlainText()));
  }
  tree.setFocus();
  Shoot(*report);
}

QTEST_MAIN(ReportWindowScreenTest)
#include "report_window_screen_test.moc"
