/*
 * Shows a picture file in a widget of the picture's size, draws shapes over it and hands mouse
 * events to callbacks. LoadPicture fills picture_ and shares it with shown_. Each shape method
 * collects its pixels in a mask the size of shown_, and apply then changes the marked pixels, so
 * the same shape drawn twice with R2_NOT under the same brush restores what was there. paintEvent
 * only copies shown_ to the screen.
 */
#include "viewer/MultiImage.h"

#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "platform/PathResolver.h"
#include "viewer/ImageLoading.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cstdlib>

namespace lunet {

TPMultiImage::TPMultiImage(QWidget *parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held down.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TPMultiImage::LoadPicture(const QString &name)
{
    const QString file = resolvePath(name);
    int width = 0, height = 0, bits = 0, format = IMG_FMT_UNKNOWN;
    const bool known = ImageFileInfo(name, width, height, bits, format);
    TBitmap bitmap;
    // The picture is read at 256 colours with ordered dither.
    const bool read = ImageLibLoaded() ? known && ReadImageOfFormat(format, file, 8, 1, bitmap,
                                                                   ImageProgressCallback)
                                       : bitmap.LoadFromFile(file);
    if (read && !bitmap.Empty()) {
        // apply casts scan lines to QRgb, which needs this format of four bytes per pixel.
        picture_ = bitmap.image().convertToFormat(QImage::Format_RGB32);
        size_ = picture_.size();
    } else {
        picture_ = QImage();
        size_ = known ? QSize(width, height) : QSize(0, 0);
    }
    shown_ = picture_;
    setFixedSize(size_);
    update();
    if (picture_.isNull())
        MessageDlg(QStringLiteral("Cannot read picture ") + name, MsgDlgType::Error, mbOK);
    return !picture_.isNull();
}

void TPMultiImage::mark(std::vector<bool> &mask, int x, int y) const
{
    // Shapes may reach outside the picture; their outer pixels are dropped here, which also keeps
    // the mask index in range.
    if (x >= 0 && y >= 0 && x < shown_.width() && y < shown_.height())
        mask[size_t(y) * size_t(shown_.width()) + size_t(x)] = true;
}

void TPMultiImage::markLine(std::vector<bool> &mask, QPoint from, QPoint to) const
{
    // Bresenham's line, both ends included.
    int x = from.x(), y = from.y();
    // dy is kept negative, so err balances both axes. From (0,0) to (3,1), dx is 3, dy is -1 and
    // err starts at 2; the marked pixels are (0,0), (1,0), (2,1) and (3,1).
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        mark(mask, x, y);
        if (x == to.x() && y == to.y())
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void TPMultiImage::apply(TRasterOp op, const std::vector<bool> &mask)
{
    const int w = shown_.width();
    for (int y = 0; y < shown_.height(); ++y) {
        // The non-const scanLine detaches shown_ from picture_, which keeps the decoded picture
        // unchanged. R2_NOT flips the three colour bytes and sets alpha back to full: 0xff102030
        // becomes 0xffefdfcf.
        auto *line = reinterpret_cast<QRgb *>(shown_.scanLine(y));
        for (int x = 0; x < w; ++x)
            if (mask[size_t(y) * size_t(w) + size_t(x)])
                line[x] = op == R2_WHITE ? qRgb(255, 255, 255) : (~line[x] & 0x00ffffff) | 0xff000000;
    }
    update();
}

void TPMultiImage::Rectangle(TRasterOp op, int x1, int y1, int x2, int y2)
{
    if (shown_.isNull())
        return;
    // Corners (5,5) and (2,2) cover columns and rows 2 to 4. Equal x or equal y values mark
    // nothing.
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    std::vector<bool> mask(size_t(shown_.width()) * size_t(shown_.height()));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (brushSolid_ || y == top || y == bottom - 1 || x == left || x == right - 1)
                mark(mask, x, y);
    apply(op, mask);
}

void TPMultiImage::Ellipse(TRasterOp op, int left, int top, int right, int bottom)
{
    if (shown_.isNull())
        return;
    std::vector<bool> mask(size_t(shown_.width()) * size_t(shown_.height()));
    ForEachEllipsePixel(right - left, bottom - top, brushSolid_,
                        [&](int column, int row, bool) { mark(mask, left + column, top + row); });
    apply(op, mask);
}

void TPMultiImage::Polygon(TRasterOp op, const QList<QPoint> &points)
{
    if (shown_.isNull() || points.isEmpty())
        return;
    std::vector<bool> mask(size_t(shown_.width()) * size_t(shown_.height()));
    // The modulo joins the last point to the first; a single point marks one pixel.
    for (qsizetype i = 0; i < points.size(); ++i)
        markLine(mask, points[i], points[(i + 1) % points.size()]);
    if (brushSolid_) {
        // Pixels whose centres lie inside, alternate filling.
        QPolygonF shape;
        for (const QPoint &p : points)
            shape << QPointF(p.x() + 0.5, p.y() + 0.5);
        // Limits the scan to the part of the shape that lies on the picture.
        const QRect box = shape.boundingRect().toAlignedRect().intersected(shown_.rect());
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (shape.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill))
                    mark(mask, x, y);
    }
    apply(op, mask);
}

void TPMultiImage::Repaint()
{
    shown_ = picture_;
    update();
}

void TPMultiImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!shown_.isNull())
        painter.drawImage(QRect(QPoint(0, 0), shown_.size()), shown_);
}

void TPMultiImage::reportMove(QPoint at)
{
    // Recorded even without a handler, and before the call, so a press at the same place reports
    // no second move.
    lastReported_ = at;
    if (OnMouseMove)
        guard([&] { OnMouseMove(at.x(), at.y()); });
}

void TPMultiImage::mouseMoveEvent(QMouseEvent *event)
{
    reportMove(event->position().toPoint());
}

void TPMultiImage::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (at != lastReported_)
        reportMove(at);
    // Pressing another button while the left one is held clears this, and no click follows.
    leftDown_ = event->button() == Qt::LeftButton;
    if (OnMouseDown)
        guard([&] { OnMouseDown(event->button(), at.x(), at.y()); });
}

void TPMultiImage::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = leftDown_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Any release ends the press, also one outside the widget or of another button.
    leftDown_ = false;
    if (click && OnClick)
        guard([&] { OnClick(); });
}

} // namespace lunet
