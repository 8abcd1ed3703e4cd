// Pages read as HTML off the GUI thread: while the parser reads, the window shows how far it
// has come, keeps its list commands off and takes Cancel, Esc and Quit; the list takes the
// page's entries only once it has been read whole, exactly those the import gives, and a
// cancelled or failed reading leaves the list, its selection, its history and the caption as
// they were.
#include <QAction>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/page_read_area.h"
#include "html/html_import.h"
#include "links/errors.h"
#include "links/stored_link_list.h"
#include "report/file_report.h"
#include "report/import_log.h"
#include "tests/app/app_fixture.h"
#include "tests/links/injected_ops.h"
#include "tests/links/list_contents.h"

using namespace Qt::StringLiterals;

namespace {

// Holds the parser past the middle of the page until released, or fails its read there with
// fault. The import reads a page twice, its survey first and then the parser, so the read
// held is the first one that starts in the page's second half once the whole page has been
// read once.
class ReadGate {
 public:
  ReadGate(const std::unique_ptr<TForm1>& form, const QString& page, int fault = 0)
      : m_form(form), m_size(static_cast<std::uint64_t>(QFileInfo(page).size())), m_fault(fault) {
    links::testing::CurrentHooks().pread = [this](int fd, void* buffer, size_t count,
                                                  off_t offset) {
      if (AtMiddle(static_cast<std::uint64_t>(offset))) {
        if (m_fault != 0) return static_cast<ssize_t>(links::testing::Fail(m_fault));
        Hold();
      }
      const ssize_t n = links::sys::RealOps().pread(fd, buffer, count, offset);
      if (n > 0) m_read += static_cast<std::uint64_t>(n);
      return n;
    };
  }
  // Lets the reads go on and waits for the form's reading to end, so that none runs through
  // hooks that are gone.
  ~ReadGate() {
    Release();
    if (m_form)
      static_cast<void>(QTest::qWaitFor([this] { return !m_form->ReadingPages(); }, 10000));
  }

  bool Holding() const {
    const std::lock_guard lock(m_mutex);
    return m_holding;
  }
  void Release() {
    const std::lock_guard lock(m_mutex);
    m_released = true;
    m_wake.notify_all();
  }

 private:
  bool AtMiddle(std::uint64_t offset) const {
    const std::lock_guard lock(m_mutex);
    return !m_released && m_read >= m_size && offset >= m_size / 2 && offset < m_size;
  }
  void Hold() {
    std::unique_lock lock(m_mutex);
    m_holding = true;
    m_wake.wait(lock, [this] { return m_released; });
    m_holding = false;
  }

  links::testing::InjectedOps m_ops;
  const std::unique_ptr<TForm1>& m_form;
  const std::uint64_t m_size;
  const int m_fault;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::uint64_t m_read = 0;  // by the reading thread only, before the middle
  bool m_holding = false;
  bool m_released = false;
};

// What a reading must leave as it was.
struct ListState {
  std::vector<std::string> entries;
  std::vector<int> selected;
  int current = -1;
  QString caption;
  std::size_t commands = 0;

  static ListState Of(TForm1& form) {
    return {apptest::Entries(form), apptest::SelectedRows(form),
            form.ListBox1->currentIndex().row(), form.windowTitle(), form.Imports().CommandCount()};
  }
  bool operator==(const ListState&) const = default;
};

// Six thousand links, some 300 KB that the parser reads in a few blocks; every tenth of them
// one the list holds already.
std::vector<apptest::Link> PageLinks() {
  std::vector<apptest::Link> links = apptest::NumberedLinks(1000, 7000);
  for (std::size_t i = 0; i < links.size(); i += 10) links[i] = {"entry 1", "http://e1.example/"};
  return links;
}

}  // namespace

class PageReadTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { StopForm(); }
  void progressAndCancel_data();
  void progressAndCancel();
  void failureLeavesList_data();
  void failureLeavesList();
  void readingGivesWhatTheImportGives();
  void dropStopsAtFailedPage();
  void formGoesWhileReading();

 private:
  // The list before a reading: entries, one Kill to take back, a selection and a current row.
  void FillList();
  QString BigPage() { return WriteLinksPage(u"big.html"_s, PageLinks()); }
  void ImportAsHtml(const QString& path) {
    m_seams->AnswerDialog(path);
    m_form->importHtml1->trigger();
  }
  app::PageReadArea& Area() { return *m_form->findChild<app::PageReadArea*>(); }
  std::vector<QWidget*> ListButtons() {
    return {m_form->Button1, m_form->Button2, m_form->Button4};
  }
};

void PageReadTest::init() {
  StartForm();
  FillList();
}

void PageReadTest::FillList() {
  apptest::AddLinks(*m_form, apptest::NumberedLinks(0, 8));
  apptest::SelectRows(m_form->ListBox1, {2});
  QTest::mouseClick(m_form->Button4, Qt::LeftButton);
  apptest::SelectRows(m_form->ListBox1, {1, 4, 5});
  m_form->ListBox1->selectionModel()->setCurrentIndex(m_form->LinkList().index(4),
                                                      QItemSelectionModel::NoUpdate);
}

void PageReadTest::progressAndCancel_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Cancel") << u"cancel"_s;
  QTest::newRow("Esc") << u"esc"_s;
  QTest::newRow("Quit") << u"quit"_s;
}

void PageReadTest::progressAndCancel() {
  QFETCH(QString, how);
  const QString path = BigPage();
  const ListState before = ListState::Of(*m_form);
  ReadGate gate(m_form, path);
  ImportAsHtml(path);
  QTRY_VERIFY(gate.Holding());

  // Held past the middle: the bar says so, the caption tells the line, the list is untouched.
  QVERIFY(m_form->ReadingPages());
  QVERIFY(Area().isVisible());
  QTRY_VERIFY(Area().readProgress->value() >= 50);
  QVERIFY(Area().readProgress->value() < 100);
  QVERIFY2(Area().readText->text().contains(u"big.html"_s), qPrintable(Area().readText->text()));
  const QRegularExpression progress(u"^(\\d+) von 6002 lines - (\\d+)$"_s);
  QTRY_VERIFY2(progress.match(m_form->windowTitle()).hasMatch(), qPrintable(m_form->windowTitle()));
  QCOMPARE(apptest::Entries(*m_form), before.entries);
  // The commands that would change the list are off, and so are drops and the Kill key.
  for (const QWidget* off : ListButtons())
    QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
  for (QAction* off :
       {m_form->importieren1, m_form->importHtml1, m_form->Sichernunter1, m_form->undo1})
    QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
  QVERIFY(m_form->Button3->isEnabled());
  QVERIFY(!apptest::Drop(*m_form, {QUrl::fromLocalFile(path)}));
  QTest::keyClick(m_form->ListBox1, Qt::Key_D);
  QCOMPARE(apptest::Entries(*m_form), before.entries);

  if (how == u"cancel")
    QTest::mouseClick(Area().cancelRead, Qt::LeftButton);
  else if (how == u"esc") {
    // The key clicks the button, which takes a moment to come up again.
    QTest::keyClick(m_form->ListBox1, Qt::Key_Escape);
    QTRY_VERIFY(!Area().cancelRead->isEnabled());
  } else
    QTest::mouseClick(m_form->Button3, Qt::LeftButton);
  gate.Release();
  QVERIFY(apptest::WaitForPages(*m_form));

  QCOMPARE(ListState::Of(*m_form), before);
  QVERIFY(m_seams->boxes.empty());
  QVERIFY(!Area().isVisible());
  QCOMPARE(m_form->isVisible(), how != u"quit");
  for (const QWidget* on : ListButtons()) QVERIFY2(on->isEnabled(), qPrintable(on->objectName()));
  // The history is the one it was: Undo takes back the Kill, and nothing before it.
  QVERIFY(m_form->undo1->isEnabled());
  m_form->undo1->trigger();
  QCOMPARE(m_form->LinkList().EntryCount(), 8);
  QVERIFY(!m_form->undo1->isEnabled());
}

void PageReadTest::failureLeavesList_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("fault");
  QTest::addColumn<QString>("box");
  QTest::newRow("read error in the middle")
      << u"big.html"_s << EIO << QString::fromUtf8(links::EInOutError::Other(EIO).what()) + u'.';
  QTest::newRow("no such page") << u"gone.html"_s << 0 << u"Datei nicht gefunden."_s;
}

// The failure's box comes through the window's guard; the command is logged with its failure,
// and its record tells of no anchor, since the list kept none.
void PageReadTest::failureLeavesList() {
  QFETCH(QString, name);
  QFETCH(int, fault);
  QFETCH(QString, box);
  const QString path = name == u"big.html"_s ? BigPage() : m_dir->filePath(name);
  const ListState before = ListState::Of(*m_form);
  {
    ReadGate gate(m_form, path, fault);
    ImportAsHtml(path);
    QVERIFY(apptest::WaitForPages(*m_form));
  }

  QCOMPARE(m_seams->boxes.size(), 1u);
  QCOMPARE(m_seams->boxes.front().text, box);
  ListState after = ListState::Of(*m_form);
  QCOMPARE(after.commands, before.commands + 1);
  after.commands = before.commands;
  QCOMPARE(after, before);
  const report::ImportRecord& record = m_form->Imports().Command(0).File(0).Record();
  QCOMPARE(record.ImportOutcome(), report::ImportRecord::Outcome::Failed);
  QCOMPARE(record.EntriesAfter(), record.EntriesBefore());
  QVERIFY(record.HtmlOutcomes().empty());
  QVERIFY(record.ReadAsHtml());
  // Its report says so, and takes none of the page's anchors for the list's.
  const report::FileReport& report = m_form->Imports().Command(0).File(0).Report();
  QVERIFY2(report.summary.find(box.chopped(1).toStdString()) != std::string::npos,
           report.summary.c_str());
  QCOMPARE(report.counts[static_cast<std::size_t>(report::Reason::Taken)], 0);
  m_form->undo1->trigger();
  QCOMPARE(m_form->LinkList().EntryCount(), 8);
}

// The entries with what the list keeps beside them, the record, the caption and the undo step
// are those of the import the window always ran: html::ImportHtml on a list that holds what the
// window's list holds.
void PageReadTest::readingGivesWhatTheImportGives() {
  const QString path = apptest::WriteFile(
      *m_dir, u"mixed.html"_s,
      "<base href=\"http://base.example/dir/\">\n"
      "<a href=\"https://one.example/\">One</a> <a href=rel.html>Relative</a>\n"
      "<a href=\"http://e3.example/\">entry 3</a><a href=\"mailto:x@y.example\">Mail</a>\n"
      "<a href=\"http://x\">Short</a><A HREF='HTTP://Two.example/index.html'>Two</A>\n"
      "<a href=\"https://one.example\">One</a>\n");
  const std::vector<std::string> before = apptest::Entries(*m_form);
  links::MemoryLinkList core;
  for (const std::string& entry : before) core.AddEntry(entry);
  links::LatestCaption coreCaption;
  report::ImportRecord coreRecord = report::ImportRecord::AsHtml(path.toStdString());
  html::ImportHtml(path.toStdString(), core, coreCaption, &coreRecord);

  ImportAsHtml(path);
  QVERIFY(apptest::WaitForPages(*m_form));
  QVERIFY(m_seams->boxes.empty());
  const std::vector<std::string> imported = apptest::Entries(*m_form);
  QCOMPARE(imported, links::testing::Entries(core));
  for (int i = 0; i < core.EntryCount(); ++i) {
    const links::EntryFacts shown = m_form->LinkList().FactsAt(i), made = core.FactsAt(i);
    QCOMPARE(shown.titleLength, made.titleLength);
    QVERIFY(shown.kind == made.kind);
    QCOMPARE(shown.source, made.source);
  }
  QCOMPARE(imported.size(), before.size() + 4);
  QCOMPARE(m_form->windowTitle(), QString::fromStdString(coreCaption.Text()));
  const report::ImportRecord& record = m_form->Imports().Command(0).File(0).Record();
  QCOMPARE(record.ImportOutcome(), report::ImportRecord::Outcome::Imported);
  QVERIFY(record.HtmlOutcomes() == coreRecord.HtmlOutcomes());
  QCOMPARE(record.EntriesBefore(), coreRecord.EntriesBefore());
  QCOMPARE(record.EntriesAfter(), coreRecord.EntriesAfter());
  QVERIFY(record.Identity() == coreRecord.Identity());
  // One step, after the Kill.
  m_form->undo1->trigger();
  QCOMPARE(apptest::Entries(*m_form), before);
  m_form->redo1->trigger();
  QCOMPARE(apptest::Entries(*m_form), imported);
  m_form->undo1->trigger();
  m_form->undo1->trigger();
  QCOMPARE(m_form->LinkList().EntryCount(), 8);
}

// A drop read as HTML stops at the page that fails: the pages before it are in the list, the
// one that failed gave nothing, and one Undo takes the whole drop back.
void PageReadTest::dropStopsAtFailedPage() {
  m_form->dropAsHtml1->setChecked(true);
  const std::vector<std::string> before = apptest::Entries(*m_form);
  const QList<QUrl> urls = {
      QUrl::fromLocalFile(WriteLinksPage(u"first.html"_s, {{"First", "http://first.example/"}})),
      QUrl::fromLocalFile(BigPage()),
      QUrl::fromLocalFile(WriteLinksPage(u"last.html"_s, {{"Last", "http://last.example/"}})),
  };
  ReadGate gate(m_form, urls[1].toLocalFile(), EIO);
  QVERIFY(apptest::Drop(*m_form, urls));

  QCOMPARE(m_seams->boxes.size(), 1u);
  links::MemoryLinkList expected;
  for (const std::string& entry : before) expected.AddEntry(entry);
  expected.AddEntry("First\xB0 http://first.example");
  QCOMPARE(apptest::Entries(*m_form), links::testing::Entries(expected));
  QCOMPARE(m_form->windowTitle(), u"Linkfang: 8 URLs collected"_s);
  const report::ImportCommand& command = m_form->Imports().Command(0);
  QCOMPARE(command.FileCount(), 2u);
  QCOMPARE(command.File(0).Record().ImportOutcome(), report::ImportRecord::Outcome::Imported);
  QCOMPARE(command.File(1).Record().ImportOutcome(), report::ImportRecord::Outcome::Failed);
  QCOMPARE(command.File(1).Record().EntriesBefore(), 8);
  QCOMPARE(command.File(1).Record().EntriesAfter(), 8);
  m_form->undo1->trigger();
  QCOMPARE(apptest::Entries(*m_form), before);
}

// The window may go at any time of a reading: its thread ends with it.
void PageReadTest::formGoesWhileReading() {
  const QString path = BigPage();
  ReadGate gate(m_form, path);
  ImportAsHtml(path);
  QTRY_VERIFY(gate.Holding());
  gate.Release();
  m_form.reset();
  QVERIFY(m_seams->boxes.empty());
}

QTEST_MAIN(PageReadTest)
#include "page_read_test.moc"
