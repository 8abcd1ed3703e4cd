// The import report window: one per main window, one node per Import command newest first,
// files opening onto their reasons and anchors, and the rows copied as the report lines of
// linkfang-collect.
#include "app/report_window/report_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <cmath>
#include <memory>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/report_window/report_node_text.h"
#include "app/report_window/report_tree_model.h"
#include "app/report_window/report_verdict.h"
#include "app/widgets/file_dialogs.h"
#include "report/import_log.h"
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

// LF line ends: one line for the import, so nothing is read past its first 255 bytes.
const std::string LfPage = "<html><body>\n" + std::string(300, ' ') +
                           "\n<a href=\"http://lf.example/\">LF</a>\n</body></html>\n";

const std::string HttpsOnly =
    "<A HREF=\"https://one.example/\">One</A>\r\n<A HREF=\"https://two.example/\">Two</A>\r\n";

// A page of lines blank lines and then one taken anchor on its last line.
std::string AnchorOnLine(int line) {
  std::string page;
  for (int i = 1; i < line; ++i) page += "\r\n";
  return page + "<A HREF=\"http://line.example/\">Line</A>\r\n";
}

QString TimeOf(const report::ImportCommand& command) {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(command.Started().time_since_epoch());
  return QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(ms.count()).time(),
                                    QLocale::ShortFormat);
}

// What the tree shows below one file, flattened: a group's line, then its anchors as
// "line|address|text".
QStringList ShownBelow(QTreeView& tree, const QModelIndex& file) {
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
QModelIndex GroupOf(const QAbstractItemModel& model, const QModelIndex& file,
                    const QString& prefix) {
  for (int g = 0; g < model.rowCount(file); ++g) {
    const QModelIndex group = model.index(g, 0, file);
    if (group.data().toString().startsWith(prefix)) return group;
  }
  return {};
}

// The tooltip the view shows when the mouse rests on index's cell; empty for none.
QString TooltipAt(QTreeView& tree, const QModelIndex& index) {
  QToolTip::hideText();
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return u"still shown"_s;
  const QPoint at = tree.visualRect(index).center();
  QHelpEvent help(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
  QApplication::sendEvent(tree.viewport(), &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The contrast of two colours as the web's accessibility guidelines reckon it, from 1 to 21.
double Contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList PrintedReport(const QStringList& paths) {
  QProcess collect;
  collect.start(QStringLiteral(LINKFANG_COLLECT), QStringList{u"--report"_s} + paths);
  if (!collect.waitForFinished() || collect.exitCode() != 0) return {};
  QStringList printed =
      QString::fromUtf8(collect.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  if (!printed.isEmpty()) printed.removeLast();  // the count caption
  return printed;
}

}  // namespace

class ReportWindowTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void cleanup();
  void menuItemOpensOneWindow();
  void mainWindowKeysStayThere();
  void oneNodePerCommand();
  void fileNodes_data();
  void fileNodes();
  void reasonsAnchorsAndDetails();
  void hintRowAndTooltips();
  void lineColumnFitsWidestNumber_data();
  void lineColumnFitsWidestNumber();
  void detailsKeepTheirHeight();
  void nextImportKeepsSelectionAndScroll();
  void nextImportShowsAtTop();
  void copyGivesReportLines_data();
  void copyGivesReportLines();
  void copyEqualsCommandLine();
  void failedAndSkippedFiles();
  void bringsBackFromMinimized();
  void keysClose_data();
  void keysClose();
  void importAsHtmlWhereNothingWasTaken();
  void importAsHtmlActsOnTheClickedFile();
  void undoneImportSaysSo();
  void undoneFollowsEachStep();
  void detailsSayWhatTheRowsCannot();
  void iconsReadOnSelectedRow_data();
  void iconsReadOnSelectedRow();

 private:
  QString ImportPage(const QString& name, const std::string& bytes = Page);
  // A file's line in the tree: its name, its summary, its folder.
  QString FileLine(const QString& name, const QString& summary) const {
    return name + u" \u2014 "_s + summary + u" \u2014 "_s + m_dir->path();
  }
  app::ReportWindow* OpenReport();
  app::ReportWindow& Window() { return *m_form->findChild<app::ReportWindow*>(); }
  QTreeView& Tree() { return *Window().reportTree; }
  QAbstractItemModel& Model() { return *Tree().model(); }
  // Clicks index's row as a user does, scrolled into sight first.
  void ClickNode(const QModelIndex& index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Tree().scrollTo(index);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, modifiers,
                      Tree().visualRect(index).center());
  }
  // The file of the newest command, and the newest command.
  QModelIndex NewestFile(int file = 0) { return Model().index(file, 0, Model().index(0, 0)); }
};

void ReportWindowTest::cleanup() {
  QApplication::clipboard()->clear();
  StopForm();
}

QString ReportWindowTest::ImportPage(const QString& name, const std::string& bytes) {
  const QString path = apptest::WriteFile(*m_dir, name, bytes);
  m_seams->AnswerDialog(path);
  m_form->importieren1->trigger();
  apptest::WaitForReports(*m_form);
  return path;
}

app::ReportWindow* ReportWindowTest::OpenReport() {
  m_form->importReport1->trigger();
  if (!apptest::WaitForReports(*m_form)) return nullptr;
  auto* report = m_form->findChild<app::ReportWindow*>();
  // Active for Qt's shortcuts too, which ask the application, not the window system.
  if (report == nullptr ||
      !QTest::qWaitFor([report] { return QApplication::activeWindow() == report; }))
    return nullptr;
  return report;
}

// Before any import it says in one line what it will show.
void ReportWindowTest::menuItemOpensOneWindow() {
  const QList<QAction*> items = m_form->Datei1->actions();
  // Right behind the import commands: Import, Import as HTML, Drop as HTML.
  QCOMPARE(items.indexOf(m_form->importReport1), items.indexOf(m_form->dropAsHtml1) + 1);
  QCOMPARE(m_form->importReport1->text(), u"Import report ..."_s);

  app::ReportWindow* first = OpenReport();
  QVERIFY(first);
  QCOMPARE(first->parentWidget(), m_form.get());
  QVERIFY(first->isWindow());
  QVERIFY(!first->isModal());
  QCOMPARE(Model().rowCount(), 0);
  QCOMPARE(first->reportPages->currentWidget(), first->emptyNote);
  QVERIFY(!first->emptyNote->text().isEmpty());
  const QLabel& note = *first->emptyNote;
  QVERIFY(note.fontMetrics().horizontalAdvance(note.text()) <= note.contentsRect().width());

  ImportPage(u"links.htm"_s);
  QCOMPARE(first->reportPages->currentWidget(), first->reportSplitter);
  m_form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
  QCOMPARE(OpenReport(), first);
  QCOMPARE(m_form->findChildren<app::ReportWindow*>().size(), 1);
  QVERIFY(m_seams->boxes.empty());
}

// The main window's letters act on its list; typed in the report window they reach nothing
// there, whatever the list has selected.
void ReportWindowTest::mainWindowKeysStayThere() {
  apptest::AddLinks(*m_form, apptest::NumberedLinks(0, 3));
  m_form->ListBox1->selectAll();
  ImportPage(u"links.htm"_s);
  const std::vector<std::string> before = apptest::Entries(*m_form);
  QVERIFY(OpenReport());
  Tree().setFocus();
  QTest::keyClicks(&Tree(), u"dh"_s);
  QTest::keyClicks(Tree().window(), u"dh"_s);
  QCOMPARE(apptest::Entries(*m_form), before);
  QVERIFY(m_seams->launched.empty());
}

// Newest command on top, with its time; a drop's files in the order it imported them. Opening
// the window opened the newest command onto its files and each file onto its reasons.
void ReportWindowTest::oneNodePerCommand() {
  ImportPage(u"older.htm"_s);
  const QUrl b = QUrl::fromLocalFile(apptest::WriteFile(*m_dir, u"B.HTM"_s, Page));
  const QUrl a = QUrl::fromLocalFile(apptest::WriteFile(*m_dir, u"A.HTM"_s, HttpsOnly));
  QVERIFY(apptest::Drop(*m_form, {b, a}));
  QVERIFY(OpenReport());
  QCOMPARE(Model().rowCount(), 2);
  const report::ImportLog& log = m_form->Imports();
  const QModelIndex drop = Model().index(0, 0);
  const QModelIndex dialog = Model().index(1, 0);
  QCOMPARE(drop.data().toString(), u"Drop at "_s + TimeOf(log.Command(0)) + u" \u2014 2 files"_s);
  QCOMPARE(dialog.data().toString(),
           u"Import at "_s + TimeOf(log.Command(1)) + u" \u2014 1 file"_s);
  QCOMPARE(Model().rowCount(drop), 2);
  QVERIFY(Model().index(0, 0, drop).data().toString().startsWith(u"B.HTM \u2014 "_s));
  QVERIFY(Model().index(1, 0, drop).data().toString().startsWith(u"A.HTM \u2014 "_s));
  QCOMPARE(Model().index(0, 0, dialog).data().toString(), FileLine(u"older.htm"_s, PageSummary));
  QVERIFY(Tree().isExpanded(drop));
  QVERIFY(Tree().isExpanded(Model().index(0, 0, drop)));
  QVERIFY(Tree().isExpanded(Model().index(1, 0, drop)));
  QVERIFY(Tree().isExpanded(dialog));  // the window opened after both
  // Each of them reads across the whole width.
  for (const QModelIndex& spanned :
       {drop, Model().index(0, 0, drop), Model().index(0, 0, Model().index(0, 0, drop))})
    QVERIFY2(Tree().isFirstColumnSpanned(spanned.row(), spanned.parent()),
             qPrintable(spanned.data().toString()));
  QCOMPARE(Tree().currentIndex(), Model().index(0, 0, drop));
}

void ReportWindowTest::fileNodes_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("bytes");  // empty: the file does not exist
  QTest::addColumn<QString>("summary");
  QTest::addColumn<int>("verdict");
  QTest::newRow("all taken") << u"ALL.HTM"_s
                             << QByteArray("<A HREF=\"http://all.example/\">All</A>\r\n")
                             << u"1 anchor: 1 taken"_s << int(app::Verdict::AllTaken);
  QTest::newRow("some not taken") << u"SOME.HTM"_s << QByteArray::fromStdString(Page) << PageSummary
                                  << int(app::Verdict::SomeNotTaken);
  QTest::newRow("nothing taken") << u"NONE.HTM"_s << QByteArray::fromStdString(HttpsOnly)
                                 << u"2 anchors: 0 taken, 2 scheme"_s
                                 << int(app::Verdict::NothingTaken);
  QTest::newRow("nothing to take")
      << u"MAIL.HTM"_s << QByteArray("<a href=\"mailto:a@b.example\">Mail</a>\r\n")
      << u"1 anchor: 0 taken, 1 scheme"_s << int(app::Verdict::NothingToTake);
  QTest::newRow("failed") << u"MISSING.HTM"_s << QByteArray() << u"Datei nicht gefunden"_s
                          << int(app::Verdict::Failed);
  QTest::newRow("not imported") << u"notes.txt"_s << QByteArray::fromStdString(Page)
                                << u"not imported: the path holds no upper-case HTM"_s
                                << int(app::Verdict::NotImported);
}

// A file's node holds its summary, and an icon for what became of its anchors.
void ReportWindowTest::fileNodes() {
  QFETCH(QString, name);
  QFETCH(QByteArray, bytes);
  QFETCH(QString, summary);
  QFETCH(int, verdict);
  const QString path = bytes.isEmpty() ? m_dir->filePath(name)
                                       : apptest::WriteFile(*m_dir, name, bytes.toStdString());
  QVERIFY(apptest::Drop(*m_form, {QUrl::fromLocalFile(path)}));
  QVERIFY(OpenReport());
  const QModelIndex file = NewestFile();
  QCOMPARE(file.data().toString(), FileLine(name, summary));
  QCOMPARE(file.data(app::ReportTreeModel::VerdictRole).toInt(), verdict);
  const QIcon icon = file.data(Qt::DecorationRole).value<QIcon>();
  QCOMPARE(icon.pixmap(16).toImage(),
           app::VerdictIcon(static_cast<app::Verdict>(verdict)).pixmap(16).toImage());
  for (int other = 0; other < int(app::VerdictCount); ++other) {
    if (other == verdict) continue;
    QVERIFY(icon.pixmap(16).toImage() !=
            app::VerdictIcon(static_cast<app::Verdict>(other)).pixmap(16).toImage());
  }
}

// Under a file its reasons with their counts, each opening onto its anchors in file order; the
// details pane holds the file's summary and the current row, whole.
void ReportWindowTest::reasonsAnchorsAndDetails() {
  const QString path = ImportPage(u"links.htm"_s);
  QVERIFY(OpenReport());
  const QModelIndex file = NewestFile();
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
  QCOMPARE(ShownBelow(Tree(), file), expected);

  const QString fileDetails =
      path + u"\n"_s + PageSummary + u"\n2 entries added\nline ends: CR LF, lines: 8"_s;
  QCOMPARE(Window().reportDetails->toPlainText(), fileDetails);
  Tree().setCurrentIndex(Model().index(1, 0, GroupOf(Model(), file, u"2 taken"_s)));
  QCOMPARE(Window().reportDetails->toPlainText(),
           fileDetails + u"\n\nLine 7, taken\nhttp://koeln.example/\nK\u00F6ln"_s);
  QVERIFY(Window().reportDetails->isReadOnly());
}

// The hint is a row of its own across the whole width, beside its icon; a cell whose text the
// window cuts short shows it whole as a tooltip, and one that shows it whole has none.
void ReportWindowTest::hintRowAndTooltips() {
  ImportPage(u"lf.htm"_s, LfPage);
  QVERIFY(OpenReport());
  Window().resize(Window().width() / 2, Window().height());
  QApplication::processEvents();
  const QModelIndex file = NewestFile();
  const QModelIndex hint = Model().index(0, 0, file);
  QVERIFY(hint.data().toString().startsWith(u"its lines end with LF alone"_s));
  QVERIFY(Tree().isFirstColumnSpanned(hint.row(), file));
  QVERIFY(!hint.data(Qt::DecorationRole).value<QIcon>().isNull());
  QVERIFY(Tree().visualRect(hint).width() <
          Tree().fontMetrics().horizontalAdvance(hint.data().toString()));
  const QString whole = hint.data().toString().toHtmlEscaped();
  QVERIFY2(TooltipAt(Tree(), hint).contains(whole), qPrintable(TooltipAt(Tree(), hint)));
  QVERIFY(TooltipAt(Tree(), Model().index(0, 0)).isEmpty());  // "Import at ... — 1 file"

  const QModelIndex unread = GroupOf(Model(), file, u"1 unread"_s);
  Tree().expand(unread);
  const QModelIndex address = Model().index(0, app::ReportTreeModel::AddressColumn, unread);
  QVERIFY(TooltipAt(Tree(), address).isEmpty());
  Tree().header()->resizeSection(app::ReportTreeModel::AddressColumn, 20);
  Tree().header()->setSectionResizeMode(app::ReportTreeModel::AddressColumn, QHeaderView::Fixed);
  QVERIFY(TooltipAt(Tree(), address).contains(u"http://lf.example/"_s));
}

void ReportWindowTest::lineColumnFitsWidestNumber_data() {
  QTest::addColumn<int>("line");
  QTest::newRow("one digit") << 2;
  QTest::newRow("three digits") << 889;
  QTest::newRow("the last line an import reads") << 32767;
}

// The Line column shows the widest number whole; the address and text columns share the rest.
void ReportWindowTest::lineColumnFitsWidestNumber() {
  QFETCH(int, line);
  ImportPage(u"lines.htm"_s, AnchorOnLine(line));
  QVERIFY(OpenReport());
  const QModelIndex taken = GroupOf(Model(), NewestFile(), u"1 taken"_s);
  Tree().expand(taken);
  const QModelIndex cell = Model().index(0, app::ReportTreeModel::LineColumn, taken);
  QCOMPARE(cell.data().toInt(), line);
  const int margins =
      2 * (Tree().style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &Tree()) + 1);
  QVERIFY(Tree().visualRect(cell).width() - margins >=
          Tree().fontMetrics().horizontalAdvance(QString::number(line)));

  const QHeaderView& header = *Tree().header();
  const int address = header.sectionSize(app::ReportTreeModel::AddressColumn);
  const int text = header.sectionSize(app::ReportTreeModel::TextColumn);
  QCOMPARE(header.sectionSize(app::ReportTreeModel::LineColumn) + address + text,
           Tree().viewport()->width());
  QVERIFY(qAbs(address - text) <= 1);
}

// The details sit in a splitter below the tree; a text they have room for leaves the tree as it
// is.
void ReportWindowTest::detailsKeepTheirHeight() {
  ImportPage(u"lf.htm"_s, LfPage);
  QVERIFY(OpenReport());
  QCOMPARE(Window().reportSplitter->widget(0), &Tree());
  QCOMPARE(Window().reportSplitter->widget(1), Window().detailsPane);
  QVERIFY(Window().detailsPane->isAncestorOf(Window().reportDetails));
  const QModelIndex file = NewestFile();
  const int treeHeight = Tree().height();
  Tree().setCurrentIndex(Model().index(0, 0));  // one line of details
  QApplication::processEvents();
  QCOMPARE(Tree().height(), treeHeight);
  Tree().setCurrentIndex(Model().index(0, 0, file));  // the file's details and its hint
  QApplication::processEvents();
  QCOMPARE(Tree().height(), treeHeight);
}

// What the user had selected and scrolled to stays in sight when a later import comes in above.
void ReportWindowTest::nextImportKeepsSelectionAndScroll() {
  ImportPage(u"EVERY.HTM"_s, EveryReason);
  QVERIFY(OpenReport());
  Window().resize(Window().width(), Window().height() / 2);
  const QModelIndex file = NewestFile();
  for (int g = 0; g < Model().rowCount(file); ++g) Tree().expand(Model().index(g, 0, file));
  QApplication::processEvents();
  const QModelIndex last = Model().index(Model().rowCount(file) - 1, 0, file);
  const QPersistentModelIndex picked = Model().index(0, 0, last);
  Tree().setCurrentIndex(picked);
  Tree().scrollTo(picked, QAbstractItemView::PositionAtTop);
  QApplication::processEvents();
  QVERIFY(Tree().verticalScrollBar()->value() > 0);
  const QPersistentModelIndex top = Tree().indexAt(QPoint(1, 1));

  ImportPage(u"next.htm"_s);
  QApplication::processEvents();
  QCOMPARE(Model().rowCount(), 2);
  QCOMPARE(Tree().currentIndex(), QModelIndex(picked));
  QCOMPARE(Tree().selectionModel()->selectedRows(), QModelIndexList{picked});
  QCOMPARE(Tree().indexAt(QPoint(1, 1)), QModelIndex(top));
}

// At the top of the view a new import shows there, opened onto its files.
void ReportWindowTest::nextImportShowsAtTop() {
  ImportPage(u"first.htm"_s);
  QVERIFY(OpenReport());
  const QPersistentModelIndex first = NewestFile();
  ImportPage(u"second.htm"_s, apptest::LinksPage({{"Two", "http://two.example/"}}));
  QApplication::processEvents();
  QCOMPARE(Tree().indexAt(QPoint(1, 1)), Model().index(0, 0));
  QCOMPARE(NewestFile().data().toString(), FileLine(u"second.htm"_s, u"1 anchor: 1 taken"_s));
  QVERIFY(Tree().isExpanded(NewestFile()));
  QCOMPARE(Tree().currentIndex(), QModelIndex(first));
}

void ReportWindowTest::copyGivesReportLines_data() {
  QTest::addColumn<QStringList>("picks");  // group prefix ("" for the file), then "" or a row
  QTest::addColumn<QString>("lines");      // with FILE for the file's path
  QTest::newRow("anchors of two reasons, in line order")
      << QStringList{u"2 taken"_s, u"1"_s, u"1 scheme"_s, u"0"_s, u"2 taken"_s, u"0"_s}
      << u"FILE\t2\ttaken\thttp://www.example.com/\nFILE\t3\tscheme\thttps://secure.example/\n"
         u"FILE\t7\ttaken\thttp://koeln.example/\n"_s;
  QTest::newRow("a reason and one of its anchors")
      << QStringList{u"2 taken"_s, u""_s, u"2 taken"_s, u"0"_s}
      << u"FILE\t2\ttaken\thttp://www.example.com/\nFILE\t7\ttaken\thttp://koeln.example/\n"_s;
  QTest::newRow("the whole file, and a row of it")
      << QStringList{u"1 short"_s, u"0"_s, u""_s, u""_s}
      << u"FILE\t#\t"_s + PageSummary +
             u"\nFILE\t2\ttaken\thttp://www.example.com/\nFILE\t3\tscheme\thttps://secure.example/"
             u"\n"
             u"FILE\t4\tspelling\thttp://quoted.example/\nFILE\t5\tshort\thttp://a/\n"
             u"FILE\t6\tduplicate\thttp://www.example.com/\nFILE\t7\ttaken\thttp://koeln.example/\n"_s;
}

void ReportWindowTest::copyGivesReportLines() {
  QFETCH(QStringList, picks);
  QFETCH(QString, lines);
  const QString path = ImportPage(u"links.htm"_s);
  QVERIFY(OpenReport());
  const QModelIndex file = NewestFile();
  QItemSelection selection;
  for (int i = 0; i < picks.size(); i += 2) {
    QModelIndex pick = picks[i].isEmpty() ? file : GroupOf(Model(), file, picks[i]);
    QVERIFY(pick.isValid());
    if (!picks[i + 1].isEmpty()) pick = Model().index(picks[i + 1].toInt(), 0, pick);
    Tree().expand(pick.parent());
    selection.select(pick, pick);
  }
  Tree().selectionModel()->select(selection,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Tree().setFocus();
  QTest::keyClick(&Tree(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QString(lines).replace(u"FILE"_s, path));
}

// A whole command copied is what linkfang-collect --report prints for its files, line for line
// and in the same order, the final count aside.
void ReportWindowTest::copyEqualsCommandLine() {
  const QString every = apptest::WriteFile(*m_dir, u"EVERY.HTM"_s, EveryReason);
  const QString lf = apptest::WriteFile(*m_dir, u"LF.HTM"_s, LfPage);
  QVERIFY(apptest::Drop(*m_form, {QUrl::fromLocalFile(every), QUrl::fromLocalFile(lf)}));
  QVERIFY(OpenReport());
  Tree().selectionModel()->select(Model().index(0, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QTest::keyClick(&Tree(), Qt::Key_C, Qt::ControlModifier);
  const QStringList copied = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
  const QStringList printed = PrintedReport({every, lf});
  for (const QString& reason : {u"unread"_s, u"scheme"_s, u"spelling"_s, u"second"_s, u"short"_s,
                                u"duplicate"_s, u"replaced"_s, u"taken"_s, u"taken-hidden"_s})
    QVERIFY2(!printed.filter(u"\t"_s + reason + u"\t"_s).isEmpty(), qPrintable(reason));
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

  QVERIFY(OpenReport());
  QCOMPARE(Model().rowCount(Model().index(0, 0)), 2);
  QCOMPARE(NewestFile(0).data().toString(),
           FileLine(u"notes.txt"_s, u"not imported: the path holds no upper-case HTM"_s));
  QCOMPARE(NewestFile(1).data().toString(), FileLine(u"MISSING.HTM"_s, u"Datei nicht gefunden"_s));
  QCOMPARE(Model().rowCount(NewestFile(1)), 0);
  // Each fact once in the details: a file not read has its outcome for a summary.
  for (int file = 0; file < 2; ++file) {
    Tree().setCurrentIndex(NewestFile(file));
    const QStringList lines = Window().reportDetails->toPlainText().split(u'\n');
    QCOMPARE(QSet<QString>(lines.begin(), lines.end()).size(), lines.size());
  }
  QCOMPARE(Window().reportDetails->toPlainText().count(u"Datei nicht gefunden"_s), 1);
  Tree().setCurrentIndex(NewestFile(0));
  QCOMPARE(Window().reportDetails->toPlainText().count(u"not imported"_s), 1);
}

// File > "Import report ..." and Ctrl+R bring the window back from its icon.
void ReportWindowTest::bringsBackFromMinimized() {
  ImportPage(u"links.htm"_s);
  app::ReportWindow* report = OpenReport();
  QVERIFY(report);
  report->showMinimized();
  QTRY_VERIFY(report->isMinimized());
  m_form->activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), m_form.get());
  QTest::keyClick(m_form.get(), Qt::Key_R, Qt::ControlModifier);
  QVERIFY(!report->isMinimized());
  QVERIFY(report->isVisible());
  QVERIFY(QTest::qWaitForWindowActive(report));
}

void ReportWindowTest::keysClose_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
  QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

void ReportWindowTest::keysClose() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  ImportPage(u"links.htm"_s);
  app::ReportWindow* report = OpenReport();
  QVERIFY(report);
  for (QWidget* focused :
       {static_cast<QWidget*>(&Tree()), static_cast<QWidget*>(report->reportDetails)}) {
    QVERIFY(OpenReport());
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(!report->isVisible(), qPrintable(focused->objectName()));
  }
  QVERIFY(m_form->isVisible());
}

// A file whose old import took nothing offers "Import as HTML" on its node: in the details'
// button and in the node's context menu; the file read as HTML is a command of its own.
void ReportWindowTest::importAsHtmlWhereNothingWasTaken() {
  ImportPage(u"taken.htm"_s, "<a href=\"http://plain.example\">Plain</a>\r\n");
  ImportPage(u"secure.htm"_s,
             "<a href=\"https://one.example/\">One</a>\n"
             "<a href=\"https://two.example/\">Two</a>\n");
  QVERIFY(OpenReport());
  app::ReportWindow& report = Window();
  QTRY_VERIFY(!NewestFile().data(app::ReportTreeModel::VerdictRole).isNull());
  ClickNode(Model().index(0, 0, Model().index(1, 0)));  // the file that gave one
  QVERIFY(!report.importAsHtmlButton->isVisible());
  QVERIFY(!report.importAsHtml->isVisible());
  ClickNode(Model().index(0, 0, NewestFile()));  // its reason, under it
  QTRY_VERIFY(report.importAsHtmlButton->isVisible());
  ClickNode(NewestFile());
  QVERIFY(report.importAsHtmlButton->isVisible());
  QVERIFY(report.importAsHtml->isVisible());
  QVERIFY(Tree().actions().contains(report.importAsHtml));
  QCOMPARE(Tree().contextMenuPolicy(), Qt::ActionsContextMenu);

  QTest::mouseClick(report.importAsHtmlButton, Qt::LeftButton);
  QTRY_COMPARE(m_form->LinkList().EntryCount(), 3);
  QCOMPARE(m_form->Imports().CommandCount(), 3u);
  QVERIFY(m_form->Imports().Command(0).File(0).Record().ReadAsHtml());
  QTRY_COMPARE(Model().rowCount(), 3);
  QVERIFY(m_seams->boxes.empty());
  // The old node says the file was read as HTML since, and offers it no more.
  const QModelIndex old = Model().index(0, 0, Model().index(1, 0));
  QCOMPARE(old.data(app::ReportTreeModel::VerdictRole).toInt(), int(app::Verdict::ReadAsHtml));
  QVERIFY(old.data(app::ReportTreeModel::HtmlImportRole).isNull());
  ClickNode(old);
  QVERIFY(!report.importAsHtmlButton->isVisible());
  QVERIFY(report.reportDetails->toPlainText().contains(u"Read as HTML since"_s));
}

// The button acts on the node clicked last, and on no node once that is deselected.
void ReportWindowTest::importAsHtmlActsOnTheClickedFile() {
  const QString first = ImportPage(u"first.htm"_s, HttpsOnly);
  const QString second = ImportPage(u"second.html"_s, HttpsOnly);
  QVERIFY(OpenReport());
  app::ReportWindow& report = Window();
  QTRY_VERIFY(!NewestFile().data(app::ReportTreeModel::VerdictRole).isNull());
  const QModelIndex firstFile = Model().index(0, 0, Model().index(1, 0));
  ClickNode(NewestFile());
  ClickNode(firstFile);
  QVERIFY(report.reportDetails->toPlainText().startsWith(first));
  QVERIFY(report.importAsHtmlButton->isVisible());
  ClickNode(firstFile, Qt::ControlModifier);  // deselected, though still current
  QVERIFY(!report.importAsHtmlButton->isVisible());
  QVERIFY(!report.importAsHtml->isVisible());
  ClickNode(NewestFile());
  QVERIFY(report.reportDetails->toPlainText().startsWith(second));
  QTest::mouseClick(report.importAsHtmlButton, Qt::LeftButton);
  QTRY_COMPARE(m_form->Imports().CommandCount(), 3u);
  QCOMPARE(m_form->Imports().Command(0).File(0).Record().Path(), app::FileNameBytes(second));
  QVERIFY(m_form->Imports().Command(0).File(0).Record().ReadAsHtml());
}

// Undo takes an import back: its nodes say so, and Redo makes them true again.
void ReportWindowTest::undoneImportSaysSo() {
  ImportPage(u"links.htm"_s);
  QVERIFY(OpenReport());
  const QModelIndex file = NewestFile();
  const QString command = Model().index(0, 0).data().toString();
  const QString taken = GroupOf(Model(), file, u"2 taken"_s).data().toString();
  QCOMPARE(taken, u"2 taken: the list gained it"_s);
  const int verdict = file.data(app::ReportTreeModel::VerdictRole).toInt();
  m_form->undo1->trigger();
  QCOMPARE(m_form->LinkList().EntryCount(), 0);
  QCOMPARE(Model().index(0, 0).data().toString(), command + u" \u2014 undone"_s);
  QCOMPARE(file.data(app::ReportTreeModel::VerdictRole).toInt(), int(app::Verdict::Undone));
  QCOMPARE(GroupOf(Model(), file, u"2 taken"_s).data().toString(),
           u"2 taken: the list gained it, then Undo took it back"_s);
  ClickNode(file);
  QVERIFY(Window().reportDetails->toPlainText().contains(u"Undo took this import back"_s));
  ClickNode(GroupOf(Model(), file, u"2 taken"_s));
  QVERIFY(
      Window().reportDetails->toPlainText().endsWith(u"gained this entry. Undo took it back."_s));
  m_form->redo1->trigger();
  QCOMPARE(m_form->LinkList().EntryCount(), 2);
  QCOMPARE(Model().index(0, 0).data().toString(), command);
  QCOMPARE(file.data(app::ReportTreeModel::VerdictRole).toInt(), verdict);
  QCOMPARE(GroupOf(Model(), file, u"2 taken"_s).data().toString(), taken);
}

// Each step knows its own import: a Kill between two imports, undone and redone around them,
// and a new command after an Undo, which leaves the import it can no longer redo undone.
void ReportWindowTest::undoneFollowsEachStep() {
  ImportPage(u"A.HTM"_s, "<A HREF=\"http://a.example/\">A</A>\r\n");
  ImportPage(u"B.HTM"_s, "<A HREF=\"http://b.example/\">B</A>\r\n");
  QVERIFY(OpenReport());
  const auto undoneOf = [this](int command) {
    return Model()
               .index(0, 0, Model().index(command, 0))
               .data(app::ReportTreeModel::VerdictRole)
               .toInt() == int(app::Verdict::Undone);
  };
  m_form->ListBox1->selectAll();
  m_form->Button4->click();  // Kill: a step of no import
  QCOMPARE(m_form->LinkList().EntryCount(), 0);
  m_form->undo1->trigger();  // the Kill
  QVERIFY(!undoneOf(0) && !undoneOf(1));
  m_form->undo1->trigger();  // B
  QVERIFY(undoneOf(0) && !undoneOf(1));
  m_form->undo1->trigger();  // A
  QVERIFY(undoneOf(0) && undoneOf(1));
  m_form->redo1->trigger();  // A again
  QVERIFY(undoneOf(0) && !undoneOf(1));
  ImportPage(u"C.HTM"_s, "<A HREF=\"http://c.example/\">C</A>\r\n");
  QVERIFY(!m_form->redo1->isEnabled());
  QVERIFY(!undoneOf(0) && undoneOf(1) && !undoneOf(2));  // C, B, A
  m_form->undo1->trigger();                              // C
  QVERIFY(undoneOf(0) && undoneOf(1) && !undoneOf(2));
}

// A cut href, the lines of a page read as HTML and a full list; of a long address, which the list,
// opening and both saves keep whole, nothing.
void ReportWindowTest::detailsSayWhatTheRowsCannot() {
  report::ReportRow row;
  row.line = 4;
  row.reason = report::Reason::Taken;
  row.href = "https://long.example/" + std::string(2027, 'p');
  row.hrefCut = 3000;
  const QString details = app::AnchorDetails(row);
  QVERIFY2(details.contains(u"(3000 more bytes)"_s), qPrintable(details));
  QVERIFY2(!details.contains(u"100 bytes"_s), qPrintable(details));
  report::FileReport file;
  file.status = report::FileStatus::Unchanged;
  file.readAsHtml = true;
  file.lineCount = 12;
  QVERIFY(app::FileDetails(file).contains(u"read as HTML, lines (at LF, CR LF or CR): 12"_s));
  // A full list's meaning quotes the failure in the words its error box shows.
  const QString full = app::ReasonMeaning(report::Reason::Full);
  QVERIFY2(
      full.contains(u"ends with \u201cKann Zeile nicht einf\u00FCgen\u201d and takes nothing"_s),
      qPrintable(full));
}

void ReportWindowTest::iconsReadOnSelectedRow_data() {
  QTest::addColumn<std::string>("bytes");
  QTest::addColumn<int>("verdict");
  QTest::newRow("nothing taken") << HttpsOnly << int(app::Verdict::NothingTaken);
  QTest::newRow("some not taken") << Page << int(app::Verdict::SomeNotTaken);
  QTest::newRow("all taken") << AnchorOnLine(1) << int(app::Verdict::AllTaken);
}

// A file's icon on its selected row: a tenth of its square at least stands out from the
// selection's colour by the 3:1 that graphics need to be told apart.
void ReportWindowTest::iconsReadOnSelectedRow() {
  QFETCH(std::string, bytes);
  QFETCH(int, verdict);
  ImportPage(u"file.htm"_s, bytes);
  QVERIFY(OpenReport());
  const QModelIndex file = NewestFile();
  QTRY_COMPARE(file.data(app::ReportTreeModel::VerdictRole).toInt(), verdict);
  Tree().setFocus();
  Tree().selectionModel()->setCurrentIndex(
      file, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QApplication::processEvents();
  const QImage shot = Tree().viewport()->grab().toImage();
  const QColor selection = Tree().palette().color(QPalette::Active, QPalette::Highlight);
  const QRect row = Tree().visualRect(file);
  const qreal ratio = shot.devicePixelRatio();
  // The icon stands at the row's left, inside a square of the row's height.
  const QRect square(QPoint(row.left(), row.top()) * ratio,
                     QSize(row.height(), row.height()) * ratio);
  int selected = 0, standingOut = 0;
  for (int y = square.top(); y <= square.bottom(); ++y) {
    for (int x = square.left(); x <= square.right(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      selected += Contrast(pixel, selection) < 1.05;  // Fusion shades it slightly
      standingOut += Contrast(pixel, selection) >= 3.0;
    }
  }
  QVERIFY2(selected > 0, "the row is not drawn selected");
  const int area = square.width() * square.height();
  QVERIFY2(standingOut >= area / 10,
           qPrintable(u"%1 of the icon's %2 pixels stand out"_s.arg(standingOut).arg(area)));
}

QTEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
