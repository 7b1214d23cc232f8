// Where a window goes when its stored place is restored: a place saved on a
// bigger screen, or far outside the screen, still shows the whole window.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace lunet {

// The outer rectangle fitted to the available screen area: no bigger than the
// area, no smaller than minimum (which wins where the two disagree), and
// moved wholly onto the area (to its top left corner where it cannot fit).
QRect fitToScreen(const QRect &outer, const QRect &available, const QSize &minimum);

// The top left corner that keeps a window of this size inside area (its top
// left corner of the area when it cannot fit).
QPoint keepInside(QPoint topLeft, QSize size, const QRect &area);

// Where a window of this outer size goes to stand gap pixels right of
// other, tops level, when it fits there inside area; else moved left (and
// up) just enough to fit wholly.
QPoint placeBeside(const QRect &other, int gap, QSize size, const QRect &area);

// The window's outer size, frame included. A window manager frames a window
// only once it is shown: before that, the frame of framedLike (a window of
// the same kind on view) stands in for its own.
QSize outerSize(const QWidget *window, const QWidget *framedLike);

// Places a top-level window by its outer rectangle (frame included), fitted
// to the available area of the screen that holds the rectangle's centre
// (the primary screen when none does).
void restoreOuterGeometry(QWidget *window, const QRect &outer);

// The window's outer rectangle, frame included.
QRect outerGeometry(const QWidget *window);

} // namespace lunet
