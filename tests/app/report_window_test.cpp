// The import report window: one per main window, newest import first, files opening onto
// their reasons and anchors, and the anchors copied as the report lines of linkfang-collect.
#include "app/report_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "app/Unit1.h"
#include "app/link_list_model.h"
#include "app/report_tree_model.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// One anchor a line with CR LF line ends, so that every reason's line is known.
const std::string PageStart =
    "<HTML><BODY>\r\n"                                     // 1
    "<A HREF=\"http://www.example.com/\">Example</A>\r\n"  // 2 taken
    "<a href=\"https://secure.example/\">Secure</a>\r\n"   // 3 scheme
    "<a href='http://quoted.example/'>Quoted</a>\r\n"      // 4 spelling
    "<A HREF=\"http://a/\">Tiny</A>\r\n"                   // 5 short
    "<A HREF=\"http://www.example.com/\">Example</A>\r\n"  // 6 duplicate
    "<A HREF=\"http://koeln.example/\">K\xF6ln</A>\r\n";   // 7 taken, Windows-1252 text
const std::string PageEnd = "</BODY></HTML>\r\n";
const std::string Page = PageStart + PageEnd;

const QString PageSummary = u"6 anchors: 2 taken, 1 scheme, 1 spelling, 1 short, 1 duplicate"_s;

// Every reason at least once: Page's, and the rest.
const std::string EveryReason =
    PageStart + "<!-- <A HREF=\"http://hidden.example/\">Hidden</A> -->\r\n" +
    "<a href=\"http://first.example/\">First</a> <A HREF=\"http://second.example/\">2</A>\r\n" +
    "<a href=\"http://r.example\">x</a>\r\n<a href=\"http://r.example\">\r\nReal</a>\r\n" +
    std::string(300, ' ') + "<A HREF=\"http://far.example/\">Far</A>\r\n" + PageEnd;

// What the tree shows below one file, flattened: a reason's line, then its anchors as
// "line|address|text".
QStringList shownBelow(QTreeView& tree, const QModelIndex& file) {
  QAbstractItemModel& model = *tree.model();
  QStringList shown;
  tree.expand(file);
  for (int g = 0; g < model.rowCount(file); ++g) {
    const QModelIndex group = model.index(g, 0, file);
    shown << group.data().toString();
    tree.expand(group);
    for (int r = 0; r < model.rowCount(group); ++r) {
      QStringList cells;
      for (int c = 0; c < app::ReportTreeModel::ColumnCount; ++c)
        cells << model.index(r, c, group).data().toString();
      shown << cells.join(u'|');
    }
  }
  return shown;
}

// The group of file whose line starts with prefix ("2 taken").
QModelIndex groupOf(const QAbstractItemModel& model, const QModelIndex& file,
                    const QString& prefix) {
  for (int g = 0; g < model.rowCount(file); ++g) {
    const QModelIndex group = model.index(g, 0, file);
    if (group.data().toString().startsWith(prefix)) return group;
  }
  return {};
}

}  // namespace

class ReportWindowTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void menuItemOpensOneWindow();
  void mainWindowKeysStayThere();
  void newestFirstWithReasonsAndAnchors();
  void copyGivesReportLines_data();
  void copyGivesReportLines();
  void sameRowsAsCommandLine();
  void failedAndSkippedFiles();
  void openWindowTakesNextImport();

 private:
  QString importPage(const QString& name, const std::string& bytes = Page);
  // A file's line in the tree: its name, its summary, its folder.
  QString fileLine(const QString& name, const QString& summary) const {
    return name + u" \u2014 "_s + summary + u" \u2014 "_s + m_dir->path();
  }
  app::ReportWindow* openReport();
  QTreeView& tree() { return *m_form->findChild<app::ReportWindow*>()->reportTree; }
};

void ReportWindowTest::init() { startForm(); }

void ReportWindowTest::cleanup() {
  QApplication::clipboard()->clear();
  stopForm();
}

QString ReportWindowTest::importPage(const QString& name, const std::string& bytes) {
  const QString path = apptest::WriteFile(*m_dir, name, bytes);
  m_seams->answerDialog(path);
  m_form->importieren1->trigger();
  return path;
}

app::ReportWindow* ReportWindowTest::openReport() {
  m_form->importReport1->trigger();
  auto* window = m_form->findChild<app::ReportWindow*>();
  if (window != nullptr && !QTest::qWaitForWindowActive(window)) return nullptr;
  return window;
}

void ReportWindowTest::menuItemOpensOneWindow() {
  const QList<QAction*> items = m_form->Datei1->actions();
  QCOMPARE(items.indexOf(m_form->importReport1), items.indexOf(m_form->importieren1) + 1);
  QCOMPARE(m_form->importReport1->text(), u"Import report ..."_s);

  app::ReportWindow* first = openReport();
  QVERIFY(first);
  QCOMPARE(first->parentWidget(), m_form.get());
  QVERIFY(first->isWindow());
  QVERIFY(!first->isModal());
  QCOMPARE(tree().model()->rowCount(), 0);

  m_form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
  QCOMPARE(openReport(), first);
  QCOMPARE(m_form->findChildren<app::ReportWindow*>().size(), 1);
  QVERIFY(m_seams->boxes.empty());
}

// The main window's letters act on its list; typed in the report window they reach nothing
// there, whatever the list has selected.
void ReportWindowTest::mainWindowKeysStayThere() {
  apptest::AddLinks(*m_form, apptest::NumberedLinks(0, 3));
  m_form->ListBox1->selectAll();
  importPage(u"links.htm"_s);
  const std::vector<std::string> before = apptest::Entries(*m_form);
  QVERIFY(openReport());
  tree().setFocus();
  QTest::keyClicks(&tree(), u"dh"_s);
  QTest::keyClicks(tree().window(), u"dh"_s);
  QCOMPARE(apptest::Entries(*m_form), before);
  QVERIFY(m_seams->launched.empty());
}

void ReportWindowTest::newestFirstWithReasonsAndAnchors() {
  const QString older = importPage(u"older.htm"_s);
  const QString newer =
      importPage(u"newer.htm"_s, apptest::LinksPage({{"Newer", "http://n.example/"}}));
  QVERIFY(openReport());
  QAbstractItemModel& model = *tree().model();
  QCOMPARE(model.rowCount(), 2);
  QCOMPARE(model.index(0, 0).data().toString(), fileLine(u"newer.htm"_s, u"1 anchor: 1 taken"_s));
  const QModelIndex file = model.index(1, 0);
  QCOMPARE(file.data().toString(), fileLine(u"older.htm"_s, PageSummary));
  // Opening the window opened the newest file onto its reasons, and only that one.
  QVERIFY(tree().isExpanded(model.index(0, 0)));
  QVERIFY(!tree().isExpanded(file));

  const QStringList expected = {
      u"1 scheme: not an http:// address"_s,
      u"3|https://secure.example/|Secure"_s,
      u"1 spelling: written otherwise than <a href=\"http://"_s,
      u"4|http://quoted.example/|Quoted"_s,
      u"1 short: the address has fewer than 10 bytes"_s,
      u"5|http://a/|Tiny"_s,
      u"1 duplicate: the list held it already"_s,
      u"6|http://www.example.com/|Example"_s,
      u"2 taken: the list gained it"_s,
      u"2|http://www.example.com/|Example"_s,
      u"7|http://koeln.example/|K\u00F6ln"_s,
  };
  QCOMPARE(shownBelow(tree(), file), expected);

  // The details under the tree tell the current node whole.
  tree().setCurrentIndex(model.index(1, 0, groupOf(model, file, u"2 taken"_s)));
  const auto* details = m_form->findChild<app::ReportWindow*>()->reportDetails;
  QCOMPARE(details->text(), u"Line 7, taken\nhttp://koeln.example/\nK\u00F6ln"_s);
  tree().setCurrentIndex(file);
  QCOMPARE(details->text(), older + u"\n2 entries added\nline ends: CR LF, lines: 8"_s);
}

void ReportWindowTest::copyGivesReportLines_data() {
  QTest::addColumn<QStringList>("picks");  // group prefix, then "" or the anchor's row in it
  QTest::addColumn<QString>("lines");      // with FILE for the file's path
  QTest::newRow("anchors of two reasons, picked bottom up")
      << QStringList{u"2 taken"_s, u"1"_s, u"1 scheme"_s, u"0"_s}
      << u"FILE\t3\tscheme\thttps://secure.example/\nFILE\t7\ttaken\thttp://koeln.example/\n"_s;
  QTest::newRow("a reason and one of its anchors")
      << QStringList{u"2 taken"_s, u""_s, u"2 taken"_s, u"0"_s}
      << u"FILE\t2\ttaken\thttp://www.example.com/\nFILE\t7\ttaken\thttp://koeln.example/\n"_s;
}

void ReportWindowTest::copyGivesReportLines() {
  QFETCH(QStringList, picks);
  QFETCH(QString, lines);
  const QString path = importPage(u"links.htm"_s);
  QVERIFY(openReport());
  QAbstractItemModel& model = *tree().model();
  const QModelIndex file = model.index(0, 0);
  tree().expand(file);
  QItemSelection selection;
  for (int i = 0; i < picks.size(); i += 2) {
    QModelIndex pick = groupOf(model, file, picks[i]);
    QVERIFY(pick.isValid());
    if (!picks[i + 1].isEmpty()) pick = model.index(picks[i + 1].toInt(), 0, pick);
    tree().expand(pick.parent());
    selection.select(pick, pick);
  }
  tree().selectionModel()->select(selection,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  tree().setFocus();
  QTest::keyClick(&tree(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QString(lines).replace(u"FILE"_s, path));
}

// Everything the window shows of a file, copied, is what linkfang-collect --report prints for
// it, the final count aside; the window groups the rows by reason, so the order differs.
void ReportWindowTest::sameRowsAsCommandLine() {
  const QString path = importPage(u"EVERY.HTM"_s, EveryReason);
  QVERIFY(openReport());
  tree().expandAll();
  tree().selectAll();
  QTest::keyClick(&tree(), Qt::Key_C, Qt::ControlModifier);
  QStringList copied = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);

  QProcess collect;
  collect.start(QStringLiteral(LINKFANG_COLLECT), {u"--report"_s, path});
  QVERIFY(collect.waitForFinished());
  QCOMPARE(collect.exitCode(), 0);
  QStringList printed =
      QString::fromUtf8(collect.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  QVERIFY(!printed.isEmpty());
  printed.removeLast();  // the count caption
  for (const QString& reason : {u"unread"_s, u"scheme"_s, u"spelling"_s, u"second"_s, u"short"_s,
                                u"duplicate"_s, u"replaced"_s, u"taken"_s, u"taken-hidden"_s})
    QVERIFY2(!printed.filter(u"\t"_s + reason + u"\t"_s).isEmpty(), qPrintable(reason));
  copied.sort();
  printed.sort();
  QCOMPARE(copied, printed);
}

// A skipped file and a failing one in one drop: the error box as ever, and both in the report.
void ReportWindowTest::failedAndSkippedFiles() {
  const QString skipped = apptest::WriteFile(*m_dir, u"notes.txt"_s, Page);
  const QString missing = m_dir->filePath(u"MISSING.HTM"_s);
  QVERIFY(apptest::Drop(*m_form, {QUrl::fromLocalFile(skipped), QUrl::fromLocalFile(missing)}));
  QCOMPARE(m_seams->boxes.size(), 1u);
  QCOMPARE(m_seams->boxes.front().text, u"Datei nicht gefunden."_s);
  QCOMPARE(m_form->LinkList().EntryCount(), 0);

  QVERIFY(openReport());
  QAbstractItemModel& model = *tree().model();
  QCOMPARE(model.rowCount(), 2);
  QCOMPARE(model.index(0, 0).data().toString(),
           fileLine(u"notes.txt"_s, u"not imported: the path holds no upper-case HTM"_s));
  QCOMPARE(model.index(1, 0).data().toString(),
           fileLine(u"MISSING.HTM"_s, u"Datei nicht gefunden"_s));
  QCOMPARE(model.rowCount(model.index(1, 0)), 0);
}

// A later import comes in as a new top node; what the user had opened stays open.
void ReportWindowTest::openWindowTakesNextImport() {
  importPage(u"first.htm"_s);
  QVERIFY(openReport());
  QAbstractItemModel& model = *tree().model();
  const QPersistentModelIndex taken = groupOf(model, model.index(0, 0), u"2 taken"_s);
  QVERIFY(taken.isValid());
  tree().expand(taken);

  importPage(u"second.htm"_s, apptest::LinksPage({{"Two", "http://two.example/"}}));
  QCOMPARE(model.rowCount(), 2);
  QCOMPARE(model.index(0, 0).data().toString(), fileLine(u"second.htm"_s, u"1 anchor: 1 taken"_s));
  QCOMPARE(taken.parent().row(), 1);
  QVERIFY(tree().isExpanded(taken));
  QVERIFY(tree().isExpanded(taken.parent()));
  QTRY_VERIFY(tree().isExpanded(model.index(0, 0)));
}

QTEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
