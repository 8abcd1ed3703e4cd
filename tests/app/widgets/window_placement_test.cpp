// Where the secondary windows open: beside the main window where a side of the screen has
// room, else where they hide least of it; centred dialogs; always inside the screen's
// available area. The screens are a 1600 x 1000 one at scale 1, 1.5 and 2 (as Qt's
// device-independent pixels see it) and a 1024 x 768 one.
#include "app/widgets/window_placement.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The main window's frame as it opens (199, 101; 500 x 250 and its menu, frame and title).
const QRect Owner(199, 101, 502, 300);
const QSize Wanted(1000, 520);
const QSize Least(560, 280);

}  // namespace

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void besideOwner_data();
  void besideOwner();
  void centredOver_data();
  void centredOver();
  void keptInside_data();
  void keptInside();
};

void WindowPlacementTest::besideOwner_data() {
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QRect>("owner");
  QTest::addColumn<QRect>("placed");  // empty: anywhere inside, hiding least of the owner
  QTest::newRow("scale 1: right of it, the rest of the width")
      << QRect(0, 0, 1600, 1000) << Owner << QRect(701, 101, 899, 520);
  QTest::newRow("scale 1, panel at the top: level with it")
      << QRect(0, 30, 1600, 970) << Owner << QRect(701, 101, 899, 520);
  QTest::newRow("scale 1.5: no side has room") << QRect(0, 0, 1067, 667) << Owner << QRect();
  QTest::newRow("scale 2: the whole screen")
      << QRect(0, 0, 800, 500) << Owner << QRect(0, 0, 800, 500);
  QTest::newRow("1024 x 768: below it")
      << QRect(0, 0, 1024, 768) << Owner << QRect(24, 401, 1000, 367);
  QTest::newRow("owner at the right edge: left of it")
      << QRect(0, 0, 1600, 1000) << QRect(1000, 100, 502, 300) << QRect(0, 100, 1000, 520);
  QTest::newRow("owner low on the screen: above it")
      << QRect(0, 0, 1024, 1000) << QRect(199, 600, 502, 300) << QRect(24, 80, 1000, 520);
  QTest::newRow("second screen to the right")
      << QRect(1600, 0, 1600, 1000) << QRect(1799, 101, 502, 300) << QRect(2301, 101, 899, 520);
  QTest::newRow("owner half off the screen")
      << QRect(0, 0, 1600, 1000) << QRect(-300, -50, 502, 300) << QRect(202, 0, 1000, 520);
}

void WindowPlacementTest::besideOwner() {
  QFETCH(QRect, available);
  QFETCH(QRect, owner);
  QFETCH(QRect, placed);
  const QRect got = app::BesideOwner(owner, Wanted, Least, available);
  QVERIFY2(
      available.contains(got),
      qPrintable(u"%1,%2 %3x%4"_s.arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
  if (placed.isValid()) {
    QCOMPARE(got, placed);
    return;
  }
  // Every corner of the area that the window could take hides as much of the owner or more.
  const QRect hidden = got.intersected(owner);
  const QSize size = got.size();
  for (const QPoint corner :
       {available.topLeft(), available.topRight() - QPoint(size.width() - 1, 0),
        available.bottomLeft() - QPoint(0, size.height() - 1),
        available.bottomRight() - QPoint(size.width() - 1, size.height() - 1)}) {
    const QRect other = QRect(corner, size).intersected(owner);
    QVERIFY(hidden.width() * hidden.height() <= other.width() * other.height());
  }
  QCOMPARE(size, Wanted.boundedTo(available.size()));
}

void WindowPlacementTest::centredOver_data() {
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QSize>("outer");
  QTest::addColumn<QRect>("placed");
  QTest::newRow("fits") << QRect(0, 0, 1600, 1000) << QSize(400, 200) << QRect(250, 151, 400, 200);
  QTest::newRow("as large as the room")
      << QRect(0, 0, 1600, 1000) << QSize(899, 501) << QRect(0, 0, 899, 501);
  QTest::newRow("larger: moved inside")
      << QRect(0, 0, 1600, 1000) << QSize(1200, 700) << QRect(0, 0, 1200, 700);
  QTest::newRow("larger than the screen")
      << QRect(0, 0, 800, 500) << QSize(1200, 700) << QRect(0, 0, 800, 500);
}

void WindowPlacementTest::centredOver() {
  QFETCH(QRect, available);
  QFETCH(QSize, outer);
  QFETCH(QRect, placed);
  QCOMPARE(app::CentredOver(Owner, outer, available), placed);
  const QSize room = app::RoomCentredOver(Owner, available);
  QCOMPARE(app::CentredOver(Owner, room, available).center(), Owner.center());
  QCOMPARE(app::CentredOver(Owner, room + QSize(2, 2), available).center() == Owner.center(),
           false);
}

void WindowPlacementTest::keptInside_data() {
  QTest::addColumn<QRect>("outer");
  QTest::addColumn<QRect>("kept");
  const QRect screen(0, 0, 1600, 1000);
  QTest::newRow("inside: stays") << QRect(701, 101, 899, 520) << QRect(701, 101, 899, 520);
  QTest::newRow("past the right and bottom edges")
      << QRect(900, 700, 840, 440) << QRect(760, 560, 840, 440);
  QTest::newRow("past the left and top edges")
      << QRect(-50, -20, 840, 440) << QRect(0, 0, 840, 440);
  QTest::newRow("larger than the screen: its size, at its top left")
      << QRect(300, 200, 1800, 1100) << screen;
  QTest::newRow("wider only: as wide, moved up inside")
      << QRect(100, 900, 2000, 300) << QRect(0, 700, 1600, 300);
}

// A window the window manager framed larger than asked for goes back inside, moved the least.
void WindowPlacementTest::keptInside() {
  QFETCH(QRect, outer);
  QFETCH(QRect, kept);
  QCOMPARE(app::KeptInside(outer, QRect(0, 0, 1600, 1000)), kept);
}

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
