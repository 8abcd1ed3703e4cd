#include "app/widgets/window_placement.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>

namespace app {
namespace {

// rect moved the least that puts it inside area (its top left corner where it is larger).
QRect Inside(QRect rect, const QRect& area) {
  rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() - rect.width() + 1)));
  rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() - rect.height() + 1)));
  return rect;
}

int Overlap(const QRect& a, const QRect& b) {
  const QRect both = a.intersected(b);
  return both.isEmpty() ? 0 : both.width() * both.height();
}

struct Side {
  QRect strip;     // the free part of the available area on this side of the owner
  bool beside;     // left or right: the window stands level with the owner's top
  bool nearStart;  // the window touches the strip's right (or bottom) edge, next to the owner
};

std::array<Side, 4> Sides(const QRect& owner, const QRect& available) {
  const int right = std::max(0, available.right() - owner.right());
  const int left = std::max(0, owner.left() - available.left());
  const int below = std::max(0, available.bottom() - owner.bottom());
  const int above = std::max(0, owner.top() - available.top());
  return {{
      {QRect(owner.right() + 1, available.top(), right, available.height()), true, false},
      {QRect(available.left(), available.top(), left, available.height()), true, true},
      {QRect(available.left(), owner.bottom() + 1, available.width(), below), false, false},
      {QRect(available.left(), available.top(), available.width(), above), false, true},
  }};
}

QRect OnSide(const Side& side, QSize size, const QRect& owner) {
  QRect placed(side.strip.topLeft(), size);
  if (side.beside) {
    if (side.nearStart) placed.moveRight(side.strip.right());
    placed.moveTop(owner.top());
  } else {
    if (side.nearStart) placed.moveBottom(side.strip.bottom());
    placed.moveLeft(owner.left());
  }
  return Inside(placed, side.strip);
}

// At a fractional scale Qt rounds the screen's area and a frame's margins to whole
// device-independent pixels, each by up to half a pixel: a pixel of room on each side of the
// available area and of the owner keeps the frame whole and off the owner in the display's own
// pixels too.
int RoundingSlack(const QScreen& screen) {
  const qreal ratio = screen.devicePixelRatio();
  return ratio == std::floor(ratio) ? 0 : 1;
}

// The window's own frame once the window manager has framed it; until then the owner's is the
// best guess.
QMargins FrameOf(const QWidget& window, const QWidget& owner) {
  const QWindow* handle = window.windowHandle();
  if (handle != nullptr && !handle->frameMargins().isNull()) return handle->frameMargins();
  return FrameMargins(owner);
}

const QWidget* OwnerOf(const QWidget& window) {
  const QWidget* owner =
      window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
  return owner != nullptr && owner->screen() != nullptr ? owner : nullptr;
}

// The frame window gets beside owner.
QRect FrameBesideOwner(const QWidget& window, const QWidget& owner, QSize wanted, QSize minimum) {
  const QMargins frame = FrameOf(window, owner);
  const int slack = RoundingSlack(*owner.screen());
  // Qt learns of a move of the owner's frame a little after the window manager makes it, and
  // was seen a pixel behind: a pixel more keeps the two frames apart even then.
  const int apart = slack + 1;
  return BesideOwner(owner.frameGeometry().adjusted(-apart, -apart, apart, apart),
                     wanted.grownBy(frame), minimum.grownBy(frame),
                     owner.screen()->availableGeometry().adjusted(slack, slack, -slack, -slack));
}

void PlaceBeside(QWidget& window, const QWidget& owner, QSize wanted, QSize minimum) {
  const QRect outer = FrameBesideOwner(window, owner, wanted, minimum);
  window.setScreen(owner.screen());
  window.resize(outer.size().shrunkBy(FrameOf(window, owner)));
  window.move(outer.topLeft());  // a window's position is its frame's
}

// Places a window anew by its own frame once that is known. A window manager frames a window
// only when it maps it, and a resizable window more heavily than the fixed main window (openbox
// adds a grip along its bottom), so the first placement, by the owner's frame, may leave it
// past the screen's edge; and it may place a window itself before it heeds the position asked
// for. Qt learns the frame at no set moment after the window is mapped, so the watcher asks,
// for a second after the window is first shown, and puts the window back where it belongs
// whenever it stands elsewhere: too short a time to fight the user's own moves. A window
// resized meanwhile is the user's choice, and left alone.
class PlaceOnceFramed : public QObject {
 public:
  PlaceOnceFramed(QWidget& window, QSize wanted, QSize minimum)
      : QObject(&window), m_window(window), m_wanted(wanted), m_minimum(minimum) {
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &PlaceOnceFramed::PlaceIfFramed);
    poll->start(20);
    QTimer::singleShot(5000, this, &QObject::deleteLater);  // never shown, or never framed
  }

 private:
  void PlaceIfFramed() {
    if (m_window.size() != m_placedSize) return deleteLater();
    const QWindow* handle = m_window.windowHandle();
    if (!m_window.isVisible() || handle == nullptr) return;
    if (!m_shown.isValid()) m_shown.start();
    if (m_shown.elapsed() > 1000) return deleteLater();
    const QWidget* owner = OwnerOf(m_window);
    if (handle->frameMargins().isNull() || owner == nullptr) return;
    if (m_window.frameGeometry() == FrameBesideOwner(m_window, *owner, m_wanted, m_minimum)) return;
    PlaceBeside(m_window, *owner, m_wanted, m_minimum);
    m_placedSize = m_window.size();
  }

  QWidget& m_window;
  QSize m_wanted, m_minimum;
  QSize m_placedSize = m_window.size();
  QElapsedTimer m_shown;
};

}  // namespace

QMargins FrameMargins(const QWidget& owner) {
  const QRect inner = owner.geometry();
  const QRect outer = owner.frameGeometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

QRect CentredOver(const QRect& owner, QSize outer, const QRect& available) {
  QRect placed(QPoint(0, 0), outer.boundedTo(available.size()));
  placed.moveCenter(owner.center());
  return Inside(placed, available);
}

QSize RoomCentredOver(const QRect& owner, const QRect& available) {
  const QPoint centre = owner.center();
  const int across = std::min(centre.x() - available.left(), available.right() - centre.x());
  const int down = std::min(centre.y() - available.top(), available.bottom() - centre.y());
  return {std::max(0, 2 * across + 1), std::max(0, 2 * down + 1)};
}

QRect KeptInside(const QRect& outer, const QRect& available) {
  return Inside(QRect(outer.topLeft(), outer.size().boundedTo(available.size())), available);
}

QRect BesideOwner(const QRect& owner, QSize outer, QSize minimum, const QRect& available) {
  const QSize wanted = outer.boundedTo(available.size());
  const QSize least = minimum.boundedTo(wanted);
  for (const Side& side : Sides(owner, available)) {
    if (side.strip.width() >= least.width() && side.strip.height() >= least.height())
      return OnSide(side, wanted.boundedTo(side.strip.size()), owner);
  }
  // No side has room: the corner of the available area where the window hides least of the
  // owner.
  const int left = available.left(), top = available.top();
  const int right = available.right() - wanted.width() + 1;
  const int bottom = available.bottom() - wanted.height() + 1;
  const std::array<QRect, 4> corners = {
      QRect(QPoint(right, bottom), wanted), QRect(QPoint(right, top), wanted),
      QRect(QPoint(left, bottom), wanted), QRect(QPoint(left, top), wanted)};
  return *std::min_element(corners.begin(), corners.end(), [&](const QRect& a, const QRect& b) {
    return Overlap(a, owner) < Overlap(b, owner);
  });
}

void CentreOverOwner(QWidget& window, const QWidget& owner) {
  const QWidget& main = *owner.window();
  const QScreen* screen = main.screen();
  if (screen == nullptr) return;
  const QSize outer = window.size().grownBy(FrameMargins(main));
  // move() places a window by its frame.
  window.move(CentredOver(main.frameGeometry(), outer, screen->availableGeometry()).topLeft());
}

void PlaceBesideOwner(QWidget& window, QSize wanted, QSize minimum) {
  const QWidget* owner = OwnerOf(window);
  if (owner == nullptr) return;
  PlaceBeside(window, *owner, wanted, minimum);
  new PlaceOnceFramed(window, wanted, minimum);
}

}  // namespace app
