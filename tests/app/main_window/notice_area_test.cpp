// The notice in the main window's free space below Kill: after an import that took none of a
// page's anchors it says so, with "Show report"; it takes no focus, blocks no key, changes
// neither the caption nor the window, and goes with the next command or its time.
#include "app/main_window/notice_area.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <chrono>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/report_window/report_tree_model.h"
#include "app/report_window/report_window.h"
#include "app/widgets/file_dialogs.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace std::string_literals;

namespace {

const std::string HttpsOnly =
    "<A HREF=\"https://one.example/\">One</A>\r\n<A HREF=\"https://two.example/\">Two</A>\r\n";
const std::string Taken = "<A HREF=\"http://www.example.com/\">Example</A>\r\n";
// UTF-16 pages, in whose bytes the old import finds no anchor: one whose link reading it as
// HTML would take, and one of no anchor at all.
const std::string Utf16Link =
    "\xFF\xFE<\0a\0 \0h\0r\0e\0f\0=\0h\0t\0t\0p\0:\0/\0/\0u\0.\0e\0x\0a\0m\0p\0l\0e\0>\0"
    "U\0<\0/\0a\0>\0"s;
const std::string Utf16Bare = "\xFE\xFF\0<\0h\0t\0m\0l\0>\0x\0<\0/\0h\0t\0m\0l\0>"s;
const std::string TwoTaken =
    "<A HREF=\"http://one.example/\">One</A>\r\n"
    "<A HREF=\"http://two.example/\">Two</A>\r\n";
// Neither import takes a mail link, a fragment or a relative address without a base.
const std::string NoWebLinks =
    "<a href=\"mailto:a@b.example\">Mail</a>\r\n<a href=\"#top\">Top</a>\r\n"
    "<a href=\"page.html\">Page</a>\r\n";

}  // namespace

class NoticeTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void afterImport_data();
  void afterImport();
  void longNameCutInItsMiddle();
  void showReport();
  void goesWithNextCommand_data();
  void goesWithNextCommand();
  void goesWithItsTime();
  void shortStateStays();

 private:
  app::NoticeArea& Notice() { return *m_form->findChild<app::NoticeArea*>(); }
  void ImportPage(const QString& name, const std::string& bytes) {
    m_seams->AnswerDialog(apptest::WriteFile(*m_dir, name, bytes));
    m_form->importieren1->trigger();
    QVERIFY(apptest::WaitForReports(*m_form));
  }
};

void NoticeTest::afterImport_data() {
  QTest::addColumn<QStringList>("names");     // dropped together when more than one
  QTest::addColumn<QStringList>("contents");  // "https", "taken", "two", "mail", "utf16",
                                              // "utf16 bare", "none", "missing"
  QTest::addColumn<QString>("shown");         // empty: no notice
  QTest::newRow("nothing taken, HTML would take")
      << QStringList{u"secure.htm"_s} << QStringList{u"https"_s}
      << u"No links taken from secure.htm (2 anchors)."_s;
  QTest::newRow("the same link again")
      << QStringList{u"FIRST.HTM"_s, u"AGAIN.HTM"_s} << QStringList{u"taken"_s, u"taken"_s}
      << u"The link of AGAIN.HTM was already in the list."_s;
  QTest::newRow("all duplicates") << QStringList{u"LINKS.HTM"_s, u"AGAIN.HTM"_s}
                                  << QStringList{u"two"_s, u"two"_s}
                                  << u"All 2 links of AGAIN.HTM were already in the list."_s;
  QTest::newRow("nothing taken, HTML would not")
      << QStringList{u"mail.htm"_s} << QStringList{u"mail"_s} << QString();
  QTest::newRow("a UTF-16 page, HTML would take")
      << QStringList{u"wide.htm"_s} << QStringList{u"utf16"_s}
      << u"No links taken from wide.htm (1 anchor)."_s;
  QTest::newRow("a UTF-16 page of no anchor")
      << QStringList{u"bare.htm"_s} << QStringList{u"utf16 bare"_s} << QString();
  QTest::newRow("a skipped drop")
      << QStringList{u"FIRST.HTM"_s, u"second.html"_s} << QStringList{u"taken"_s, u"two"_s}
      << u"second.html not imported: its name has no upper-case HTM (File > Drop as HTML takes "
         u"any name)."_s;
  QTest::newRow("two skipped")
      << QStringList{u"a.html"_s, u"b.html"_s} << QStringList{u"two"_s, u"two"_s}
      << u"2 files not imported: their names have no upper-case HTM (File > Drop as HTML takes "
         u"any name)."_s;
  QTest::newRow("nothing taken before a skip")
      << QStringList{u"A.HTM"_s, u"b.html"_s} << QStringList{u"https"_s, u"two"_s}
      << u"No links taken from A.HTM (2 anchors)."_s;
  QTest::newRow("two files of a drop")
      << QStringList{u"A.HTM"_s, u"B.HTM"_s} << QStringList{u"https"_s, u"https"_s}
      << u"No links taken from 2 files (4 anchors)."_s;
  QTest::newRow("links taken") << QStringList{u"links.htm"_s} << QStringList{u"taken"_s}
                               << QString();
  QTest::newRow("no anchors at all")
      << QStringList{u"empty.htm"_s} << QStringList{u"none"_s} << QString();
  QTest::newRow("the import failed: the error box says it")
      << QStringList{u"MISSING.HTM"_s} << QStringList{u"missing"_s} << QString();
}

void NoticeTest::afterImport() {
  QFETCH(QStringList, names);
  QFETCH(QStringList, contents);
  QFETCH(QString, shown);
  QList<QUrl> files;
  for (int i = 0; i < names.size(); ++i) {
    const std::string bytes = contents[i] == u"https"_s        ? HttpsOnly
                              : contents[i] == u"taken"_s      ? Taken
                              : contents[i] == u"two"_s        ? TwoTaken
                              : contents[i] == u"mail"_s       ? NoWebLinks
                              : contents[i] == u"utf16"_s      ? Utf16Link
                              : contents[i] == u"utf16 bare"_s ? Utf16Bare
                                                               : "<html></html>\r\n";
    files << QUrl::fromLocalFile(contents[i] == u"missing"_s
                                     ? m_dir->filePath(names[i])
                                     : apptest::WriteFile(*m_dir, names[i], bytes));
  }
  const QSize windowSize = m_form->size();
  QWidget* focused = QApplication::focusWidget();
  if (files.size() == 1) {
    m_seams->AnswerDialog(files.front().toLocalFile());
    m_form->importieren1->trigger();
    QVERIFY(apptest::WaitForReports(*m_form));
  } else {
    QVERIFY(apptest::Drop(*m_form, files));
  }
  QCOMPARE(Notice().Text(), shown);
  QCOMPARE(Notice().isVisible(), !shown.isEmpty());
  QCOMPARE(Notice().noticeButton->isVisible(), !shown.isEmpty());
  if (!shown.isEmpty()) QCOMPARE(Notice().noticeButton->text(), u"Show report"_s);
  // Whole in the area, if need be in a smaller font.
  const QLabel& label = *Notice().noticeText;
  QTRY_VERIFY2(label.fontMetrics()
                       .boundingRect(label.contentsRect(), Qt::TextWordWrap, label.text())
                       .height() <= label.contentsRect().height(),
               qPrintable(label.text()));
  // The caption is the import's as ever (a drop that skips every file leaves it as it was);
  // the window keeps its size, the focus its control.
  if (contents.back() != u"missing"_s && names.join(u' ').contains(u"HTM"_s))
    QCOMPARE(m_form->windowTitle(),
             u"Linkfang: %1 URLs collected"_s.arg(m_form->LinkList().EntryCount()));
  QCOMPARE(m_form->size(), windowSize);
  QCOMPARE(QApplication::focusWidget(), focused);
  QCOMPARE(Notice().noticeButton->focusPolicy(), Qt::NoFocus);
  QVERIFY(!Notice().geometry().intersects(m_form->ListBox1->geometry()));
  for (QWidget* button :
       {static_cast<QWidget*>(m_form->Button4), static_cast<QWidget*>(m_form->Button3)})
    QVERIFY(!Notice().geometry().intersects(button->geometry()));
}

// A name too long for a line of the area keeps its start and its end, so that the notice still
// says which file and how many anchors.
void NoticeTest::longNameCutInItsMiddle() {
  const QString name = u"start-"_s + QString(180, u'x') + u"-end.htm"_s;
  ImportPage(name, HttpsOnly);
  const QString text = Notice().Text();
  const QString before = u"No links taken from "_s, after = u" (2 anchors)."_s;
  QVERIFY2(text.startsWith(before + u"st"_s) && text.endsWith(u".htm"_s + after), qPrintable(text));
  const QString shownName = text.mid(before.size(), text.size() - before.size() - after.size());
  QVERIFY2(shownName.contains(u'\u2026'), qPrintable(shownName));
  QVERIFY(Notice().noticeText->fontMetrics().horizontalAdvance(shownName) <=
          Notice().contentsRect().width());
}

// The report opens on the file the notice names, whatever was current there before, with its
// details and its button; the button reads that file.
void NoticeTest::showReport() {
  ImportPage(u"first.htm"_s, HttpsOnly);
  QTest::mouseClick(Notice().noticeButton, Qt::LeftButton);
  auto* report = m_form->findChild<app::ReportWindow*>();
  QVERIFY(report);
  QVERIFY(report->isVisible());
  QVERIFY(!Notice().isVisible());
  for (int i = 0; i < 30; ++i) ImportPage(u"FILLER%1.HTM"_s.arg(i), Taken);  // well below
  const QString second = apptest::WriteFile(*m_dir, u"second.html"_s, HttpsOnly);
  m_seams->AnswerDialog(second);
  m_form->importieren1->trigger();
  QVERIFY(apptest::WaitForReports(*m_form));
  QCOMPARE(Notice().Text(), u"No links taken from second.html (2 anchors)."_s);
  QTest::mouseClick(Notice().noticeButton, Qt::LeftButton);
  QVERIFY(apptest::WaitForReports(*m_form));
  QTreeView& tree = *report->reportTree;
  const QModelIndex current = tree.currentIndex();
  QCOMPARE(current.data(app::ReportTreeModel::DetailsRole).toString().section(u'\n', 0, 0), second);
  QVERIFY(tree.selectionModel()->isSelected(current));
  QCOMPARE(tree.selectionModel()->selectedRows().size(), 1);
  QVERIFY(tree.viewport()->rect().contains(tree.visualRect(current)));
  QVERIFY(report->reportDetails->toPlainText().startsWith(second));
  QVERIFY(report->importAsHtmlButton->isVisible());
  QTest::mouseClick(report->importAsHtmlButton, Qt::LeftButton);
  QTRY_VERIFY(m_form->Imports().Command(0).File(0).Record().ReadAsHtml());
  QCOMPARE(m_form->Imports().Command(0).File(0).Record().Path(), app::FileNameBytes(second));
}

void NoticeTest::goesWithNextCommand_data() {
  QTest::addColumn<QString>("command");
  QTest::newRow("an import that takes links") << u"import"_s;
  QTest::newRow("Kill") << u"kill"_s;
  QTest::newRow("the key d") << u"d"_s;
  QTest::newRow("Save, cancelled") << u"save"_s;
  QTest::newRow("Ctrl+R") << u"report"_s;
  QTest::newRow("Undo") << u"undo"_s;
}

void NoticeTest::goesWithNextCommand() {
  QFETCH(QString, command);
  if (command == u"undo"_s) ImportPage(u"first.htm"_s, Taken);  // a step to take back
  ImportPage(u"secure.htm"_s, HttpsOnly);
  QVERIFY(Notice().isVisible());
  // The keys go on to the list as before: the notice is nothing to answer first.
  m_form->ListBox1->setFocus();
  if (command == u"import"_s) {
    ImportPage(u"links.htm"_s, Taken);
  } else if (command == u"kill"_s) {
    QTest::mouseClick(m_form->Button4, Qt::LeftButton);
  } else if (command == u"d"_s) {
    QTest::keyClick(m_form->ListBox1, Qt::Key_D);
  } else if (command == u"undo"_s) {
    QVERIFY(m_form->undo1->isEnabled());
    m_form->undo1->trigger();
  } else if (command == u"save"_s) {
    m_seams->AnswerDialog(std::nullopt);
    m_form->Sichernunter1->trigger();
  } else {
    QTRY_COMPARE(QApplication::activeWindow(), m_form.get());
    QTest::keyClick(m_form->ListBox1, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(m_form->findChild<app::ReportWindow*>());
  }
  QVERIFY(!Notice().isVisible());
  QVERIFY(Notice().Text().isEmpty());
}

void NoticeTest::goesWithItsTime() {
  Notice().Post(u"soon gone"_s, m_form->showReport1, 50ms);
  QVERIFY(Notice().isVisible());
  QTRY_VERIFY(!Notice().isVisible());
}

// A line of state, such as a count of selected entries, stays until it is replaced.
void NoticeTest::shortStateStays() {
  Notice().Post(u"3 selected"_s);
  QVERIFY(!Notice().noticeButton->isVisible());
  QTest::qWait(100);
  QCOMPARE(Notice().Text(), u"3 selected"_s);
  Notice().Post(u"2 selected"_s);
  QCOMPARE(Notice().Text(), u"2 selected"_s);
}

QTEST_MAIN(NoticeTest)
#include "notice_area_test.moc"
