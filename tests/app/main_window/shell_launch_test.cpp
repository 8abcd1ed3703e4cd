// The hand-off to the desktop's opener: which targets go, and that their bytes arrive as sent.
#include "app/main_window/shell_launch.h"

#include <QFile>
#include <QTest>

#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

// Two table-driven tests, each run once per row of its _data method. The first passes targets to
// LaunchDefaultApplication and reads from the seams what was launched. The second calls
// StartUrlOpener directly, so that a script run as a child process reports through a file which
// arguments it got.
class ShellLaunchTest : public QObject {
  Q_OBJECT

 private slots:
  void onlyWebAndMailTargets_data();
  void onlyWebAndMailTargets();
  void openerGetsBytesUnchanged_data();
  void openerGetsBytesUnchanged();
};

void ShellLaunchTest::onlyWebAndMailTargets_data() {
  QTest::addColumn<QByteArray>("target");
  QTest::addColumn<bool>("handed");
  QTest::newRow("http") << QByteArray("http://a.example/") << true;
  QTest::newRow("HTTP") << QByteArray("HTTP://A.EXAMPLE/") << true;
  QTest::newRow("https mixed case") << QByteArray("hTtPs://a.example/") << true;
  QTest::newRow("mailto") << QByteArray("mailto:x@a.example") << true;
  QTest::newRow("file") << QByteArray("file:///etc/passwd") << false;
  QTest::newRow("local path") << QByteArray("/usr/bin/xterm") << false;
  // One slash short of the prefix in the rows above, so a scheme name and colon alone don't pass.
  QTest::newRow("scheme only") << QByteArray("http:/") << false;
  QTest::newRow("leading space") << QByteArray(" http://a.example/") << false;
  QTest::newRow("empty") << QByteArray() << false;
  QTest::newRow("option") << QByteArray("--help") << false;
}

void ShellLaunchTest::onlyWebAndMailTargets() {
  QFETCH(QByteArray, target);
  QFETCH(bool, handed);
  apptest::Seams seams;
  app::LaunchDefaultApplication(target.toStdString());
  QCOMPARE(seams.launched.size(), handed ? 1u : 0u);
  // Reached only when the size matched, as a failed QCOMPARE returns, so front() has an element.
  if (handed) QCOMPARE(seams.launched.front(), target.toStdString());
}

void ShellLaunchTest::openerGetsBytesUnchanged_data() {
  QTest::addColumn<QByteArray>("target");
  QTest::newRow("plain") << QByteArray("http://a.example/");
  QTest::newRow("space, percent, quotes")
      << QByteArray("http://a.example/a b%20c\"d'e$(touch x);|&");
  // A lone F6 or B0 byte is not valid UTF-8, so decoding the target as UTF-8 on the way would
  // change it.
  QTest::newRow("windows-1252 bytes") << QByteArray("http://a.example/K\xF6ln\xB0");
  // The prefix is 17 bytes, so 238 x's make 255.
  QTest::newRow("255 bytes") << QByteArray("http://a.example/") + QByteArray(255 - 17, 'x');
}

// A stand-in xdg-open first on PATH writes its arguments, one per line, NUL-separated.
void ShellLaunchTest::openerGetsBytesUnchanged() {
  QFETCH(QByteArray, target);
  QTemporaryDir dir;
  const QString record = dir.filePath(u"args"_s);
  // The rename makes the record appear under its final name only once complete, so the wait below
  // can't read half of it.
  const QString script = apptest::WriteFile(
      dir, u"xdg-open"_s,
      "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + record.toStdString() +
          ".tmp' && mv '" + record.toStdString() + ".tmp' '" + record.toStdString() + "'\n");
  QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray oldPath = qgetenv("PATH");
  // The old PATH stays behind the folder because the script needs mv.
  qputenv("PATH", QFile::encodeName(dir.path()) + ':' + oldPath);
  const bool started = app::StartUrlOpener(target.toStdString());
  // Restored before QVERIFY, which returns on failure and would leave the changed PATH to later
  // rows.
  qputenv("PATH", oldPath);
  QVERIFY(started);
  QTRY_VERIFY(QFile::exists(record));
  // The single closing NUL also proves one argument: a target split at its space would bring two.
  QCOMPARE(QByteArray::fromStdString(apptest::ReadBytes(record)), target + '\0');
}

QTEST_GUILESS_MAIN(ShellLaunchTest)
#include "shell_launch_test.moc"
