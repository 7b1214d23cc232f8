/*
 * Resolves colours, does rectangle and scaling arithmetic, and draws shapes as exact pixels.
 * Drawing takes the painter's pen and brush or explicit colours, and the outlines, lines and
 * frames end up as filled rectangles in fillPixels, so the pen's width plays no part. System
 * colours pass through ColorToRGB and its fixed table before they reach Qt. Right and bottom edges
 * are exclusive throughout, which is where the many "- 1" terms come from.
 */
#include "platform/Gdi.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace lunet {

namespace {

// What the system colours show on a classic Windows desktop.
constexpr std::array<TColor, 21> classicSystemColors = {
    RGB(0xC0, 0xC0, 0xC0), // clScrollBar
    RGB(0x00, 0x80, 0x80), // clBackground
    RGB(0x00, 0x00, 0x80), // clActiveCaption
    RGB(0x80, 0x80, 0x80), // clInactiveCaption
    RGB(0xC0, 0xC0, 0xC0), // clMenu
    RGB(0xFF, 0xFF, 0xFF), // clWindow
    RGB(0x00, 0x00, 0x00), // clWindowFrame
    RGB(0x00, 0x00, 0x00), // clMenuText
    RGB(0x00, 0x00, 0x00), // clWindowText
    RGB(0xFF, 0xFF, 0xFF), // clCaptionText
    RGB(0xC0, 0xC0, 0xC0), // clActiveBorder
    RGB(0xC0, 0xC0, 0xC0), // clInactiveBorder
    RGB(0x80, 0x80, 0x80), // clAppWorkSpace
    RGB(0x00, 0x00, 0x80), // clHighlight
    RGB(0xFF, 0xFF, 0xFF), // clHighlightText
    RGB(0xC0, 0xC0, 0xC0), // clBtnFace
    RGB(0x80, 0x80, 0x80), // clBtnShadow
    RGB(0x80, 0x80, 0x80), // clGrayText
    RGB(0x00, 0x00, 0x00), // clBtnText
    RGB(0xC0, 0xC0, 0xC0), // clInactiveCaptionText
    RGB(0xFF, 0xFF, 0xFF), // clBtnHighlight
};

// Covers exactly width x height pixels from (left, top); a zero width or height paints nothing.
void fillPixels(QPainter &painter, int left, int top, int width, int height, const QColor &color)
{
    painter.fillRect(QRect(left, top, width, height), color);
}

} // namespace

TColor ColorToRGB(TColor color)
{
    if (!isSystemColor(color))
        return color & 0xFFFFFF;
    // The low byte is the table index: clBtnFace is 0x8000000F, index 15, which shows as 0xC0C0C0.
    // An index past the 21 entries gives black.
    const unsigned index = unsigned(color) & 0xFF;
    return index < classicSystemColors.size() ? classicSystemColors[index] : clBlack;
}

QColor toQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Alpha is dropped and the result is always plain RGB: clBtnFace sent through toQColor and back is
// 0xC0C0C0, no longer clBtnFace.
TColor fromQColor(const QColor &color) { return RGB(color.red(), color.green(), color.blue()); }

bool PtInRect(const TRect &rect, TPoint point)
{
    // In a rectangle 0, 0, 10, 10 the point (9, 9) is inside and (10, 9) is not; an empty
    // rectangle holds no point.
    return point.X >= rect.Left && point.X < rect.Right && point.Y >= rect.Top &&
           point.Y < rect.Bottom;
}

bool IntersectRect(TRect &result, const TRect &a, const TRect &b)
{
    // Worked out in a local first, so result may be the same object as a or b. Rectangles that
    // only touch, one ending at 10 and the other starting there, count as not overlapping.
    const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom)};
    result = r.isEmpty() ? TRect{} : r;
    return !r.isEmpty();
}

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const qint64 product = qint64(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    // Rounding is done on magnitudes because integer division cuts toward zero. 7 * 3 / 2 gives
    // (21 + 1) / 2 = 11, and -7 * 3 / 2 gives -11. The product of two ints fits in 64 bits, so
    // negating it cannot overflow.
    const quint64 magnitude = quint64(product < 0 ? -product : product);
    const quint64 divisor = quint64(std::llabs(qint64(denominator)));
    const quint64 quotient = (magnitude + divisor / 2) / divisor;
    const qint64 result = negative ? -qint64(quotient) : qint64(quotient);
    // A result outside int also gives -1. That is an ordinary result too, as for -1 * 1 / 1, so
    // the value alone does not prove a failure.
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return int(result);
}

void drawRectangle(QPainter &painter, const TRect &rect)
{
    // The corners may come in either order.
    const int left = std::min(rect.Left, rect.Right);
    const int right = std::max(rect.Left, rect.Right);
    const int top = std::min(rect.Top, rect.Bottom);
    const int bottom = std::max(rect.Top, rect.Bottom);
    const int w = right - left;
    const int h = bottom - top;
    if (w <= 0 || h <= 0)
        return;
    const bool hasPen = painter.pen().style() != Qt::NoPen;
    const bool hasBrush = painter.brush().style() != Qt::NoBrush;
    if (!hasPen) {
        // Without a pen the classic call fills one pixel less to the right and bottom.
        if (hasBrush && w > 1 && h > 1)
            painter.fillRect(QRect(left, top, w - 1, h - 1), painter.brush());
        return;
    }
    // The brush fills only what the outline leaves: for 0, 0, 10, 6 that is 8 x 4 from (1, 1),
    // with the pen on columns 0 and 9 and rows 0 and 5.
    if (hasBrush && w > 2 && h > 2)
        painter.fillRect(QRect(left + 1, top + 1, w - 2, h - 2), painter.brush());
    const QColor pen = painter.pen().color();
    fillPixels(painter, left, top, w, 1, pen);
    fillPixels(painter, left, bottom - 1, w, 1, pen);
    fillPixels(painter, left, top, 1, h, pen);
    fillPixels(painter, right - 1, top, 1, h, pen);
}

void drawLine(QPainter &painter, TPoint from, TPoint to)
{
    if (painter.pen().style() == Qt::NoPen || from == to)
        return;
    const QColor pen = painter.pen().color();
    if (from.Y == to.Y) {
        // Going left, the start pixel is drawn and the end is not: from X 5 to 2 fills 3, 4 and 5,
        // hence the + 1. Vertical lines work the same way.
        const int left = from.X < to.X ? from.X : to.X + 1;
        fillPixels(painter, left, from.Y, std::abs(to.X - from.X), 1, pen);
        return;
    }
    if (from.X == to.X) {
        const int top = from.Y < to.Y ? from.Y : to.Y + 1;
        fillPixels(painter, from.X, top, 1, std::abs(to.Y - from.Y), pen);
        return;
    }
    // Any other slope: Bresenham's steps from the start, the end point left out.
    const int dx = std::abs(to.X - from.X);
    const int dy = -std::abs(to.Y - from.Y);
    const int sx = from.X < to.X ? 1 : -1;
    const int sy = from.Y < to.Y ? 1 : -1;
    // dy is negative, so error balances the two directions. From (0, 0) to (3, 1) it starts at 3 -
    // 1 = 2 and the pixels are (0, 0), (1, 0) and (2, 1).
    int error = dx + dy;
    TPoint p = from;
    while (p != to) {
        fillPixels(painter, p.X, p.Y, 1, 1, pen);
        // Taken once per step, so that both tests see the error from before either change; when
        // both hold, the step is diagonal.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.X += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.Y += sy;
        }
    }
}

void Frame3D(QPainter &painter, TRect &rect, TColor topColor, TColor bottomColor, int width)
{
    const QColor top = toQColor(topColor);
    const QColor bottom = toQColor(bottomColor);
    for (int ring = 0; ring < width; ++ring) {
        const int w = rect.width();
        const int h = rect.height();
        if (w > 0 && h > 0) {
            // The top colour stops one pixel short on both edges, leaving the two shared corners
            // to the bottom colour.
            fillPixels(painter, rect.Left, rect.Top, 1, h - 1, top);
            fillPixels(painter, rect.Left, rect.Top, w - 1, 1, top);
            fillPixels(painter, rect.Right - 1, rect.Top, 1, h, bottom);
            fillPixels(painter, rect.Left, rect.Bottom - 1, w, 1, bottom);
        }
        // Shrinks even when nothing was drawn, so the caller gets rect reduced by width on each
        // side: 0, 0, 20, 10 with width 2 ends as 2, 2, 18, 8. A small rect can end with Right
        // below Left.
        rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
}

QIcon drawnPicture(int size, const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    draw(p);
    // Painting must end before the pixmap is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace lunet
