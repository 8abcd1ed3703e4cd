// Files coming in: the open dialog, drops, and the caption while a file is scanned.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <memory>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/window_caption.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// The dialog tests compare this with the dialog's filter text as a whole, so adding, removing or
// reordering a pattern in the program must be matched here.
const QString HtmlFilter = u"HTML (*.htm *.html *.phtml *.shtml *.sht *.pht)"_s;
const QString AccessDenied = u"Dateizugriff verweigert."_s;

}  // namespace

// Runs real import commands on the fixture's form and checks what lands in the list, the caption
// and the recorded message boxes. A test writes its pages into the temporary folder, sets the
// answer for the file dialog, and only then clicks or drops, because the dialog is answered from
// what was set beforehand. Qt Test calls a slot ending in _data first and then runs the slot of
// the same name once for each row. The counts and titles expected below hold only if a test starts
// with an empty list and the plain "Linkfang" title.
class ImportTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void dialog_data();
  void dialog();
  void htmlFilterIgnoresCase();
  void dialogImportsChosenFile_data();
  void dialogImportsChosenFile();
  void drops_data();
  void drops();
  void captionsWhileImporting();
  void importKeepsSelectionAndView();
  void importAsHtmlThroughTheMenu();
  void dropAsHtml_data();
  void dropAsHtml();
  void htmlTitlesShowAsABrowserShowsThem();

 private:
  // Writes the bytes just as given, for pages whose quotes, line ends or encoding matter, and
  // returns the path.
  QString HtmlPage(const QString& name, const std::string& bytes) {
    return apptest::WriteFile(*m_dir, name, bytes);
  }
  QStringList ShownEntries() const {
    QStringList shown;
    const QAbstractItemModel* model = m_form->ListBox1->model();
    for (int row = 0; row < model->rowCount(); ++row)
      shown << model->index(row, 0).data().toString();
    return shown;
  }
};

void ImportTest::dialog_data() { apptest::AddCommandRows(u"Button1"_s, u"importieren1"_s); }

// Two Imports in a row: each dialog starts afresh, whatever the previous one was left at.
void ImportTest::dialog() {
  QFETCH(QString, control);
  // A failed QCOMPARE leaves only this lambda, not the test; the failure is still recorded.
  const auto check = [this](QFileDialog& d) {
    QCOMPARE(d.parent(), m_form.get());
    QCOMPARE(d.acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(d.fileMode(), QFileDialog::AnyFile);
    QCOMPARE(d.nameFilters(), (QStringList{HtmlFilter, u"All Files (*)"_s}));
    QCOMPARE(d.selectedNameFilter(), HtmlFilter);
    // The edit is found by the object name it has in Qt's own widget dialog, so the test depends
    // on that dialog being used and not a native one.
    QCOMPARE(d.findChild<QLineEdit*>(u"fileNameEdit"_s)->text(), QString());
    // Both changes come after the checks and leave the dialog altered. If either survived into the
    // second round, the filter or the file name check above would fail there.
    d.selectNameFilter(u"All Files (*)"_s);
    d.findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(u"typed.htm"_s);
  };
  int shown = 0;
  for (int i = 0; i < 2; ++i) {
    // No path is given, so nothing is chosen, and the list and the title must end up as they
    // began.
    m_seams->AnswerDialog(std::nullopt, [&](QFileDialog& d) {
      ++shown;
      check(d);
    });
    apptest::RunControl(*m_form, control);
  }
  // Without this count the test would pass even if the callback, and with it every check on the
  // dialog, had never run.
  QCOMPARE(shown, 2);
  QCOMPARE(m_form->LinkList().EntryCount(), 0);
  QCOMPARE(m_form->windowTitle(), u"Linkfang"_s);
  QVERIFY(m_seams->boxes.empty());
}

// The dialog lists HTML files whatever the case of their extension.
void ImportTest::htmlFilterIgnoresCase() {
  // Five files are written and e.txt is the one that the filter must hide, which leaves the four
  // rows awaited below.
  for (const QString& name : {u"a.htm"_s, u"B.HTM"_s, u"c.Html"_s, u"d.SHTML"_s, u"e.txt"_s})
    apptest::WriteFile(*m_dir, name, "");
  QStringList listed;
  m_seams->AnswerDialog(std::nullopt, [&](QFileDialog& d) {
    d.setDirectory(m_dir->path());
    auto* view = d.findChild<QTreeView*>(u"treeView"_s);
    QVERIFY(view);
    QAbstractItemModel* model = view->model();
    // Qt's file system model fills a folder in the background, so the rows are read only once all
    // four have arrived.
    QTRY_COMPARE(model->rowCount(view->rootIndex()), 4);
    for (int row = 0; row < 4; ++row)
      listed << model->index(row, 0, view->rootIndex()).data().toString();
  });
  QTest::mouseClick(m_form->Button1, Qt::LeftButton);
  // Makes the result independent of the order in the view. Ignoring case matters: a plain sort
  // would put B.HTM before a.htm.
  listed.sort(Qt::CaseInsensitive);
  QCOMPARE(listed, (QStringList{u"a.htm"_s, u"B.HTM"_s, u"c.Html"_s, u"d.SHTML"_s}));
}

void ImportTest::dialogImportsChosenFile_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("html file") << u"links.htm"_s;
  QTest::newRow("text file: only drops look at the name") << u"links.txt"_s;
  // The relative path alone is 120 + 1 + 120 + 4 = 245 characters, while each single name stays
  // short enough for common file systems.
  QTest::newRow("long path, taken whole")
      << QString(u"d"_s.repeated(120) + u"/"_s + u"n"_s.repeated(120) + u".htm"_s);
}

void ImportTest::dialogImportsChosenFile() {
  QFETCH(QString, name);
  const QString path =
      WriteLinksPage(name, {{"One", "http://one.example/"}, {"Two", "http://two.example/"}});
  m_seams->AnswerDialog(path);
  QTest::mouseClick(m_form->Button1, Qt::LeftButton);
  QVERIFY(m_seams->boxes.empty());
  QCOMPARE(m_form->LinkList().EntryCount(), 2);
  QCOMPARE(m_form->windowTitle(), u"Linkfang: 2 URLs collected"_s);
}

void ImportTest::drops_data() {
  // "gone:" a missing file, "web:" a URL that is no file, "dir:" a folder, anything else a
  // page holding one link titled after the file (TitledPage).
  QTest::addColumn<QStringList>("items");
  // Also the expected number of links, since each page holds one.
  QTest::addColumn<QStringList>("titles");  // in the order the files are read
  // An empty text means that no box may appear.
  QTest::addColumn<QString>("box");
  QTest::newRow("HTML and text file")
      << QStringList{u"LINKS.HTM"_s, u"README.TXT"_s} << QStringList{u"LINKS"_s} << QString();
  QTest::newRow("lower-case htm is skipped")
      << QStringList{u"links.htm"_s} << QStringList{} << QString();
  // The name rule looks at more than the file's own name: LIST.TXT has no HTM in it and comes in
  // because of its folder.
  QTest::newRow("HTM in a folder")
      << QStringList{u"HTMDOCS/LIST.TXT"_s} << QStringList{u"LIST"_s} << QString();
  QTest::newRow("in drop order") << QStringList{u"B.HTM"_s, u"A.HTM"_s, u"C.HTML"_s}
                                 << QStringList{u"B"_s, u"A"_s, u"C"_s} << QString();
  // A stays in the list although the drop fails after it, and C is never reached.
  QTest::newRow("missing file ends the drop")
      << QStringList{u"A.HTM"_s, u"gone:GONE.HTM"_s, u"C.HTM"_s} << QStringList{u"A"_s}
      << u"Datei nicht gefunden."_s;
  QTest::newRow("web address ignored")
      << QStringList{u"web:http://x.example/PAGE.HTM"_s, u"A.HTM"_s} << QStringList{u"A"_s}
      << QString();
  // W.HTM and Z.HTM would satisfy the name rule but are no local files. The folder "plain" is
  // local but has no HTM in its path, so it raises no error either.
  QTest::newRow("web addresses and a plain folder pass by")
      << QStringList{u"web:http://x.example/W.HTM"_s,
                     u"A.HTM"_s,
                     u"dir:plain"_s,
                     u"web:https://y.example/HTM/"_s,
                     u"web:ftp://z.example/Z.HTM"_s,
                     u"B.HTM"_s}
      << QStringList{u"A"_s, u"B"_s} << QString();
  // The folder's name satisfies the rule, so it is treated as a file to read, and that attempt
  // brings up the box.
  QTest::newRow("a folder holding HTM ends the drop")
      << QStringList{u"A.HTM"_s, u"dir:HTMDOCS"_s, u"B.HTM"_s} << QStringList{u"A"_s}
      << AccessDenied;
  QTest::newRow("the same with a trailing slash")
      << QStringList{u"A.HTM"_s, u"dir:HTMDOCS/"_s, u"B.HTM"_s} << QStringList{u"A"_s}
      << AccessDenied;
  // The failure comes on the first item, so the list stays empty and the title keeps its starting
  // text.
  QTest::newRow("a folder named like a page")
      << QStringList{u"dir:OLD.HTM"_s, u"A.HTM"_s} << QStringList{} << AccessDenied;
}

// The caption history shows which files were read, and in which order; the list ends up
// with their links in title order.
void ImportTest::drops() {
  QFETCH(QStringList, items);
  QFETCH(QStringList, titles);
  QFETCH(QString, box);
  QList<QUrl> urls;
  for (const QString& item : items) {
    if (item.startsWith(u"web:"_s)) {
      urls << QUrl(item.mid(4));
    } else if (item.startsWith(u"gone:"_s)) {
      // The path is only named and never created, which is what makes the file missing.
      urls << QUrl::fromLocalFile(m_dir->filePath(item.mid(5)));
    } else if (item.startsWith(u"dir:"_s)) {
      QDir(m_dir->path()).mkpath(item.mid(4));
      urls << QUrl::fromLocalFile(m_dir->filePath(item.mid(4)));
    } else {
      urls << TitledPage(item);
    }
  }
  const auto listTitles = [this] {
    QStringList all;
    for (const std::string& entry : apptest::Entries(*m_form))
      all << QString::fromStdString(entry).section(u' ', 0, 0);
    return all;
  };
  QStringList order;
  QList<bool> waitCursor;
  // Must be connected before the drop. At every caption the titles not seen before are appended,
  // so "order" follows the reading of the files although the list itself is sorted: B, A, C is
  // recorded as such while the list ends as A, B, C.
  connect(&m_form->StatusCaption(), &app::WindowCaption::CaptionSet, this, [&] {
    for (const QString& title : listTitles())
      if (!order.contains(title)) order << title;
    waitCursor << (QApplication::overrideCursor() &&
                   QApplication::overrideCursor()->shape() == Qt::WaitCursor);
  });
  QVERIFY(apptest::Drop(*m_form, urls));

  QCOMPARE(order, titles);
  QStringList sorted = titles;
  sorted.sort(Qt::CaseInsensitive);
  QCOMPARE(listTitles(), sorted);
  // Also holds for an empty record, so rows in which no file is read need no case of their own.
  QVERIFY(!waitCursor.contains(false));
  // The hourglass has to be gone after a failed drop as well as after a complete one.
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(m_seams->boxes.size(), box.isEmpty() ? 0u : 1u);
  if (!box.isEmpty()) QCOMPARE(m_seams->boxes.front().text, box);
  QCOMPARE(m_form->windowTitle(),
           titles.isEmpty() ? u"Linkfang"_s : u"Linkfang: %1 URLs collected"_s.arg(titles.size()));
}

// Every line's caption reaches the sink in order, the window ends on the count, and the title
// changes far less often than once a line.
void ImportTest::captionsWhileImporting() {
  std::vector<apptest::Link> links;
  for (int i = 0; i < 2000; ++i)
    links.push_back(
        {"Title " + std::to_string(i), "http://host" + std::to_string(i) + ".example/"});
  const QString path = WriteLinksPage(u"many.htm"_s, links);
  QSignalSpy captions(&m_form->StatusCaption(), &app::WindowCaption::CaptionSet);
  // Counts changes of the real window title, while the spy above counts every caption handed to
  // the sink; the two are expected to differ widely.
  int titleChanges = 0;
  connect(m_form.get(), &QWidget::windowTitleChanged, this, [&] { ++titleChanges; });
  m_seams->AnswerDialog(path);
  QTest::mouseClick(m_form->Button1, Qt::LeftButton);

  // The page has two lines besides its 2000 links. That makes 2002 line captions at indexes 0 to
  // 2001, and one more for the final count.
  const int lines = 2000 + 2;
  QCOMPARE(captions.count(), lines + 1);
  QCOMPARE(captions.at(0).at(0).toString(), u"1 von 2002 lines - 0"_s);
  QCOMPARE(captions.at(lines - 1).at(0).toString(), u"2002 von 2002 lines - 2000"_s);
  QCOMPARE(m_form->windowTitle(), u"Linkfang: 2000 URLs collected"_s);
  // The final count accounts for one change, so a second one shows that some progress reached the
  // title during the import.
  QVERIFY(titleChanges >= 2);
  QVERIFY(titleChanges < lines / 2);
}

// The list takes an import's entries all at once; what the user had selected, the current
// entry and the first one in sight stay with their entries.
void ImportTest::importKeepsSelectionAndView() {
  // The end is exclusive: this adds "entry 100" to "entry 199", so row n holds entry 100 + n.
  apptest::AddLinks(*m_form, apptest::NumberedLinks(100, 200));
  QListView* list = m_form->ListBox1;
  list->scrollTo(list->model()->index(50, 0), QAbstractItemView::PositionAtTop);
  QCOMPARE(list->indexAt(QPoint(0, 0)).row(), 50);
  apptest::SelectRows(list, {10, 60, 61});
  // NoUpdate moves the current entry to row 60 without touching the three selected rows.
  list->selectionModel()->setCurrentIndex(list->model()->index(60, 0),
                                          QItemSelectionModel::NoUpdate);

  // Four of the five titles sort before every "entry", and "entry 155 and more" goes in right
  // after row 55. Rows up to 55 therefore move down by 4 and later ones by 5.
  std::vector<apptest::Link> imported = {{"aaa zz", "http://z.example/"}};
  for (const char* title : {"a one", "a two", "a three", "entry 155 and more"})
    imported.push_back({title, std::string("http://") + title[2] + ".example/"});
  m_seams->AnswerDialog(WriteLinksPage(u"more.htm"_s, imported));
  QTest::mouseClick(m_form->Button1, Qt::LeftButton);

  QCOMPARE(m_form->LinkList().EntryCount(), 105);
  std::vector<int> selected;
  for (const QModelIndex& index : list->selectionModel()->selectedRows())
    selected.push_back(index.row());
  // selectedRows promises no order, so the rows are sorted before they are compared.
  std::sort(selected.begin(), selected.end());
  // 10 + 4 = 14, 60 + 5 = 65 and 61 + 5 = 66.
  QCOMPARE(selected, (std::vector<int>{14, 65, 66}));
  QCOMPARE(list->currentIndex().row(), 65);
  // The first entry in sight was row 50, above the one inserted in the middle, so it moves by 4
  // only. The view may lay itself out later, hence the wait.
  QTRY_COMPARE(list->indexAt(QPoint(0, 0)).row(), 54);
}

// File > "Import as HTML ..." opens the same dialog as Import and reads the chosen page as
// HTML: https, other quotes and several anchors a line, with LF line ends.
void ImportTest::importAsHtmlThroughTheMenu() {
  // The .txt name shows that the command, and not the extension, decides that the page is read as
  // HTML.
  const QString path =
      HtmlPage(u"page.txt"_s,
               "<a class=x href='https://one.example/'>One</a> <a href=http://two.example>Two</a>\n"
               "<a href=\"mailto:me@x.example\">Mail</a>\n");
  bool asked = false;
  m_seams->AnswerDialog(path, [&](QFileDialog& d) {
    asked = true;
    QCOMPARE(d.nameFilters(), (QStringList{HtmlFilter, u"All Files (*)"_s}));
    QCOMPARE(d.selectedNameFilter(), HtmlFilter);
  });
  apptest::ClickMenuItem(*m_form, m_form->Datei1, m_form->importHtml1);
  // Set inside the dialog callback, so this proves that the menu item really led to a dialog.
  QTRY_VERIFY(asked);
  QTRY_COMPARE(m_form->windowTitle(), u"Linkfang: 2 URLs collected"_s);
  QCOMPARE(apptest::Entries(*m_form),
           (std::vector<std::string>{"One\xB0 https://one.example", "Two\xB0 http://two.example"}));
  QVERIFY(m_seams->boxes.empty());
  // The report knows it was read as HTML.
  const report::LoggedFile& logged = m_form->Imports().Command(0).File(0);
  QVERIFY(logged.Record().ReadAsHtml());
  // The mailto anchor is the one counted under "scheme"; it is reported but adds no entry.
  QCOMPARE(QString::fromStdString(logged.Report().summary),
           u"read as HTML; 3 anchors: 2 taken, 1 scheme"_s);
  // The old import of the same page takes nothing: the mode is the user's choice alone.
  m_seams->AnswerDialog(path);
  apptest::ClickMenuItem(*m_form, m_form->Datei1, m_form->importieren1);
  QTRY_COMPARE(m_form->windowTitle(), u"Linkfang: 2 URLs collected"_s);
}

void ImportTest::dropAsHtml_data() {
  QTest::addColumn<bool>("asHtml");
  QTest::addColumn<QStringList>("entries");
  QTest::addColumn<QString>("box");
  // Only OLD.HTM and GONE.HTM have an upper-case HTM in their names. The first comes in, the
  // second is tried and found missing, and new.html and notes.txt are passed over.
  QTest::newRow("off: the old import and its name rule")
      << false << QStringList{u"Old\u00B0 http://old.example"_s} << u"Datei nicht gefunden."_s;
  // The entries stand in title order, not in drop order, in which Old comes before New.
  QTest::newRow("on: every file as HTML, whatever its name")
      << true
      << QStringList{u"New\u00B0 https://new.example"_s, u"Old\u00B0 http://old.example"_s,
                     u"Text\u00B0 https://text.example"_s}
      << u"Datei nicht gefunden."_s;
}

// Checked in the real menu, a drop reads every dropped file as HTML, up to a failure.
void ImportTest::dropAsHtml() {
  QFETCH(bool, asHtml);
  QFETCH(QStringList, entries);
  QFETCH(QString, box);
  // The menu item toggles, so the click below switches the mode on only if it was off before.
  QVERIFY(!m_form->dropAsHtml1->isChecked());
  if (asHtml) apptest::ClickMenuItem(*m_form, m_form->Datei1, m_form->dropAsHtml1);
  QTRY_COMPARE(m_form->dropAsHtml1->isChecked(), asHtml);
  // GONE.HTM is never written, and LATER.HTM behind it would pass in either mode, so the absence
  // of "Later" shows that the failure ended the drop. The page in notes.txt has no line end, so
  // its last line must count without one.
  const QList<QUrl> urls = {
      QUrl::fromLocalFile(HtmlPage(u"OLD.HTM"_s, "<a href=\"http://old.example\">Old</a>\r\n")),
      QUrl::fromLocalFile(HtmlPage(u"new.html"_s, "<A HREF='https://new.example'>New</A>\n")),
      QUrl::fromLocalFile(HtmlPage(u"notes.txt"_s, "<a href=https://text.example>Text</a>")),
      QUrl::fromLocalFile(m_dir->filePath(u"GONE.HTM"_s)),
      QUrl::fromLocalFile(HtmlPage(u"LATER.HTM"_s, "<a href=\"http://later.example\">Later</a>")),
  };
  QVERIFY(apptest::Drop(*m_form, urls));
  QCOMPARE(ShownEntries(), entries);
  QCOMPARE(m_seams->boxes.size(), box.isEmpty() ? 0u : 1u);
  if (!box.isEmpty()) QCOMPARE(m_seams->boxes.front().text, box);
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// A UTF-8 page and a Windows-1252 page with the same title show it alike, as a browser does.
void ImportTest::htmlTitlesShowAsABrowserShowsThem() {
  // Set directly, without the menu, since only the decoding matters here.
  m_form->dropAsHtml1->setChecked(true);
  // The same letters are two bytes each in the first page and one byte each in the second, where
  // \x80 is the euro sign. The literals are split before the "e" because it is a hex digit and
  // would otherwise be taken into the escape in front of it.
  const QList<QUrl> urls = {
      QUrl::fromLocalFile(HtmlPage(u"utf8.html"_s,
                                   "<a href=http://u.example>Gr\xC3\xBC\xC3\x9F"
                                   "e &amp; &euro; 1</a>")),
      QUrl::fromLocalFile(HtmlPage(u"cp1252.html"_s,
                                   "<a href=http://w.example>Gr\xFC\xDF"
                                   "e &amp; \x80 2</a>")),
  };
  QVERIFY(apptest::Drop(*m_form, urls));
  // The closing digits tell the two titles apart and fix their order in the list.
  QCOMPARE(ShownEntries(), (QStringList{u"Grüße & € 1\u00B0 http://u.example"_s,
                                        u"Grüße & € 2\u00B0 http://w.example"_s}));
}

// Supplies main() with a QApplication. The moc file is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(ImportTest)
#include "import_test.moc"
