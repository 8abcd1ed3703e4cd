// Save as Bookmarks and Save selected in that form, through the real dialogs: the dialog each
// asks with, the file of the imported entries with a folder per file, the selected entries,
// cancel and failure.
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

const QString Bookmarks = u"Bookmarks (*.html)"_s;

// The file's lines with every date as "T": a save's own time cannot be known beforehand.
QStringList DatedLines(const std::string& bytes) {
  QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  text.replace(QRegularExpression(u"(ADD_DATE|LAST_MODIFIED)=\"\\d+\""_s), u"\\1=\"T\""_s);
  QStringList lines = text.split(u"\r\n"_s);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

const QStringList Head = {
    u"<!DOCTYPE NETSCAPE-Bookmark-file-1>"_s,
    u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">"_s,
    u"<TITLE>Bookmarks</TITLE>"_s, u"<H1>Bookmarks</H1>"_s, u"<DL><p>"_s};

QString Bookmark(const QString& href, const QString& title) {
  return u"        <DT><A HREF=\""_s + href + u"\" ADD_DATE=\"T\">"_s + title + u"</A>"_s;
}

// The lines of a file that holds these folders, each a name and its bookmarks' lines.
QStringList FileOf(const std::vector<std::pair<QString, QStringList>>& folders) {
  QStringList lines = Head;
  for (const auto& [name, bookmarks] : folders) {
    lines << u"    <DT><H3 ADD_DATE=\"T\" LAST_MODIFIED=\"T\">"_s + name + u"</H3>"_s
          << u"    <DL><p>"_s << bookmarks << u"    </DL><p>"_s;
  }
  return lines << u"</DL><p>"_s;
}

// The three entries of ImportTwoFiles as the file holds them.
const QString Function = Bookmark(u"https://b.example/?a=1&amp;b=2"_s, u"&lt;Function&gt;"_s);
const QString Alpha = Bookmark(u"http://alpha.example"_s, u"Alpha &amp; bold"_s);
const QString Cafe = Bookmark(u"http://cafe.example"_s, u"Caf\u00E9"_s);

}  // namespace

class BookmarksSaveTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void dialogOfItsOwn();
  void savesEveryEntryInTheFolderOfItsFile();
  void saveSelectedOffersTheForm();
  void saveSelectedAsBookmarks();
  void cancelWritesNothing();
  void failedSaveKeepsFileAndList();

 private:
  void ImportTwoFiles();
  QMenu* FileMenu() { return m_form->Datei1; }
};

// A line import with a markup title, and an HTML import whose decoded "<" is text.
void BookmarksSaveTest::ImportTwoFiles() {
  m_form->Import(WriteLinksPage(u"a.htm"_s, {{"Alpha &amp; <b>bold</b>", "http://alpha.example/"},
                                             {"Caf\xE9", "http://cafe.example/"}})
                     .toStdString());
  m_form->ImportFileAsHtml(apptest::WriteFile(*m_dir, u"b.html"_s,
                                              "<meta charset=utf-8><a href=\"https://b.example/"
                                              "?a=1&amp;b=2\">&lt;Function&gt;</a>\n")
                               .toStdString());
  QVERIFY(apptest::WaitForPages(*m_form));
  QCOMPARE(m_form->LinkList().EntryCount(), 3);
}

void BookmarksSaveTest::dialogOfItsOwn() {
  bool inspected = false;
  m_seams->AnswerDialog(std::nullopt, [&](QFileDialog& d) {
    inspected = true;
    QCOMPARE(d.parent(), m_form.get());
    QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(d.nameFilters(), QStringList{Bookmarks});
    QVERIFY(d.testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(d.testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(d.findChild<QLineEdit*>(u"fileNameEdit"_s)->text(), QString());
  });
  QCOMPARE(m_form->saveBookmarks1->text(), u"Save as Bookmarks ..."_s);
  apptest::ClickMenuItem(*m_form, FileMenu(), m_form->saveBookmarks1);
  QVERIFY(inspected);
}

void BookmarksSaveTest::savesEveryEntryInTheFolderOfItsFile() {
  ImportTwoFiles();
  m_form->setWindowTitle(u"Linkfang: 3 URLs collected"_s);
  const auto entries = apptest::Entries(*m_form);
  const QString path = m_dir->filePath(u"bookmarks.html"_s);
  m_seams->AnswerDialog(path);
  apptest::ClickMenuItem(*m_form, FileMenu(), m_form->saveBookmarks1);
  QCOMPARE(m_seams->unansweredDialogs, 0);
  QVERIFY(m_seams->boxes.empty());
  // "<Function>" sorts first, so its file's folder comes first.
  QCOMPARE(DatedLines(apptest::ReadBytes(path)),
           FileOf({{u"b.html"_s, {Function}}, {u"a.htm"_s, {Alpha, Cafe}}}));
  QCOMPARE(apptest::Entries(*m_form), entries);
  QCOMPARE(m_form->windowTitle(), u"Linkfang: 3 URLs collected"_s);
}

void BookmarksSaveTest::saveSelectedOffersTheForm() {
  apptest::AddLinks(*m_form, apptest::NumberedLinks(10, 12));
  apptest::SelectRows(m_form->ListBox1, {0});
  m_seams->AnswerDialog(std::nullopt, [&](QFileDialog& d) {
    QCOMPARE(d.nameFilters(),
             (QStringList{u"HTML (*.HTML *.HTM)"_s, u"Text (*.txt)"_s, Bookmarks}));
    QCOMPARE(d.selectedNameFilter(), u"HTML (*.HTML *.HTM)"_s);
  });
  apptest::ClickMenuItem(*m_form, FileMenu(), m_form->saveSelected1);
  QCOMPARE(m_seams->unansweredDialogs, 0);
}

// With the bookmarks filter chosen the form is the bookmarks file whatever the name says, and it
// holds the selected entries as Save as Bookmarks saves them from a list of just those.
void BookmarksSaveTest::saveSelectedAsBookmarks() {
  ImportTwoFiles();
  apptest::SelectRows(m_form->ListBox1, {0, 2});
  const auto entries = apptest::Entries(*m_form);
  const QString path = m_dir->filePath(u"part.TXT"_s);
  m_seams->AnswerDialog(path, [](QFileDialog& d) { d.selectNameFilter(Bookmarks); });
  apptest::ClickMenuItem(*m_form, FileMenu(), m_form->saveSelected1);
  QVERIFY(m_seams->boxes.empty());
  QCOMPARE(DatedLines(apptest::ReadBytes(path)),
           FileOf({{u"b.html"_s, {Function}}, {u"a.htm"_s, {Cafe}}}));
  QCOMPARE(apptest::Entries(*m_form), entries);
  QCOMPARE(apptest::SelectedRows(*m_form), (std::vector<int>{0, 2}));

  // A list of just those entries, saved whole, gives the same bookmarks.
  m_form->LinkList().DeleteEntry(1);
  const QString whole = m_dir->filePath(u"whole.html"_s);
  m_seams->AnswerDialog(whole);
  apptest::ClickMenuItem(*m_form, FileMenu(), m_form->saveBookmarks1);
  QCOMPARE(DatedLines(apptest::ReadBytes(whole)), DatedLines(apptest::ReadBytes(path)));
}

void BookmarksSaveTest::cancelWritesNothing() {
  ImportTwoFiles();
  m_seams->AnswerDialog(std::nullopt);
  apptest::ClickMenuItem(*m_form, FileMenu(), m_form->saveBookmarks1);
  const QStringList left = QDir(m_dir->path()).entryList(QDir::Files);
  QCOMPARE(left, (QStringList{u"a.htm"_s, u"b.html"_s}));
  QVERIFY(m_seams->boxes.empty());
}

void BookmarksSaveTest::failedSaveKeepsFileAndList() {
  ImportTwoFiles();
  const auto entries = apptest::Entries(*m_form);
  const QString existing = apptest::WriteFile(*m_dir, u"old.html"_s, "keep me\r\n");
  QDir(m_dir->path()).mkdir(u"folder.html"_s);
  for (const QString& name : {u"nowhere/b.html"_s, u"folder.html"_s}) {
    m_seams->AnswerDialog(m_dir->filePath(name));
    apptest::ClickMenuItem(*m_form, FileMenu(), m_form->saveBookmarks1);
  }
  QCOMPARE(m_seams->boxes.size(), 2u);
  QCOMPARE(m_seams->boxes[0].text, u"Ungültiger Dateiname."_s);
  QCOMPARE(m_seams->boxes[1].text, u"Dateizugriff verweigert."_s);
  QCOMPARE(apptest::ReadBytes(existing), std::string("keep me\r\n"));
  QCOMPARE(apptest::Entries(*m_form), entries);
  QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
           (QStringList{u"a.htm"_s, u"b.html"_s, u"old.html"_s}));
}

QTEST_MAIN(BookmarksSaveTest)
#include "bookmarks_save_test.moc"
