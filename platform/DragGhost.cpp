/*
 * Shows a drag outline as a window cut down to dots by its mask. showAt rebuilds the mask when the
 * size changes, then places, shows and raises the window; paintEvent colours what the mask lets
 * through. Both use isDot, so the white points fall on visible pixels.
 */
#include "platform/DragGhost.h"

#include <QBitmap>
#include <QPainter>

namespace lunet {
namespace {

// The focus rectangle's dots: every other pixel of the outline.
bool isDot(int x, int y) { return (x + y) % 2 == 0; }

// The rows include the corners, so the columns run from 1 to bottom - 1. A 5 x 3 outline has dots
// at x = 0, 2 and 4 in rows 0 and 2, and none in row 1, where 0 + 1 and 4 + 1 are odd.
QBitmap dottedOutline(QSize size)
{
    QBitmap mask(size);
    mask.fill(Qt::color0);
    QPainter p(&mask);
    p.setPen(Qt::color1);
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    for (int x = 0; x <= right; ++x)
        for (int y : {0, bottom})
            if (isDot(x, y))
                p.drawPoint(x, y);
    for (int y = 1; y < bottom; ++y)
        for (int x : {0, right})
            if (isDot(x, y))
                p.drawPoint(x, y);
    return mask;
}

} // namespace

TDragGhost::TDragGhost()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                           Qt::X11BypassWindowManagerHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("DragGhost"));
}

void TDragGhost::showAt(const TRect &rect)
{
    // An empty or inverted rectangle becomes one pixel wide or high, so the mask keeps at least
    // the dot at (0, 0).
    const QSize size(std::max(1, rect.width()), std::max(1, rect.height()));
    if (size != this->size() || mask().isEmpty())
        setMask(dottedOutline(size));
    setGeometry(rect.Left, rect.Top, size.width(), size.height());
    if (!isVisible())
        show();
    raise();
}

TRect TDragGhost::Rect() const
{
    const QRect g = geometry();
    // QRect::right() is left + width - 1, so the exclusive edges are computed from the width and
    // height.
    return lunet::Rect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

void TDragGhost::paintEvent(QPaintEvent *)
{
    // Dark and light dots in turn, so the outline shows on any background.
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(Qt::white);
    // In the top row the dots are x = 0, 2, 4, 6. Their halves 0, 1, 2, 3 make 2 and 6 white and
    // leave 0 and 4 black.
    for (int x = 0; x < width(); ++x)
        for (int y : {0, height() - 1})
            if (isDot(x, y) && (x / 2) % 2 == 1)
                p.drawPoint(x, y);
    for (int y = 0; y < height(); ++y)
        for (int x : {0, width() - 1})
            if (isDot(x, y) && (y / 2) % 2 == 1)
                p.drawPoint(x, y);
}

} // namespace lunet
