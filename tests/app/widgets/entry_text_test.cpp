// The list shows stored bytes as text without ever changing them.
#include "app/widgets/entry_text.h"

#include <QTest>

// Checks the conversions between stored bytes and shown text: which bytes count as UTF-8, what
// text an entry gives, and which cp1252 bytes a text can be written as. Each test runs once per
// row of the _data slot of the same name and fetches the columns by name, so names and types must
// agree on both sides.
class EntryTextTest : public QObject {
  Q_OBJECT

 private slots:
  void utf8Validity_data();
  void utf8Validity();
  void display_data();
  void display();
  void cp1252Bytes_data();
  void cp1252Bytes();
};

void EntryTextTest::utf8Validity_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("valid");
  QTest::newRow("ascii") << QByteArray("http://a.example/") << true;
  QTest::newRow("two-byte") << QByteArray("K\xC3\xB6ln") << true;
  QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x94\x97") << true;
  QTest::newRow("lone continuation") << QByteArray("a\x80") << false;
  QTest::newRow("cp1252 degree") << QByteArray("\xB0 ") << false;
  // C0 AF spells U+002F, the slash, in two bytes where one is enough. UTF-8 allows only the
  // shortest form, so this and the three-byte spelling below are invalid.
  QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
  QTest::newRow("overlong three-byte") << QByteArray("\xE0\x80\xAF") << false;
  QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
  QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
  QTest::newRow("cut short") << QByteArray("\xE2\x82") << false;
}

void EntryTextTest::utf8Validity() {
  QFETCH(QByteArray, bytes);
  QFETCH(bool, valid);
  QCOMPARE(app::IsValidUtf8(bytes.toStdString()), valid);
}

void EntryTextTest::display_data() {
  QTest::addColumn<QByteArray>("entry");
  QTest::addColumn<QString>("shown");
  QTest::newRow("ascii entry") << QByteArray("Home\xB0 http://a.example/")
                               << QStringLiteral("Home\u00B0 http://a.example/");
  QTest::newRow("utf-8 title") << QByteArray("K\xC3\xB6ln\xB0 http://k.example/")
                               << QStringLiteral("K\u00F6ln\u00B0 http://k.example/");
  QTest::newRow("cp1252 title") << QByteArray("K\xF6ln \x80\x99\xB0 http://k.example/")
                                << QStringLiteral("K\u00F6ln \u20AC\u2122\u00B0 http://k.example/");
  // The title C3 A9 is valid UTF-8 and gives U+00E9, while the lone E9 in the address is not and
  // falls back to cp1252, giving the same letter. Decoded as one run, the whole would be invalid
  // UTF-8 and the title would show as two characters.
  QTest::newRow("parts decoded apart") << QByteArray("\xC3\xA9\xB0 http://x.example/\xE9")
                                       << QStringLiteral("\u00E9\u00B0 http://x.example/\u00E9");
  QTest::newRow("controls and undefined bytes")
      << QByteArray("a\tb\x81\x7F\xB0 http://x.example/\r")
      << QStringLiteral("a\uFFFDb\uFFFD\uFFFD\u00B0 http://x.example/\uFFFD");
  // The bytes E2 80 AE form one character, U+202E, and become a single U+FFFD, not one for each
  // byte; so does U+2066 after the address.
  QTest::newRow("bidi override cannot turn the url around")
      << QByteArray("evil\xE2\x80\xAE\xB0 http://x.example/\xE2\x81\xA6")
      << QStringLiteral("evil\uFFFD\u00B0 http://x.example/\uFFFD");
  QTest::newRow("utf-8 C1 control") << QByteArray("a\xC2\x85z") << QStringLiteral("a\uFFFDz");
  QTest::newRow("utf-8 line and paragraph separators")
      << QByteArray("a\xE2\x80\xA8z\xE2\x80\xA9") << QStringLiteral("a\uFFFDz\uFFFD");
  QTest::newRow("bare url") << QByteArray("http://x.example/")
                            << QStringLiteral("http://x.example/");
  QTest::newRow("title holds the separator") << QByteArray("A\xB0 B\xB0 http://x.example/")
                                             << QStringLiteral("A\u00B0 B\u00B0 http://x.example/");
}

void EntryTextTest::display() {
  QFETCH(QByteArray, entry);
  QFETCH(QString, shown);
  QCOMPARE(app::EntryDisplayText(entry.toStdString()), shown);
}

void EntryTextTest::cp1252Bytes_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("writable");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("ascii") << QStringLiteral("Qt 6") << true << QByteArray("Qt 6");
  QTest::newRow("latin-1 letters")
      << QStringLiteral("K\u00F6ln \u00C4") << true << QByteArray("K\xF6ln \xC4");
  QTest::newRow("cp1252's own") << QStringLiteral("\u20AC\u2122\u0178") << true
                                << QByteArray("\x80\x99\x9F");
  QTest::newRow("beyond cp1252") << QStringLiteral("a\u65E5") << false << QByteArray();
  // Byte 81 is undefined in cp1252, so U+0081 must be refused rather than written as the byte of
  // equal value.
  QTest::newRow("c1 control has no byte") << QStringLiteral("\u0081") << false << QByteArray();
}

// Bytes that the list shows as the text again.
void EntryTextTest::cp1252Bytes() {
  QFETCH(QString, text);
  QFETCH(bool, writable);
  QFETCH(QByteArray, bytes);
  const auto written = app::Cp1252Bytes(text);
  QCOMPARE(written.has_value(), writable);
  // A refused text has no bytes to look at, so the empty bytes column of such rows is not
  // compared.
  if (!written) return;
  QCOMPARE(QByteArray::fromStdString(*written), bytes);
  // Reading back is compared only where the bytes do not happen to be valid UTF-8: U+00C3 U+00B6
  // is written as C3 B6, which as UTF-8 is U+00F6. The ASCII row skips this too.
  if (!app::IsValidUtf8(*written)) QCOMPARE(app::TextFromBytes(*written), text);
}

QTEST_APPLESS_MAIN(EntryTextTest)
#include "entry_text_test.moc"
