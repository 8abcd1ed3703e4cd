// Save: the dialog it asks with, the writer the chosen name picks, cancel and failure.
#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "links/short_date.h"
#include "tests/app/app_fixture.h"
#include "tests/links/injected_ops.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the form's Save with scripted dialog answers, then checks the bytes on disk, the list, the
// caption and the message boxes. init() puts these three links into a new form for each test. A
// test queues its answers with AnswerDialog before it clicks, since the dialog opens and closes
// within the click, and looks at the results afterwards. The links are added out of title order,
// so the expected Alpha, Beta, Gamma in the written files also shows that the output follows the
// list's sorting and not the order of adding.
const std::vector<apptest::Link> ThreeLinks = {{"Beta", "http://beta.example/"},
                                               {"Alpha", "http://alpha.example/"},
                                               {"Gamma", "http://gamma.example/"}};

// The page's date line for today, as the user's locale writes a short date.
// The date's form in each locale is the short date's own test; here it is the line it stands in.
std::string TodayInPage() {
  // The count is fixed at 3, so this matches only a page saved from ThreeLinks and nothing more.
  return "<br><br>3 URLs collected; " + links::TodayShortDate() + "\r\n";
}

}  // namespace

class SaveTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  // Qt Test calls init() before and cleanup() after each test function, and again for each data
  // row, so no row sees the list another row left.
  void init();
  void cleanup();
  void dialog_data();
  void dialog();
  void freshDialogEachTime();
  void cancelChangesNothing();
  void writerFollowsName_data();
  void writerFollowsName();
  void nameLeadsWhereTheKernelWrites_data();
  void nameLeadsWhereTheKernelWrites();
  void urlListShowsBareUrlsWhileWriting();
  void failedSaveKeepsList_data();
  void failedSaveKeepsList();
};

// Adding the links leaves the caption at plain "Linkfang" and undo1 off; cancelChangesNothing and
// failedSaveKeepsList compare against that state.
void SaveTest::init() {
  StartForm();
  apptest::AddLinks(*m_form, ThreeLinks);
}

void SaveTest::cleanup() { StopForm(); }

void SaveTest::dialog_data() { apptest::AddCommandRows(u"Button2"_s, u"Sichernunter1"_s); }

void SaveTest::dialog() {
  QFETCH(QString, control);
  // Set inside the callback and checked after the command: if no dialog opened, the comparisons in
  // the lambda would never run and the test would otherwise pass.
  bool inspected = false;
  m_seams->AnswerDialog(std::nullopt, [&](QFileDialog& d) {
    inspected = true;
    QCOMPARE(d.parent(), m_form.get());
    QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(d.nameFilters(), (QStringList{u"HTML (*.HTML *.HTM)"_s, u"Text (*.txt)"_s}));
    QCOMPARE(d.selectedNameFilter(), u"HTML (*.HTML *.HTM)"_s);
    // Without a default suffix a name typed without an extension stays as it is, which the "no
    // extension" row of writerFollowsName relies on when it reads the file back.
    QVERIFY(d.defaultSuffix().isEmpty());
    QVERIFY(d.testOption(QFileDialog::DontConfirmOverwrite));
    // Only Qt's own dialog has a QLineEdit child named fileNameEdit; with a native one the lookup
    // below would give null.
    QVERIFY(d.testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(d.findChild<QLineEdit*>(u"fileNameEdit"_s)->text(), QString());
  });
  apptest::RunControl(*m_form, control);
  QVERIFY(inspected);
}

// A name and filter chosen in one Save do not carry over to the next.
void SaveTest::freshDialogEachTime() {
  const QString path = m_dir->filePath(u"first.htm"_s);
  // The first Save changes both name and filter, so the second callback would see "Text (*.txt)"
  // or first.htm if the dialog or its state were reused.
  m_seams->AnswerDialog(path, [](QFileDialog& d) { d.selectNameFilter(u"Text (*.txt)"_s); });
  m_seams->AnswerDialog(std::nullopt, [](QFileDialog& d) {
    QCOMPARE(d.selectedNameFilter(), u"HTML (*.HTML *.HTM)"_s);
    QCOMPARE(d.findChild<QLineEdit*>(u"fileNameEdit"_s)->text(), QString());
  });
  QTest::mouseClick(m_form->Button2, Qt::LeftButton);
  QTest::mouseClick(m_form->Button2, Qt::LeftButton);
  QCOMPARE(m_seams->unansweredDialogs, 0);
  // The dialog's parent is the form, as dialog() checks, so one left over after its click would be
  // found here.
  QVERIFY(m_form->findChildren<QFileDialog*>().isEmpty());
}

void SaveTest::cancelChangesNothing() {
  const auto before = apptest::Entries(*m_form);
  m_seams->AnswerDialog(std::nullopt);
  QTest::mouseClick(m_form->Button2, Qt::LeftButton);
  QCOMPARE(apptest::Entries(*m_form), before);
  QCOMPARE(m_form->windowTitle(), u"Linkfang"_s);
  QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  QVERIFY(m_seams->boxes.empty());
}

// The writer is picked by a case-sensitive search for ".TXT" in the path, not by the extension or
// the chosen filter: old.TXT/links.htm gives a URL list, links.txt gives an HTML page.
void SaveTest::writerFollowsName_data() {
  QTest::addColumn<QString>("folder");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("urlList");
  QTest::newRow("capital .TXT") << QString() << u"links.TXT"_s << true;
  QTest::newRow(".TXT inside the name") << QString() << u"a.TXT.htm"_s << true;
  QTest::newRow(".TXT in a folder") << u"old.TXT"_s << u"links.htm"_s << true;
  QTest::newRow("small .txt") << QString() << u"links.txt"_s << false;
  QTest::newRow("mixed .Txt") << QString() << u"links.Txt"_s << false;
  QTest::newRow("no extension") << QString() << u"links"_s << false;
  QTest::newRow("HTML") << QString() << u"links.HTM"_s << false;
}

void SaveTest::writerFollowsName() {
  QFETCH(QString, folder);
  QFETCH(QString, name);
  QFETCH(bool, urlList);
  // QDir::mkpath refuses an empty name, so rows without a folder ask for ".", which exists
  // already.
  QDir(m_dir->path()).mkpath(folder.isEmpty() ? u"."_s : folder);
  const QString path = QDir(m_dir->filePath(folder)).filePath(name);
  m_seams->AnswerDialog(path);
  QTest::mouseClick(m_form->Button2, Qt::LeftButton);
  QVERIFY(m_seams->boxes.empty());

  const std::string written = apptest::ReadBytes(path);
  if (urlList) {
    QCOMPARE(
        written,
        std::string("http://alpha.example/\r\nhttp://beta.example/\r\nhttp://gamma.example/\r\n"));
    // Saving as a URL list empties the list and puts the new count in the caption; the HTML branch
    // below leaves both alone.
    QCOMPARE(m_form->LinkList().EntryCount(), 0);
    QCOMPARE(m_form->windowTitle(), u"Linkfang: 0 URLs collected"_s);
  } else {
    QVERIFY(written.starts_with("<HTML>\r\n"));
    QVERIFY(written.find("<TITLE>Linkfang - " + path.toStdString() + "</TITLE>") !=
            std::string::npos);
    QVERIFY(written.find(TodayInPage()) != std::string::npos);
    QVERIFY(written.find("<li><a href=\"http://alpha.example/\">Alpha</a></li>") !=
            std::string::npos);
    QCOMPARE(m_form->LinkList().EntryCount(), 3);
    QCOMPARE(m_form->windowTitle(), u"Linkfang"_s);
  }
}

namespace {

// What Save writes for ThreeLinks as a URL list. The test writes the same bytes itself through the
// kernel, so the two trees can be equal only if both writes hit the same file.
const std::string SavedUrls =
    "http://alpha.example/\r\nhttp://beta.example/\r\nhttp://gamma.example/\r\n";

// The tree of a name's case, with a file at x/y/out.TXT and at y/out.TXT, and its link.
void BuildTree(const std::filesystem::path& root, const QString& link, const QString& linkText) {
  namespace fs = std::filesystem;
  fs::create_directories(root / "x" / "y");
  fs::create_directories(root / "y");
  // The two files start with different contents, so a write that lands in the wrong one changes
  // the listing FilesOf gives.
  std::ofstream(root / "x" / "y" / "out.TXT", std::ios::binary) << "old x/y\r\n";
  std::ofstream(root / "y" / "out.TXT", std::ios::binary) << "old y\r\n";
  // The link text is stored as given and is relative, so the link stays inside whichever tree it
  // is built in. An empty link means the case needs none.
  if (!link.isEmpty()) fs::create_symlink(linkText.toStdString(), root / link.toStdString());
}

// Each regular file under root with what it holds, sorted.
std::string FilesOf(const std::filesystem::path& root) {
  std::vector<std::string> lines;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    // is_regular_file() follows links, so links are sorted out first. A link that a save replaced
    // with a plain file then shows up as an additional line.
    if (!e.is_symlink() && e.is_regular_file())
      lines.push_back(e.path().lexically_relative(root).string() + ": " +
                      apptest::ReadBytes(QString::fromStdString(e.path().string())));
  }
  // Directory iteration has no fixed order; without sorting, two equal trees could give different
  // texts.
  std::sort(lines.begin(), lines.end());
  std::string joined;
  for (const auto& line : lines) joined += line + "\n";
  return joined;
}

}  // namespace

// A name typed in the dialog's name field is taken as the kernel takes it for `printf > NAME`:
// "." and ".." where they stand, after and through links.
void SaveTest::nameLeadsWhereTheKernelWrites_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("link");
  QTest::addColumn<QString>("linkText");
  // Here ".." leaves x, so y/out.TXT is written. Cancelling ".." against the "." before it would
  // wrongly lead to x/y/out.TXT.
  QTest::newRow("typed dot then dot dot") << u"x/./../y/out.TXT"_s << QString() << QString();
  QTest::newRow("link holding dot then dot dot")
      << u"x/up2.TXT"_s << u"x/up2.TXT"_s << u"./../y/out.TXT"_s;
  // deep points to x/y, so deep/.. is x and the file written is x/y/out.TXT. Shortening the name
  // as text, without following the link, would give y/out.TXT instead.
  QTest::newRow("dot dot behind a linked folder")
      << u"deep/../y/out.TXT"_s << u"deep"_s << u"x/y"_s;
}

void SaveTest::nameLeadsWhereTheKernelWrites() {
  QFETCH(QString, name);
  QFETCH(QString, link);
  QFETCH(QString, linkText);
  // Two identical trees: a plain open() writes into the first, Save into the second, and the first
  // then serves as the expected result.
  const std::filesystem::path kernel = m_dir->filePath(u"kernel"_s).toStdString();
  const std::filesystem::path saved = m_dir->filePath(u"saved"_s).toStdString();
  BuildTree(kernel, link, linkText);
  BuildTree(saved, link, linkText);
  // The path's / operator joins without tidying up dots, so open() gets them just as the row has
  // them.
  const std::string kernelName = (kernel / name.toStdString()).string();
  const int fd = ::open(kernelName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  QVERIFY(fd >= 0);
  QCOMPARE(::write(fd, SavedUrls.data(), SavedUrls.size()), static_cast<ssize_t>(SavedUrls.size()));
  ::close(fd);

  // Typed into the dialog's name field, as a user types it, in the folder the dialog shows.
  const QString folder = QString::fromStdString(saved.string());
  // The name stays relative, and the callback sets the folder it is resolved against.
  m_seams->AnswerDialog(name, [&](QFileDialog& d) { d.setDirectory(folder); });
  QTest::mouseClick(m_form->Button2, Qt::LeftButton);
  QVERIFY(m_seams->boxes.empty());
  // Comparing whole trees catches a wrong target as well as a stray file or a replaced link.
  QCOMPARE(QString::fromStdString(FilesOf(saved)), QString::fromStdString(FilesOf(kernel)));
}

namespace {

// Records what ListBox1 shows in its first row whenever it paints.
class PaintWatcher : public QObject {
 public:
  explicit PaintWatcher(QListView* list) : m_list(list) {
    // A list view paints on its viewport, so the filter has to sit there and not on the list
    // itself.
    list->viewport()->installEventFilter(this);
  }
  QStringList firstRows;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && m_list->model()->rowCount() > 0)
      firstRows << m_list->model()->index(0, 0).data().toString();
    // False passes the event on; returning true would keep the list from painting.
    return false;
  }

 private:
  QListView* m_list;
};

}  // namespace

void SaveTest::urlListShowsBareUrlsWhileWriting() {
  // A window that is not exposed gets no paint events, and the watcher would record nothing.
  QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
  PaintWatcher watcher(m_form->ListBox1);
  m_seams->AnswerDialog(m_dir->filePath(u"urls.TXT"_s));
  QTest::mouseClick(m_form->Button2, Qt::LeftButton);
  // By the time the click returns the list is empty, so the bare URL can only have been caught by
  // a paint during the save. Other paints may have recorded other texts, hence contains.
  QVERIFY(watcher.firstRows.contains(u"http://alpha.example/"_s));
}

// The first row fails because the file cannot be created, the second only when bytes are written.
// A %1 in the box text stands for the full path, filled in by the test.
void SaveTest::failedSaveKeepsList_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("writeFails");
  QTest::addColumn<QString>("box");
  QTest::newRow("the folder does not exist")
      << u"missing/urls.TXT"_s << false << u"Kann Datei %1 nicht erstellen."_s;
  QTest::newRow("the disk is full") << u"urls.TXT"_s << true << u"Stream-Write-Fehler ."_s;
}

// A URL list that cannot be written leaves the list as it was: the entries with their titles,
// the selection, the current entry and the first one in sight, the caption, and no step to
// take back.
void SaveTest::failedSaveKeepsList() {
  QFETCH(QString, name);
  QFETCH(bool, writeFails);
  QFETCH(QString, box);
  // 89 more links make 92 rows, enough for row 57 to exist and for the list to scroll to row 30.
  apptest::AddLinks(*m_form, apptest::NumberedLinks(10, 99));
  QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
  QListView* list = m_form->ListBox1;
  apptest::SelectRows(list, {1, 40, 41, 57});
  // NoUpdate moves the current row without touching the four selected ones.
  list->selectionModel()->setCurrentIndex(m_form->LinkList().index(41),
                                          QItemSelectionModel::NoUpdate);
  // Comes after setting the current row, which may scroll by itself. The top row 30 differs from
  // the current row 41, so the two are checked independently.
  list->scrollTo(m_form->LinkList().index(30), QAbstractItemView::PositionAtTop);
  QTRY_COMPARE(list->indexAt(QPoint(0, 0)).row(), 30);
  const auto before = apptest::Entries(*m_form);

  // Lives to the end of the test, so the hook set below is in force during the click.
  links::testing::InjectedOps ops;
  if (writeFails)
    links::testing::CurrentHooks().write = [](int, const void*, size_t) {
      return links::testing::Fail(ENOSPC);
    };
  const QString path = m_dir->filePath(name);
  m_seams->AnswerDialog(path);
  QTest::mouseClick(m_form->Button2, Qt::LeftButton);

  QCOMPARE(m_seams->boxes.size(), 1u);
  QCOMPARE(m_seams->boxes.front().text, box.contains(u"%1"_s) ? box.arg(path) : box);
  QCOMPARE(apptest::Entries(*m_form), before);
  QCOMPARE(apptest::SelectedRows(*m_form), (std::vector<int>{1, 40, 41, 57}));
  QCOMPARE(list->currentIndex().row(), 41);
  QTRY_COMPARE(list->indexAt(QPoint(0, 0)).row(), 30);
  QCOMPARE(m_form->windowTitle(), u"Linkfang"_s);
  QVERIFY(!m_form->undo1->isEnabled());
  // Hidden entries count too, so a temporary file with a leading dot would be noticed. On the full
  // disk this also means that the file begun is gone again.
  QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
           QStringList());
}

// The test class is declared in a .cpp file, so its moc output must be included after it, or the
// slots could not be found.
QTEST_MAIN(SaveTest)
#include "save_test.moc"
