// The window's Save and linkfang-collect --page write the same bytes for the same list on the
// same day, in every locale: one short date for both.
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <clocale>
#include <string>

#include "app/main_window/Unit1.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

// Saves a two-link list from the window, has linkfang-collect write the same list to the same
// path, and compares the two results. The locale reaches the window through setlocale in this
// process and the program through LC_ALL in its environment. cleanup() restores LC_TIME after each
// row, also after one that failed or was skipped.
class LinkPageDateTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void windowAndCommandLineAgree_data();
  void windowAndCommandLineAgree();

 private:
  std::string m_timeLocale;
};

void LinkPageDateTest::init() {
  StartForm();
  // Copied into a string because a later setlocale call may overwrite the text the pointer refers
  // to.
  m_timeLocale = std::setlocale(LC_TIME, nullptr);
}

void LinkPageDateTest::cleanup() {
  std::setlocale(LC_TIME, m_timeLocale.c_str());
  StopForm();
}

void LinkPageDateTest::windowAndCommandLineAgree_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("date");  // how the date line ends
  QTest::newRow("C.UTF-8") << u"C.UTF-8"_s << uR"(\d{1,2}/\d{1,2}/\d\d)"_s;
  QTest::newRow("en_US") << u"en_US.UTF-8"_s << uR"(\d\d/\d\d/\d{4})"_s;
  QTest::newRow("de_DE") << u"de_DE.UTF-8"_s << uR"(\d\d\.\d\d\.\d{4})"_s;
}

void LinkPageDateTest::windowAndCommandLineAgree() {
  QFETCH(QString, locale);
  QFETCH(QString, date);
  // setlocale returns null for a locale the system lacks; the row is then skipped, not failed.
  if (!std::setlocale(LC_TIME, locale.toUtf8().constData()))
    QSKIP(qPrintable(locale + u" is not installed"_s));
  const QString collect = qEnvironmentVariable("LINKFANG_COLLECT");
  QVERIFY2(!collect.isEmpty(), "LINKFANG_COLLECT names no linkfang-collect");
  const QString input = apptest::WriteFile(
      *m_dir, u"links.htm"_s,
      apptest::LinksPage({{"Beta", "http://b.example/"}, {"Alpha", "http://a.example/"}}));
  const QString output = m_dir->filePath(u"page.htm"_s);

  m_form->Import(input.toStdString());
  // The answer has to be waiting before the click, since the file name is asked for during it.
  m_seams->AnswerDialog(output);
  m_form->Button2->click();
  QVERIFY(m_seams->boxes.empty());
  // Read now, because the program below overwrites the same file.
  const std::string fromWindow = apptest::ReadBytes(output);

  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(u"LC_ALL"_s, locale);
  process.setProcessEnvironment(environment);
  process.start(collect, {input, u"--page"_s, output});
  QVERIFY(process.waitForFinished(30000));
  QCOMPARE(process.exitCode(), 0);
  const std::string fromCommandLine = apptest::ReadBytes(output);

  QCOMPARE(QString::fromStdString(fromWindow), QString::fromStdString(fromCommandLine));
  // Equal pages could still share a wrong date, so its form is checked as well. The date column
  // goes in unescaped, as a pattern, and the line must end in CR LF.
  const QRegularExpression dateLine(u"<br><br>2 URLs collected; "_s + date + u"\r\n"_s);
  QVERIFY2(dateLine.match(QString::fromStdString(fromWindow)).hasMatch(), fromWindow.c_str());
}

QTEST_MAIN(LinkPageDateTest)
#include "link_page_date_test.moc"
