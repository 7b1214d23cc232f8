#include "platform/WindowPlacement.h"

#include "platform/Screen.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace lunet {
namespace {

// One side of the rectangle: its length fitted between minimum and the
// area, then its start moved so that it ends inside the area.
void fitSide(int &start, int &length, int areaStart, int areaLength, int minimum)
{
    length = std::max(std::min(length, areaLength), minimum);
    const int last = areaStart + areaLength - length;
    start = last < areaStart ? areaStart : std::clamp(start, areaStart, last);
}

} // namespace

QRect fitToScreen(const QRect &outer, const QRect &available, const QSize &minimum)
{
    int left = outer.left(), width = outer.width();
    int top = outer.top(), height = outer.height();
    fitSide(left, width, available.left(), available.width(), minimum.width());
    fitSide(top, height, available.top(), available.height(), minimum.height());
    return {left, top, width, height};
}

QPoint keepInside(QPoint topLeft, QSize size, const QRect &area)
{
    return fitToScreen(QRect(topLeft, size), area, size).topLeft();
}

QPoint placeBeside(const QRect &other, int gap, QSize size, const QRect &area)
{
    return keepInside(QPoint(other.left() + other.width() + gap, other.top()), size, area);
}

QSize outerSize(const QWidget *window, const QWidget *framedLike)
{
    // Asking for the frame does not make the window: made before its first
    // show, a window would take a later move as its client's place.
    QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && framedLike && framedLike->windowHandle())
        frame = framedLike->windowHandle()->frameMargins();
    return window->size().grownBy(frame);
}

void restoreOuterGeometry(QWidget *window, const QRect &outer)
{
    // The frame around the client area, as far as the platform knows it
    // before the window is shown.
    window->winId();
    const QMargins margins = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint()) + extra;
    const QRect area = screenArea(outer.center());
    const QRect fitted = area.isEmpty() ? outer : fitToScreen(outer, area, minimum);
    window->move(fitted.topLeft());
    window->resize(fitted.size() - extra);
}

QRect outerGeometry(const QWidget *window) { return window->frameGeometry(); }

} // namespace lunet
