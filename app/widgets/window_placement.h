// Where the program's secondary windows open: over or beside the main window, on its screen,
// and always whole inside that screen's available area (the screen less its panels), frame
// included. All rectangles are outer frames in Qt's device-independent pixels.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace app {

// The frame a window of owner's window manager puts around a window: owner's own frame, which
// the window system knows once owner is shown. Zero where it knows none (offscreen).
QMargins FrameMargins(const QWidget& owner);

// The outer frame of a window of outer size centred over owner, moved inside available.
QRect CentredOver(const QRect& owner, QSize outer, const QRect& available);
// The largest outer size that stands centred over owner inside available.
QSize RoomCentredOver(const QRect& owner, const QRect& available);
// outer no larger than available, moved the least that puts it inside available.
QRect KeptInside(const QRect& outer, const QRect& available);

// The outer frame of a window that would be wanted at outer size, beside owner: right of it,
// else left, below or above, on the first side whose free strip holds at least minimum, as
// large as wanted and the strip allow, level with owner's top (or its left, below and above).
// Where no side has room it gets the available area's size at most and stands where it covers
// least of owner. Always inside available.
QRect BesideOwner(const QRect& owner, QSize outer, QSize minimum, const QRect& available);

// Moves window, a top-level widget about to be shown, so that its frame stands centred over
// owner's window, inside the available area of owner's screen.
void CentreOverOwner(QWidget& window, const QWidget& owner);

// Sizes and moves window, a top-level widget owned by another window and about to be shown, to
// stand BesideOwner that window on its screen, as large as wanted where there is room and no
// smaller than minimum where there is (client sizes; the frame is added). Until the window
// manager has framed window, the owner's frame stands for its own; once it has, the window is
// placed again by its own, whole inside the screen's available area in the display's pixels.
void PlaceBesideOwner(QWidget& window, QSize wanted, QSize minimum);

}  // namespace app
