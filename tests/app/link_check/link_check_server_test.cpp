// The Links menu end to end: the real checker against the loopback test server, the host names
// mapped to 127.0.0.1 with the checker's resolve setting, so that nothing needs a name server
// or leaves the machine. A check through the menu gives every entry its state; Select Broken
// and Kill, Replace with Final Address and Undo, and Cancel act on what it found. With
// LINKFANG_CHECK_SHOTS=DIR (docs/make-check-screenshots.sh, under Xvfb and a window manager) it
// leaves pictures of the marks, the progress bar and the results window there.
#include <QAbstractItemModel>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <memory>

#include "app/checker_module/checker_module.h"
#include "app/link_check/check_bar.h"
#include "app/link_check/check_results_window.h"
#include "app/link_check/checker_factory.h"
#include "app/link_check/link_check.h"
#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "links/entry.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// tests/cli/link_server.py on a port of its own, stopped with the object.
class LinkServer {
 public:
  bool Start(const QTemporaryDir& dir) {
    const QString ready = dir.filePath(u"server-ready"_s);
    m_process.setProgram(u"python3"_s);
    m_process.setArguments({QStringLiteral(LINKFANG_LINK_SERVER), u"--ready"_s, ready});
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(10000)) return false;
    if (!QTest::qWaitFor([&] { return QFile::exists(ready); }, 10000)) return false;
    QFile file(ready);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QList<QByteArray> ports = file.readAll().trimmed().split(' ');
    if (ports.size() != 2) return false;
    port = ports[0].toInt();
    refusedPort = ports[1].toInt();
    return port > 0 && refusedPort > 0;
  }
  ~LinkServer() {
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) m_process.kill();
  }

  int port = 0;
  int refusedPort = 0;

 private:
  QProcess m_process;
};

// The windows on the screen, frames included (and the tooltip over them), as DIR/NAME.png, where
// LINKFANG_CHECK_SHOTS names DIR; nothing otherwise.
// False when a picture asked for could not be written.
bool Shoot(const QString& name, const std::vector<QWidget*>& windows, bool withTooltip = false) {
  const QString dir = qEnvironmentVariable("LINKFANG_CHECK_SHOTS");
  if (dir.isEmpty() || windows.empty()) return true;
  // The window manager's frames, once it has put them on (a picture without one is taken all the
  // same); a tooltip's fade.
  for (const QWidget* window : windows)
    (void)QTest::qWaitFor([window] { return window->frameGeometry() != window->geometry(); }, 3000);
  QTest::qWait(400);
  QRect area;
  for (const QWidget* window : windows) area |= window->frameGeometry();
  // The tooltip shown over them, whole.
  for (const QWidget* top : QApplication::topLevelWidgets())
    if (withTooltip && top->isVisible() && top->inherits("QTipLabel")) area |= top->frameGeometry();
  QScreen* screen = windows.front()->screen();
  QDir().mkpath(dir);
  // Now and then the X server gives nothing back while a window is being framed: once more.
  for (int attempt = 0; attempt < 5; ++attempt, QTest::qWait(300)) {
    const QPixmap picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (picture.width() > 1 && picture.save(QDir(dir).filePath(name + u".png"_s))) return true;
  }
  qWarning("no picture of %s: %d,%d %dx%d", qPrintable(name), area.x(), area.y(), area.width(),
           area.height());
  return false;
}

struct Expected {
  const char* title;
  const char* host;  // site, nohost or closed
  const char* path;
  const char* state;  // in words, as a screen reader hears it
  int status;
};
constexpr Expected Entries[] = {
    {"Alive", "site", "/ok", "ok", 200},
    {"Circle", "site", "/loop/a", "loop", 302},
    {"Closed", "closed", "/ok", "refused", 0},
    {"Front", "site", "/front/page", "to front page", 200},
    {"Gone", "site", "/status/404", "dead", 404},
    {"Moved", "site", "/to/301/ok", "moved", 200},
    {"Nowhere", "nohost", "/ok", "no such host", 0},
    {"Private", "site", "/status/403", "blocked", 403},
    {"Temporary", "site", "/to/302/ok", "redirected", 200},
};

}  // namespace

class LinkCheckServerTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void checkThroughTheMenu();
  void cancelKeepsWhatWasChecked();

 private:
  std::string Address(const Expected& entry) const;
  void ImportEntries(const std::vector<apptest::Link>& links);
  void ClickLinksItem(QAction* item);
  bool Running() { return m_form->findChild<app::LinkCheck*>()->Running(); }
  QString StateOf(const char* title);
  int Row(const char* title);

  std::unique_ptr<LinkServer> m_server;
  app::CheckerFactory m_previous;
};

// The proxy variables libcurl honours would send the requests away from loopback.
void LinkCheckServerTest::initTestCase() {
  for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    qunsetenv(name);
}

void LinkCheckServerTest::init() {
  StartForm();
  m_server = std::make_unique<LinkServer>();
  QVERIFY(m_server->Start(*m_dir));
  check::CheckSettings settings;
  const std::string port = std::to_string(m_server->port);
  const std::string closed = std::to_string(m_server->refusedPort);
  settings.resolve = {"site.test:" + port + ":127.0.0.1", "closed.test:" + closed + ":127.0.0.1",
                      "nohost.test:" + port + ":"};
  settings.connectTimeout = std::chrono::seconds(5);
  settings.totalTimeout = std::chrono::seconds(30);
  m_previous = app::SetCheckerFactory([settings] { return app::MakeLinkChecker(settings); });
}

void LinkCheckServerTest::cleanup() {
  StopForm();
  m_server.reset();
  app::SetCheckerFactory(std::move(m_previous));
}

std::string LinkCheckServerTest::Address(const Expected& entry) const {
  const int port =
      std::string_view(entry.host) == "closed" ? m_server->refusedPort : m_server->port;
  return "http://" + std::string(entry.host) + ".test:" + std::to_string(port) + entry.path;
}

void LinkCheckServerTest::ImportEntries(const std::vector<apptest::Link>& links) {
  m_seams->AnswerDialog(WriteLinksPage(u"LINKS.HTM"_s, links));
  apptest::RunControl(*m_form, u"importieren1"_s);
  QCOMPARE(m_form->LinkList().EntryCount(), static_cast<int>(links.size()));
}

void LinkCheckServerTest::ClickLinksItem(QAction* item) {
  apptest::ClickMenuItem(*m_form, m_form->links1, item);
  QTRY_VERIFY(!m_form->links1->isVisible());
  // The offscreen platform leaves the closed menu the active window.
  QTRY_VERIFY((m_form->activateWindow(), QApplication::activeWindow() == m_form.get()));
}

int LinkCheckServerTest::Row(const char* title) {
  return static_cast<int>(apptest::Titles(*m_form).indexOf(QString::fromUtf8(title)));
}

QString LinkCheckServerTest::StateOf(const char* title) {
  return m_form->ListBox1->model()
      ->index(Row(title), 0)
      .data(Qt::AccessibleDescriptionRole)
      .toString();
}

void LinkCheckServerTest::checkThroughTheMenu() {
  std::vector<apptest::Link> links;
  for (const Expected& entry : Entries) links.push_back({entry.title, Address(entry)});
  ImportEntries(links);
  const std::vector<std::string> imported = apptest::Entries(*m_form);
  ClickLinksItem(m_form->checkLinks1);
  QTRY_VERIFY_WITH_TIMEOUT(!Running(), 30000);
  QCOMPARE(apptest::Entries(*m_form), imported);
  const QAbstractItemModel& model = *m_form->ListBox1->model();
  for (const Expected& entry : Entries) {
    QCOMPARE(StateOf(entry.title), QString::fromLatin1(entry.state));
    const QString tip = model.index(Row(entry.title), 0).data(Qt::ToolTipRole).toString();
    QCOMPARE(tip.contains(u"HTTP %1"_s.arg(entry.status)), entry.status != 0);
  }
  const QModelIndex movedRow = model.index(Row("Moved"), 0);
  const QPoint over =
      m_form->ListBox1->viewport()->mapToGlobal(m_form->ListBox1->visualRect(movedRow).center());
  // The pointer on the row, as a user's, so that the tooltip stays for the picture.
  QCursor::setPos(m_form->screen(), over);
  QToolTip::showText(over, movedRow.data(Qt::ToolTipRole).toString(), m_form->ListBox1);
  QVERIFY(Shoot(u"marks"_s, {m_form.get()}, true));
  QToolTip::hideText();
  const QString moved = movedRow.data(Qt::ToolTipRole).toString();
  const std::string alive = Address(Entries[0]);
  QVERIFY2(moved.contains(u"Final address: "_s + QString::fromStdString(alive)), qPrintable(moved));

  if (!qEnvironmentVariableIsEmpty("LINKFANG_CHECK_SHOTS")) {
    apptest::ClickMenuItem(*m_form, m_form->links1, m_form->checkResults1);
    auto* results = m_form->findChild<app::CheckResultsWindow*>();
    QVERIFY(results && QTest::qWaitForWindowExposed(results));
    const QAbstractItemModel& groups = *results->resultsTree->model();
    for (int g = 0; g < groups.rowCount(); ++g)
      if (groups.index(g, 0).data().toString().startsWith(u"moved"_s))
        results->resultsTree->setCurrentIndex(groups.index(0, 0, groups.index(g, 0)));
    QVERIFY(Shoot(u"results"_s, {results}));
    results->close();
  }
  ClickLinksItem(m_form->selectBroken1);
  std::vector<int> broken = {Row("Circle"), Row("Closed"), Row("Gone"), Row("Nowhere")};
  QCOMPARE(apptest::SelectedRows(*m_form), broken);
  m_form->ListBox1->setFocus();
  QTest::keyClick(m_form->ListBox1, Qt::Key_D);
  QCOMPARE(apptest::Titles(*m_form),
           (QStringList{u"Alive"_s, u"Front"_s, u"Moved"_s, u"Private"_s, u"Temporary"_s}));

  ClickLinksItem(m_form->selectMoved1);
  QCOMPARE(apptest::SelectedRows(*m_form), std::vector<int>{Row("Moved")});
  ClickLinksItem(m_form->replaceFinal1);
  const std::string replaced = links::MakeEntry("Moved", alive);
  QCOMPARE(std::string(m_form->LinkList().EntryAt(Row("Moved"))), replaced);
  // Its new address is one the check found working.
  QCOMPARE(StateOf("Moved"), u"ok"_s);
  QTest::keyClick(m_form->ListBox1, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(std::string(m_form->LinkList().EntryAt(Row("Moved"))),
           links::MakeEntry("Moved", Address(Entries[5])));
  QCOMPARE(StateOf("Moved"), u"moved"_s);
  QVERIFY(m_seams->boxes.empty());
}

// Two addresses whose server never answers hold the check; Cancel ends it at once, and the
// three that were decided keep their marks.
void LinkCheckServerTest::cancelKeepsWhatWasChecked() {
  const std::string site = "http://site.test:" + std::to_string(m_server->port);
  ImportEntries({{"Alpha", site + "/ok"},
                 {"Bravo", site + "/other/b"},
                 {"Charlie", site + "/other/c"},
                 {"Delta", site + "/silent/d"},
                 {"Echo", site + "/silent/e"}});
  auto* bar = m_form->findChild<app::CheckBar*>();
  ClickLinksItem(m_form->checkLinks1);
  QTRY_COMPARE_WITH_TIMEOUT(bar->checkProgress->text(), u"3 of 5 checked"_s, 20000);
  QVERIFY(Running());
  QVERIFY(Shoot(u"progress"_s, {m_form.get()}));
  QElapsedTimer cancelled;
  cancelled.start();
  QTest::mouseClick(bar->cancelCheck, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!Running(), 5000);
  qInfo("the check ended %lld ms after Cancel", static_cast<long long>(cancelled.elapsed()));
  QVERIFY(!bar->isVisible());
  for (const char* title : {"Alpha", "Bravo", "Charlie"}) QCOMPARE(StateOf(title), u"ok"_s);
  for (const char* title : {"Delta", "Echo"}) QCOMPARE(StateOf(title), QString());
  QVERIFY(m_seams->boxes.empty());
}

QTEST_MAIN(LinkCheckServerTest)
#include "link_check_server_test.moc"
