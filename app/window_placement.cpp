/*
 * Works out where secondary windows go as plain rectangle arithmetic on outer frames, then applies
 * the result to real widgets. Centred, kept and side placements end in the same clamp, inside(),
 * which can hold a rectangle whole only if its size was first cut to the area. Client sizes gain
 * the frame margins on the way in and lose them again before a resize(), since resize() counts
 * without the frame and move() with it.
 */
#include "app/window_placement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>

namespace app {
namespace {

// rect moved the least that puts it inside area (its top left corner where it is larger).
QRect inside(QRect rect, const QRect& area) {
  // min() pulls the rectangle back from the far edge, then max() lets the near edge win: 400 wide
  // at 1700 in an area from 0 to 1919 goes to 1520. The + 1 is there because right() is the last
  // pixel inside.
  rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() - rect.width() + 1)));
  rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() - rect.height() + 1)));
  return rect;
}

int overlap(const QRect& a, const QRect& b) {
  const QRect both = a.intersected(b);
  return both.isEmpty() ? 0 : both.width() * both.height();
}

struct Side {
  QRect strip;     // the free part of the available area on this side of the owner
  bool beside;     // left or right: the window stands level with the owner's top
  bool nearStart;  // the window touches the strip's right (or bottom) edge, next to the owner
};

// max() leaves an empty strip where the owner reaches to or past the available area's edge. The
// order is one of preference, as BesideOwner takes the first side that fits.
std::array<Side, 4> sides(const QRect& owner, const QRect& available) {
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

// size must already fit the strip, or the final clamp leaves it sticking out. The clamp matters
// where the owner's top or left lies outside the strip or too near its end.
QRect onSide(const Side& side, QSize size, const QRect& owner) {
  QRect placed(side.strip.topLeft(), size);
  if (side.beside) {
    if (side.nearStart) placed.moveRight(side.strip.right());
    placed.moveTop(owner.top());
  } else {
    if (side.nearStart) placed.moveBottom(side.strip.bottom());
    placed.moveLeft(owner.left());
  }
  return inside(placed, side.strip);
}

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
  return inside(placed, available);
}

QSize RoomCentredOver(const QRect& owner, const QRect& available) {
  const QPoint centre = owner.center();
  // The nearer edge limits each direction: with the centre at 500 in an area from 0 to 1919,
  // across is 500 and the width 1001, pixels 0 to 1000. A centre outside the area gives 0.
  const int across = std::min(centre.x() - available.left(), available.right() - centre.x());
  const int down = std::min(centre.y() - available.top(), available.bottom() - centre.y());
  return {std::max(0, 2 * across + 1), std::max(0, 2 * down + 1)};
}

QRect KeptInside(const QRect& outer, const QRect& available) {
  return inside(QRect(outer.topLeft(), outer.size().boundedTo(available.size())), available);
}

QRect BesideOwner(const QRect& owner, QSize outer, QSize minimum, const QRect& available) {
  const QSize wanted = outer.boundedTo(available.size());
  // A minimum above the wanted size is cut to it, so it cannot rule out a side that holds the
  // whole window. Wanted 600 by 500 with a minimum of 300 by 200 fits a strip of 420 by 1040 and
  // becomes 420 by 500.
  const QSize least = minimum.boundedTo(wanted);
  for (const Side& side : sides(owner, available)) {
    if (side.strip.width() >= least.width() && side.strip.height() >= least.height())
      return onSide(side, wanted.boundedTo(side.strip.size()), owner);
  }
  // No side has room: the corner of the available area where the window hides least of the
  // owner.
  const int left = available.left(), top = available.top();
  const int right = available.right() - wanted.width() + 1;
  const int bottom = available.bottom() - wanted.height() + 1;
  const std::array<QRect, 4> corners = {
      QRect(QPoint(right, bottom), wanted), QRect(QPoint(right, top), wanted),
      QRect(QPoint(left, bottom), wanted), QRect(QPoint(left, top), wanted)};
  // On a tie min_element keeps the first corner, so bottom right is preferred.
  return *std::min_element(corners.begin(), corners.end(), [&](const QRect& a, const QRect& b) {
    return overlap(a, owner) < overlap(b, owner);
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
  const QWidget* owner =
      window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
  if (owner == nullptr || owner->screen() == nullptr) return;
  const QMargins frame = FrameMargins(*owner);
  const QRect outer = BesideOwner(owner->frameGeometry(), wanted.grownBy(frame),
                                  minimum.grownBy(frame), owner->screen()->availableGeometry());
  window.setScreen(owner->screen());
  window.resize(outer.size().shrunkBy(frame));
  window.move(outer.topLeft());  // a window's position is its frame's
}

// Needs the native window, whose frame margins turn the placed outer size back into a client size.
// Without one, or when the frame already fits, nothing changes.
void KeepWindowInside(QWidget& window) {
  const QScreen* shown = window.screen();
  if (shown == nullptr || window.windowHandle() == nullptr) return;
  const QRect available = shown->availableGeometry();
  const QRect outer = window.frameGeometry();
  if (available.contains(outer)) return;
  const QRect placed = KeptInside(outer, available);
  window.resize(placed.size().shrunkBy(window.windowHandle()->frameMargins()));
  window.move(placed.topLeft());
}

}  // namespace app
