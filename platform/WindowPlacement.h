// Where a window goes when its stored place is restored: a place saved on a
// bigger screen, or far outside the screen, still shows the whole window.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace lunet {

// The outer rectangle fitted to the available screen area: no bigger than the
// area, no smaller than minimum (which wins where the two disagree), and
// moved wholly onto the area (to its top left corner where it cannot fit).
QRect fitToScreen(const QRect &outer, const QRect &available, const QSize &minimum);

// Places a top-level window by its outer rectangle (frame included), fitted
// to the available area of the screen that holds the rectangle's centre
// (the primary screen when none does).
void restoreOuterGeometry(QWidget *window, const QRect &outer);

// The window's outer rectangle, frame included.
QRect outerGeometry(const QWidget *window);

} // namespace lunet
