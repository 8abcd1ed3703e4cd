// Reports are built off the GUI thread: while a large file's report is built the windows stay
// in use and the report window shows how far it is and can cancel it; a build that fails, out
// of memory or otherwise, is given back as failed, and the program and the list go on.
#include "app/report_window/report_builder.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <new>
#include <stdexcept>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/report_window/report_window.h"
#include "links/import.h"
#include "links/stored_link_list.h"
#include "report/build_report.h"
#include "report/import_log.h"
#include "tests/app/app_fixture.h"
#include "tests/links/caption_recorder.h"

using namespace Qt::StringLiterals;

namespace {

// A page that libxml2 reads slowly, tag after tag of 10^4 attributes, until the parse budget
// stops it after about two seconds: long enough to be watched while it is built.
std::string SlowPage() {
  std::string tag = "<a href=\"http://slow.example/\"";
  for (int i = 0; i < 10'000; ++i) tag += " b" + std::to_string(i) + "=1";
  tag += ">x</a>";
  std::string page = "<A HREF=\"http://taken.example/\">Taken</A>\r\n";
  while (page.size() < (3u << 20)) page += tag;
  return page;
}

// A page of one anchor that the dialog's Import took, its record in a log of its own.
struct ImportedPage {
  explicit ImportedPage(const QTemporaryDir& dir)
      : path(apptest::WriteFile(dir, u"page.htm"_s, "<A HREF=\"http://a.example/\">A</A>\r\n")
                 .toStdString()),
        file(log.BeginCommand(report::ImportCommand::Kind::Dialog).AddFile(path)) {
    links::testing::CaptionRecorder caption;
    links::Import(path, list, caption, &file.Record());
  }

  std::string path;
  report::ImportLog log;
  report::LoggedFile& file;
  links::MemoryLinkList list;
};

}  // namespace

class ReportBuilderTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void windowStaysInUseWhileBuilding();
  void cancelEndsTheBuild();
  void cancelledReportIsBuiltWhenTheWindowComesBack();
  void failedBuildsAreGivenBack_data();
  void failedBuildsAreGivenBack();
  void failedBuildShowsInTheWindow_data();
  void failedBuildShowsInTheWindow();

 private:
  app::ReportWindow* OpenOnSlowPage();
  QModelIndex NewestFile(app::ReportWindow& window) {
    QAbstractItemModel& model = *window.reportTree->model();
    return model.index(0, 0, model.index(0, 0));
  }
};

// Imports the slow page and opens the report window, which starts building its report.
app::ReportWindow* ReportBuilderTest::OpenOnSlowPage() {
  m_seams->AnswerDialog(apptest::WriteFile(*m_dir, u"slow.htm"_s, SlowPage()));
  m_form->importieren1->trigger();
  m_form->importReport1->trigger();
  return m_form->findChild<app::ReportWindow*>();
}

void ReportBuilderTest::windowStaysInUseWhileBuilding() {
  app::ReportWindow* window = OpenOnSlowPage();
  QVERIFY(window);
  QVERIFY(window->buildBar->isVisible());
  QVERIFY(NewestFile(*window).data().toString().startsWith(u"slow.htm"_s));
  // The event loop runs on: a timer keeps ticking, the progress moves, the list answers.
  int ticks = 0;
  QTimer ticker;
  connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
  ticker.start(20);
  int progressSeen = 0;
  connect(window->buildProgress, &QProgressBar::valueChanged,
          [&progressSeen](int value) { progressSeen = std::max(progressSeen, value); });
  const std::vector<std::string> before = apptest::Entries(*m_form);
  m_form->ListBox1->selectAll();
  QCOMPARE(m_form->ListBox1->selectionModel()->selectedRows().size(), int(before.size()));
  QVERIFY(apptest::WaitForReports(*m_form));
  QCOMPARE(apptest::Entries(*m_form), before);
  QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
  QVERIFY(progressSeen > 0);
  QVERIFY(!window->buildBar->isVisible());
  QVERIFY2(NewestFile(*window).data().toString().contains(
               u"report stopped: the HTML parser's time outgrew the file"_s),
           qPrintable(NewestFile(*window).data().toString()));
  QVERIFY(m_seams->boxes.empty());
}

void ReportBuilderTest::cancelEndsTheBuild() {
  app::ReportWindow* window = OpenOnSlowPage();
  QVERIFY(window);
  const std::vector<std::string> before = apptest::Entries(*m_form);
  QTest::qWait(200);
  QTest::mouseClick(window->cancelBuild, Qt::LeftButton);
  QVERIFY(apptest::WaitForReports(*m_form));
  QVERIFY(!window->buildBar->isVisible());
  QVERIFY2(NewestFile(*window).data().toString().contains(u"report cancelled"_s),
           qPrintable(NewestFile(*window).data().toString()));
  QCOMPARE(apptest::Entries(*m_form), before);
  QVERIFY(m_seams->boxes.empty());
}

// Cancel stops the build for now only: asking for the report window again builds it.
void ReportBuilderTest::cancelledReportIsBuiltWhenTheWindowComesBack() {
  app::ReportWindow* window = OpenOnSlowPage();
  QVERIFY(window);
  QTest::qWait(200);
  QTest::mouseClick(window->cancelBuild, Qt::LeftButton);
  QVERIFY(apptest::WaitForReports(*m_form));
  QVERIFY(NewestFile(*window).data().toString().contains(u"report cancelled"_s));

  m_form->importReport1->trigger();
  QVERIFY(window->buildBar->isVisible());
  QVERIFY(!NewestFile(*window).data().toString().contains(u"report cancelled"_s));
  QVERIFY(apptest::WaitForReports(*m_form));
  QVERIFY(!window->buildBar->isVisible());
  QVERIFY2(NewestFile(*window).data().toString().contains(
               u"report stopped: the HTML parser's time outgrew the file"_s),
           qPrintable(NewestFile(*window).data().toString()));
  QVERIFY(m_seams->boxes.empty());
}

void ReportBuilderTest::failedBuildsAreGivenBack_data() {
  QTest::addColumn<QString>("failure");  // what the build throws
  QTest::addColumn<QString>("message");
  QTest::newRow("out of memory") << u"memory"_s << u"Speicher reicht nicht aus"_s;
  QTest::newRow("anything else") << u"other"_s << u"broken"_s;
  QTest::newRow("none") << QString() << QString();
}

// A builder of its own, whose build fails as asked: the failure comes back as a signal on the
// GUI thread, the file keeps no report, and the builder goes on with the next.
void ReportBuilderTest::failedBuildsAreGivenBack() {
  QFETCH(QString, failure);
  QFETCH(QString, message);
  ImportedPage page(*m_dir);
  report::LoggedFile& file = page.file;

  app::ReportBuilder builder(
      nullptr, [failure](const report::ImportRecord& record, report::BuildControl* control) {
        if (failure == u"memory"_s) throw std::bad_alloc();
        if (failure == u"other"_s) throw std::runtime_error("broken");
        return report::BuildFileReport(record, control);
      });
  QSignalSpy built(&builder, &app::ReportBuilder::Built);
  QSignalSpy failed(&builder, &app::ReportBuilder::Failed);
  builder.Request(file);
  QTRY_COMPARE(built.count() + failed.count(), 1);
  QCOMPARE(builder.Pending(), 0);
  QCOMPARE(file.HasReport(), failure.isEmpty());
  if (failure.isEmpty()) {
    QCOMPARE(file.Report().summary, "1 anchor: 1 taken");
  } else {
    QCOMPARE(failed.front().at(2).toString(), message);
  }
  QCOMPARE(page.list.EntryCount(), 1);
}

void ReportBuilderTest::failedBuildShowsInTheWindow_data() {
  QTest::addColumn<QString>("failure");
  QTest::addColumn<QString>("shown");  // the file node's line
  QTest::newRow("out of memory") << u"memory"_s << u"Speicher reicht nicht aus"_s;
  QTest::newRow("anything else") << u"other"_s << u"page.htm \u2014 broken \u2014 "_s;
}

// The window's file node says why its report is missing, and the import it reports on keeps
// what it took.
void ReportBuilderTest::failedBuildShowsInTheWindow() {
  QFETCH(QString, failure);
  QFETCH(QString, shown);
  ImportedPage page(*m_dir);
  report::LoggedFile& file = page.file;

  app::ReportBuilder builder(
      nullptr, [failure](const report::ImportRecord&, report::BuildControl*) -> report::FileReport {
        if (failure == u"memory"_s) throw std::bad_alloc();
        throw std::runtime_error("broken");
      });
  app::ReportWindow window(page.log, builder, nullptr);
  window.ShowInFront();
  QTRY_COMPARE(builder.Pending(), 0);
  QTRY_VERIFY(!window.buildBar->isVisible());
  const QString line = NewestFile(window).data().toString();
  QVERIFY2(line.startsWith(shown), qPrintable(line));
  QVERIFY(!file.HasReport());
  QCOMPARE(page.list.EntryCount(), 1);
}

QTEST_MAIN(ReportBuilderTest)
#include "report_builder_test.moc"
