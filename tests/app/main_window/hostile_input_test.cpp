// Hostile and odd input through the window: a huge drop, files that are no files,
// titles of arbitrary bytes, a full list, a pile of Info dialogs, and commands sent while the
// error box is open.
//
// Mouse events go through the window system, as a user's would, so that a window blocked by
// a modal box gets none of them.
#define QTEST_QPA_MOUSE_HANDLING

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <set>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/Unit2.h"
#include "app/main_window/window_caption.h"
#include "links/entry.h"
#include "links/entry_order.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

const QString AccessDenied = u"Dateizugriff verweigert."_s;

// A page of anchors, one a line, with nothing around them, so that every line is one link.
std::string AnchorLines(const std::vector<apptest::Link>& links) {
  std::string page;
  for (const auto& [title, url] : links) page += "<a href=\"" + url + "\">" + title + "</a>\r\n";
  return page;
}

bool WaitCursorShown() {
  return QApplication::overrideCursor() &&
         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// Characters that break a list line or that a font draws as garbage.
bool BreaksDisplay(QChar c) {
  return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
         c.category() == QChar::Separator_Paragraph;
}

std::vector<std::string> Sorted(std::vector<std::string> entries) {
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

class HostileInputTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void thousandFileDrop();
  void deviceAndFifo_data();
  void deviceAndFifo();
  void oddTitles();
  void fullList_data();
  void fullList();
  void twoHundredInfos();
  void nothingRunsBehindErrorBox();
};

// Every qualifying file of the drop comes in, in the order of the drop, under the hourglass.
void HostileInputTest::thousandFileDrop() {
  QList<QUrl> urls;
  std::vector<std::string> expectedOrder;
  // Backwards, so that the drop's order is neither the list's nor the folder's.
  for (int i = 999; i >= 0; --i) {
    const QString n = QString::number(i).rightJustified(4, u'0');
    const std::string title = "file " + n.toStdString();
    QString name;
    switch (i % 4) {
      case 0:
        name = u"P"_s + n + u".HTM"_s;
        break;
      case 1:
        name = u"plain/p"_s + n + u".htm"_s;
        break;
      case 2:
        name = u"HTMDOCS/t"_s + n + u".txt"_s;
        break;
      default:
        name = u"plain/n"_s + n + u".txt"_s;
        break;
    }
    urls << QUrl::fromLocalFile(
        WriteLinksPage(name, {{title, "http://f" + n.toStdString() + ".example/"}}));
    if (i % 4 == 0 || i % 4 == 2)
      expectedOrder.push_back(title + "\xB0 http://f" + n.toStdString() + ".example");
  }

  std::vector<std::string> order;
  std::set<std::string> seen;
  connect(m_form->ListBox1->model(), &QAbstractItemModel::modelReset, this, [&] {
    for (const std::string& entry : apptest::Entries(*m_form))
      if (seen.insert(entry).second) order.push_back(entry);
  });
  int captions = 0;
  bool waitedThroughout = true;
  connect(&m_form->StatusCaption(), &app::WindowCaption::CaptionSet, this, [&] {
    ++captions;
    waitedThroughout = waitedThroughout && WaitCursorShown();
  });
  QVERIFY(apptest::Drop(*m_form, urls));

  QCOMPARE(order, expectedOrder);
  QCOMPARE(captions, 500 * 4);  // three lines and the count, for every file read
  QVERIFY(waitedThroughout);
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(m_form->LinkList().EntryCount(), 500);
  QCOMPARE(m_form->windowTitle(), u"Linkfang: 500 URLs collected"_s);
  QVERIFY(m_seams->boxes.empty());
}

void HostileInputTest::deviceAndFifo_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("dropped");
  QTest::newRow("FIFO dropped") << u"fifo"_s << true;
  QTest::newRow("FIFO with a writer, dropped") << u"fifo with writer"_s << true;
  QTest::newRow("link to /dev/zero dropped") << u"zero"_s << true;
  QTest::newRow("/dev/zero through an HTM folder link") << u"zero in folder"_s << true;
  QTest::newRow("FIFO chosen in the dialog") << u"fifo"_s << false;
  QTest::newRow("link to /dev/zero chosen in the dialog") << u"zero"_s << false;
}

// Neither is read at all: a read from either would wait for ever or never end.
void HostileInputTest::deviceAndFifo() {
  QFETCH(QString, kind);
  QFETCH(bool, dropped);
  QString special;
  int writer = -1;
  if (kind.startsWith(u"fifo"_s)) {
    special = m_dir->filePath(u"Y.HTM"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(special).constData(), 0600), 0);
    if (kind.endsWith(u"writer"_s)) {
      writer = ::open(QFile::encodeName(special).constData(), O_RDWR | O_NONBLOCK);
      QVERIFY(writer >= 0);
      QCOMPARE(::write(writer, "<a href=\"http://f.example\">fifo</a>\r\n", 37), 37);
    }
  } else if (kind == u"zero") {
    special = m_dir->filePath(u"X.HTM"_s);
    QVERIFY(QFile::link(u"/dev/zero"_s, special));
  } else {
    QVERIFY(QFile::link(u"/dev"_s, m_dir->filePath(u"HTMDEV"_s)));
    special = m_dir->filePath(u"HTMDEV/zero"_s);
  }
  const auto closeWriter = qScopeGuard([writer] {
    if (writer >= 0) ::close(writer);
  });

  if (dropped) {
    QVERIFY(apptest::Drop(
        *m_form, {TitledPage(u"A.HTM"_s), QUrl::fromLocalFile(special), TitledPage(u"C.HTM"_s)}));
  } else {
    m_seams->AnswerDialog(special);
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
  }

  QCOMPARE(m_seams->boxes.size(), 1u);
  QCOMPARE(m_seams->boxes.front().text, AccessDenied);
  const std::vector<std::string> expected =
      dropped ? std::vector<std::string>{"A page\xB0 http://A.example"}
              : std::vector<std::string>{};
  QCOMPARE(apptest::Entries(*m_form), expected);
  QCOMPARE(m_form->windowTitle(), dropped ? u"Linkfang: 1 URLs collected"_s : u"Linkfang"_s);
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Bytes no editor would write: each title keeps them in the list and in both saved forms, and
// the list shows them on one readable line. A 0x1A ends the file, so the last anchor's title
// stops there and the anchor behind it is never read.
void HostileInputTest::oddTitles() {
  struct Odd {
    std::string title;
    std::string url;
    QString shown;
  };
  using namespace std::string_literals;
  const std::vector<Odd> odd = {
      {"deg\xB0 sign\xB0 twice", "http://deg.example/",
       u"deg\u00B0 sign\u00B0 twice\u00B0 http://deg.example"_s},
      {"nul\0inside"s, "http://nul.example/a\0b"s,
       u"nul\uFFFDinside\u00B0 http://nul.example/a\uFFFDb"_s},
      {"ctl\x01\x02\t\x0B\x0C\x1B\x7F\nend", "http://ctl.example/\x01\x7F",
       u"ctl\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDend\u00B0 http://ctl.example/\uFFFD\uFFFD"_s},
      {"bad\xC3\x28\xFF\xED\xA0\x80\xC0\xAF", "http://bad.example/\xFF",
       u"bad\u00C3(\u00FF\u00ED\u00A0\u20AC\u00C0\u00AF\u00B0 http://bad.example/\u00FF"_s},
      {"c1\xC2\x85\xC2\x9B and \xE2\x80\xA8line\xE2\x80\xA9para", "http://sep.example",
       u"c1\uFFFD\uFFFD and \uFFFDline\uFFFDpara\u00B0 http://sep.example"_s},
      {"cp\x81\x8D\x8F\x90\x9D\x80", "http://cp.example",
       u"cp\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\u20AC\u00B0 http://cp.example"_s},
  };
  std::vector<apptest::Link> links;
  for (const Odd& o : odd) links.push_back({o.title, o.url});
  const std::string bytes = AnchorLines(links) +
                            "<a href=\"http://sub.example/\">before\x1A"
                            "after</a>\r\n"
                            "<a href=\"http://never.example/\">never</a>\r\n";
  m_seams->AnswerDialog(apptest::WriteFile(*m_dir, u"odd.htm"_s, bytes));
  QTest::mouseClick(m_form->Button1, Qt::LeftButton);
  QVERIFY(m_seams->boxes.empty());

  std::vector<std::string> expected;
  std::vector<std::pair<std::string, std::string>> saved;  // title and address, in list order
  QSet<QString> expectedShown;
  for (const Odd& o : odd) {
    std::string url = o.url;
    if (url.ends_with('/')) url.pop_back();
    expected.push_back(links::MakeEntry(o.title, url));
    saved.emplace_back(o.title, url);
    expectedShown.insert(o.shown);
  }
  expected.push_back("before\xB0 http://sub.example");
  saved.emplace_back("before", "http://sub.example");
  std::sort(saved.begin(), saved.end(), [](const auto& a, const auto& b) {
    return links::EntryLess(links::MakeEntry(a.first, a.second),
                            links::MakeEntry(b.first, b.second));
  });
  expectedShown.insert(u"before\u00B0 http://sub.example"_s);
  const std::vector<std::string> stored = apptest::Entries(*m_form);
  QCOMPARE(Sorted(stored), Sorted(expected));

  QSet<QString> shown;
  const QAbstractItemModel* model = m_form->ListBox1->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    const QString text = model->index(row, 0).data(Qt::DisplayRole).toString();
    QVERIFY2(std::none_of(text.begin(), text.end(), BreaksDisplay), qPrintable(text));
    shown.insert(text);
  }
  QCOMPARE(shown, expectedShown);

  const QString pagePath = m_dir->filePath(u"odd-page.htm"_s);
  m_seams->AnswerDialog(pagePath);
  QTest::mouseClick(m_form->Button2, Qt::LeftButton);
  const std::string pageBytes = apptest::ReadBytes(pagePath);
  // The title that holds the separator keeps it, and its address is its own.
  for (const auto& [title, url] : saved) {
    const std::string line = "<li><a href=\""s + url + "\">" + title + "</a></li>\r\n";
    QVERIFY2(pageBytes.find(line) != std::string::npos, line.c_str());
  }
  QCOMPARE(apptest::Entries(*m_form), stored);

  const QString listPath = m_dir->filePath(u"ODD.TXT"_s);
  m_seams->AnswerDialog(listPath);
  QTest::mouseClick(m_form->Button2, Qt::LeftButton);
  std::string urls;
  for (const auto& [title, url] : saved) urls += url + "\r\n";
  QCOMPARE(apptest::ReadBytes(listPath), urls);
  QVERIFY(m_seams->boxes.empty());
  QCOMPARE(m_form->windowTitle(), u"Linkfang: 0 URLs collected"_s);
}

void HostileInputTest::fullList_data() {
  QTest::addColumn<std::vector<apptest::Link>>("more");
  QTest::addColumn<bool>("dropped");
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("caption");
  const apptest::Link known = {"entry 10000", "http://e10000.example"};
  const apptest::Link fresh = {"a new one", "http://new.example"};
  QTest::newRow("a new link, dropped") << std::vector<apptest::Link>{fresh} << true
                                       << u"Kann Zeile nicht einfügen."_s << u"1 von 1 lines - 0"_s;
  QTest::newRow("known links, then a new one")
      << std::vector<apptest::Link>{known, {"ENTRY 10001", "HTTP://E10001.EXAMPLE"}, fresh} << false
      << u"Kann Zeile nicht einfügen."_s << u"3 von 3 lines - 0"_s;
  QTest::newRow("only known links: nothing to refuse")
      << std::vector<apptest::Link>{known} << false << QString()
      << u"Linkfang: 32767 URLs collected"_s;
}

// A full list refuses the first new entry, keeps every one it had and goes on working.
void HostileInputTest::fullList() {
  QFETCH(std::vector<apptest::Link>, more);
  QFETCH(bool, dropped);
  QFETCH(QString, box);
  QFETCH(QString, caption);
  m_seams->AnswerDialog(apptest::WriteFile(
      *m_dir, u"full.htm"_s, AnchorLines(apptest::NumberedLinks(10000, 10000 + 32767))));
  QTest::mouseClick(m_form->Button1, Qt::LeftButton);
  QVERIFY(m_seams->boxes.empty());
  QCOMPARE(m_form->LinkList().EntryCount(), 32767);
  QCOMPARE(m_form->windowTitle(), u"Linkfang: 32767 URLs collected"_s);
  const std::vector<std::string> full = apptest::Entries(*m_form);

  const QString morePath = apptest::WriteFile(*m_dir, u"MORE.HTM"_s, AnchorLines(more));
  if (dropped) {
    QVERIFY(apptest::Drop(*m_form, {QUrl::fromLocalFile(morePath)}));
  } else {
    m_seams->AnswerDialog(morePath);
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
  }
  QCOMPARE(m_seams->boxes.size(), box.isEmpty() ? 0u : 1u);
  if (!box.isEmpty()) QCOMPARE(m_seams->boxes.front().text, box);
  QVERIFY(apptest::Entries(*m_form) == full);
  QCOMPARE(m_form->windowTitle(), caption);
  QCOMPARE(QApplication::overrideCursor(), nullptr);

  // The list takes commands again: Kill makes room, and the refused link now comes in.
  apptest::SelectRows(m_form->ListBox1, {0});
  QTest::mouseClick(m_form->Button4, Qt::LeftButton);
  QCOMPARE(m_form->LinkList().EntryCount(), 32766);
  QCOMPARE(m_form->windowTitle(), u"Linkfang: 32766 URLs collected"_s);
  m_seams->AnswerDialog(
      apptest::WriteFile(*m_dir, u"one.htm"_s, AnchorLines({{"a new one", "http://new.example"}})));
  QTest::mouseClick(m_form->Button1, Qt::LeftButton);
  QCOMPARE(m_form->LinkList().EntryCount(), 32767);
  QVERIFY(m_form->LinkList().EntryAt(0) == "a new one\xB0 http://new.example");
  QCOMPARE(m_seams->boxes.size(), box.isEmpty() ? 0u : 1u);
}

// Each Info adds a dialog and each OK hides only its own; Quit then leaves no window open.
void HostileInputTest::twoHundredInfos() {
  for (int i = 0; i < 200; ++i) apptest::ClickMenuItem(*m_form, m_form->Hilfe1, m_form->Info1);
  const QList<TBtnRightDlg*> dialogs = m_form->findChildren<TBtnRightDlg*>();
  QCOMPARE(dialogs.size(), 200);
  QVERIFY(std::all_of(dialogs.begin(), dialogs.end(), [](auto* d) { return d->isVisible(); }));
  for (int i = 0; i < 200; ++i) {
    QTest::mouseClick(dialogs[i]->OKBtn, Qt::LeftButton);
    QVERIFY(!dialogs[i]->isVisible());
    if (i + 1 < 200) QVERIFY(dialogs[i + 1]->isVisible());
  }
  QCOMPARE(m_form->findChildren<TBtnRightDlg*>().size(), 200);

  apptest::ClickMenuItem(*m_form, m_form->Hilfe1,
                         m_form->Info1);  // one left open for Quit to close
  QTimer::singleShot(0, m_form.get(),
                     [this] { QTest::mouseClick(m_form->Button3, Qt::LeftButton); });
  QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
  QCOMPARE(QCoreApplication::exec(), 0);
  for (const QWidget* window : QApplication::topLevelWidgets())
    QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
  QVERIFY(m_seams->boxes.empty());
}

// While the error box is open the main window takes no click, key or drop; once it is closed,
// the same input runs its commands again. The box runs as the program runs it, not through
// the test's recorder.
void HostileInputTest::nothingRunsBehindErrorBox() {
  apptest::AddLinks(*m_form, apptest::NumberedLinks(10, 13));
  QListView* list = m_form->ListBox1;
  apptest::SelectRows(list, {0});
  list->setFocus();
  const std::vector<std::string> before = apptest::Entries(*m_form);
  const QUrl page = TitledPage(u"A.HTM"_s);
  const QUrl missing = QUrl::fromLocalFile(m_dir->filePath(u"GONE.HTM"_s));

  const auto clickEverything = [&] {
    for (QPushButton* button : {m_form->Button1, m_form->Button2, m_form->Button4, m_form->Button3})
      QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualRect(list->model()->index(0, 0)).center());
    QTest::mouseClick(m_form->MainMenu1, Qt::LeftButton, {},
                      m_form->MainMenu1->actionGeometry(m_form->Hilfe1->menuAction()).center());
    QTest::keyClick(m_form->windowHandle(), 'd');
    QTest::keyClick(m_form->windowHandle(), 'h');
  };

  struct Seen {
    bool boxFound = false;
    Qt::WindowModality modality = Qt::NonModal;
    QString text;
    bool dropTaken = true;
    bool menuOpened = true;
    std::vector<std::string> entries;
    QString caption;
  } seen;
  const app::MessageBoxRunner recorder = app::SetMessageBoxRunner(nullptr);
  // The import lets timers run before it reads the file; the box comes only after it.
  QTimer poll;
  connect(&poll, &QTimer::timeout, this, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll.stop();
    seen.boxFound = true;
    seen.modality = box->windowModality();
    seen.text = box->text();
    clickEverything();
    seen.dropTaken = apptest::Drop(*m_form, {page});
    QCoreApplication::processEvents();
    seen.menuOpened = m_form->Hilfe1->isVisible();
    seen.entries = apptest::Entries(*m_form);
    seen.caption = m_form->windowTitle();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    // Whatever went wrong, no box may stay open and hold the test.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* open = qobject_cast<QMessageBox*>(window); open && open->isVisible()) open->done(0);
  });
  poll.start(0);
  QVERIFY(apptest::Drop(*m_form, {missing}));
  poll.stop();
  app::SetMessageBoxRunner(recorder);

  QVERIFY(seen.boxFound);
  QCOMPARE(seen.modality, Qt::ApplicationModal);
  QCOMPARE(seen.text, u"Datei nicht gefunden."_s);
  QVERIFY(!seen.dropTaken);
  QVERIFY(!seen.menuOpened);
  QVERIFY(seen.entries == before);
  QCOMPARE(seen.caption, u"Linkfang"_s);
  QCOMPARE(m_seams->unansweredDialogs, 0);
  QVERIFY(m_seams->launched.empty());
  QVERIFY(m_seams->boxes.empty());
  QVERIFY(m_form->isVisible());
  // Handing activation back is the window manager's part, and offscreen there is none.
  m_form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

  // Now the same input reaches the window: the Import and Save dialogs are asked for, Kill
  // and "d" delete, "h" and the double-click open, the drop imports and Quit closes.
  list->setFocus();
  QTest::mouseClick(m_form->Button1, Qt::LeftButton);
  QTest::mouseClick(m_form->Button2, Qt::LeftButton);
  QCOMPARE(m_seams->unansweredDialogs, 2);
  QTest::mouseClick(m_form->Button4, Qt::LeftButton);
  QCOMPARE(m_form->LinkList().EntryCount(), 2);
  list->setFocus();
  QTest::keyClick(m_form->windowHandle(), 'h');
  QCOMPARE(m_seams->launched.size(), 1u);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                     list->visualRect(list->model()->index(0, 0)).center());
  QCOMPARE(m_seams->launched.size(), 2u);
  QVERIFY(apptest::Drop(*m_form, {page}));
  QCOMPARE(m_form->LinkList().EntryCount(), 3);
  QTest::mouseClick(m_form->Button3, Qt::LeftButton);
  QVERIFY(!m_form->isVisible());
}

QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
