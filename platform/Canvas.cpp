/*
 * Draws text, shapes and bitmaps through a borrowed QPainter, working out text positions from
 * integer metrics. The font and brush report changes through OnChange: a font change drops the
 * cached metrics and glyphs, a brush change resets the background mode. Measuring fills the
 * metrics cache on demand and needs no painter. Text goes from TextOut or TextRect, after the
 * visible-box test, to PaintText, which fills the cell, places the glyphs and draws the underline.
 */
#include "platform/Canvas.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lunet {

void TBrush::SetColor(TColor color)
{
    color_ = color;
    style_ = TBrushStyle::bsSolid;
    if (OnChange)
        OnChange();
}

void TBrush::SetStyle(TBrushStyle style)
{
    style_ = style;
    if (OnChange)
        OnChange();
}

TCanvas::TCanvas()
{
    // Both handlers capture this; a copied canvas would carry handlers that still change the
    // original.
    font_.OnChange = [this] { FontChanged(); };
    brush_.OnChange = [this] { BrushChanged(); };
}

TCanvas::~TCanvas() = default;

void TCanvas::FontChanged()
{
    // Both caches belong to the old font and go together: measuring with one font and drawing with
    // another would put glyphs at wrong places.
    metric_.reset();
    glyphs_ = nullptr;
}

void TCanvas::BrushChanged()
{
    // A change of the brush, even to the same colour, overwrites a mode set with SetBkMode, so
    // SetBkMode has to come after the brush calls.
    bkMode_ = brush_.Style() == TBrushStyle::bsSolid ? OPAQUE : TRANSPARENT;
}

const TTextMetric &TCanvas::Metric() const
{
    // A stand-in installed after the last measurement answers from now on.
    TTextMetrics &metrics = ScreenMetrics();
    if (!metric_ || measuredBy_ != &metrics) {
        metric_ = metrics.Measure(font_);
        measuredBy_ = &metrics;
    }
    return *metric_;
}

int TCanvas::TextHeight(const QByteArray &) const { return Metric().Height(); }

int TCanvas::Baseline(int y) const
{
    // With ascent 12, y = 100 as the cell top gives baseline 112; under TA_BASELINE it stays 100.
    return textAlign_ == TA_BASELINE ? y : y + Metric().Ascent;
}

void TCanvas::PaintText(int x, int y, const QByteArray &text)
{
    const TTextMetric &metric = Metric();
    const int baseline = Baseline(y);
    const int width = metric.TextWidth(text);
    // The cell is filled before the glyphs, or it would cover them, and also when the font has no
    // valid glyphs.
    if (bkMode_ == OPAQUE && width > 0)
        painter_->fillRect(QRect(x, baseline - metric.Ascent, width, metric.Height()),
                           toQColor(brush_.Color()));
    if (text.isEmpty())
        return;

    if (!glyphs_)
        glyphs_ = &ScreenGlyphs(font_);
    if (!glyphs_->Valid)
        return;
    const qsizetype count = text.size();
    glyphRun_.resize(count);
    glyphPlaces_.resize(count);
    // Places are offsets from the run's start: advances of 7, 5 and 6 put the glyphs at 0, 7 and
    // 12.
    int advance = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        glyphRun_[i] = glyphs_->Glyphs[byte];
        glyphPlaces_[i] = QPointF(advance, 0);
        advance += metric.Advance(byte);
    }
    QGlyphRun run;
    run.setRawFont(glyphs_->Raw);
    // setRawData does not copy: both arrays must stay unchanged until drawGlyphRun has returned.
    run.setRawData(glyphRun_.data(), glyphPlaces_.data(), int(count));
    // Glyphs take their colour from the pen's solid brush alone: a pen that
    // already has it stays, and one that had to change goes back after.
    const QColor color = toQColor(font_.Color());
    const QPen previous = painter_->pen();
    const bool penChanges = previous.style() == Qt::NoPen || previous.brush().style() != Qt::SolidPattern
                            || previous.color() != color;
    if (penChanges)
        painter_->setPen(color);
    painter_->drawGlyphRun(QPointF(x, baseline), run);
    if (penChanges)
        painter_->setPen(previous);
    // Glyph runs carry no decoration when drawn: the underline is ours, under
    // the run's whole advance so that adjacent runs join up.
    if (font_.Style() & fsUnderline) {
        const QRawFont &raw = glyphs_->Raw;
        // Rounding could give 0 for a small font; at least 1 keeps the line below the baseline and
        // visible.
        const int offset = std::max(1, qRound(raw.underlinePosition()));
        const int thickness = std::max(1, qRound(raw.lineThickness()));
        painter_->fillRect(QRect(x, baseline + offset, width, thickness), color);
    }
}

bool TCanvas::Shows(const TRect &box) const
{
    if (!visibleBox_)
        return true;
    TRect common;
    return IntersectRect(common, box, *visibleBox_);
}

TRect TCanvas::TextBox(int x, int y, const QByteArray &text) const
{
    const int top = Baseline(y) - Metric().Ascent;
    // Width and height are at least 1, so empty text still has a box that can be tested against
    // the visible one.
    return Rect(x, top, x + std::max(1, TextWidth(text)), top + std::max(1, Metric().Height()));
}

void TCanvas::TextOut(int x, int y, const QByteArray &text)
{
    if (!painter_ || (visibleBox_ && !Shows(TextBox(x, y, text))))
        return;
    // Painting text puts the pen back itself: a whole save and restore of
    // the painter would cost more than the text.
    PaintText(x, y, text);
}

void TCanvas::TextRect(const TRect &clip, int x, int y, const QByteArray &text)
{
    if (!painter_ || !Shows(clip) || !Shows(TextBox(x, y, text)))
        return;
    painter_->save();
    // IntersectClip narrows a clip the painter already has instead of replacing it; restore brings
    // the old one back.
    painter_->setClipRect(QRect(clip.Left, clip.Top, clip.width(), clip.height()),
                          Qt::IntersectClip);
    PaintText(x, y, text);
    painter_->restore();
}

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int x, int y)
{
    // The pen moves before the painter test, so positions stay right on an unbound canvas too.
    const TPoint from = penPos_;
    penPos_ = {x, y};
    if (!painter_)
        return;
    painter_->save();
    painter_->setPen(toQColor(pen_.Color()));
    drawLine(*painter_, from, penPos_);
    painter_->restore();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (!painter_)
        return;
    painter_->save();
    painter_->setPen(toQColor(pen_.Color()));
    if (brush_.Style() == TBrushStyle::bsSolid)
        painter_->setBrush(toQColor(brush_.Color()));
    else
        painter_->setBrush(Qt::NoBrush);
    drawRectangle(*painter_, Rect(left, top, right, bottom));
    painter_->restore();
}

void TCanvas::FillRect(const TRect &rect)
{
    if (!painter_ || rect.isEmpty() || brush_.Style() != TBrushStyle::bsSolid)
        return;
    painter_->fillRect(QRect(rect.Left, rect.Top, rect.width(), rect.height()),
                       toQColor(brush_.Color()));
}

std::vector<TEllipseSpan> EllipseSpans(int width, int height)
{
    // A pixel belongs to the ellipse when its centre lies inside the ellipse
    // inscribed in the box; a small tolerance keeps exact halves inside.
    constexpr double tolerance = 1e-9;
    std::vector<TEllipseSpan> spans;
    if (width <= 0 || height <= 0)
        return spans;
    const double a = width / 2.0;
    const double b = height / 2.0;
    for (int row = 0; row < height; ++row) {
        // A 4 x 4 box has a = b = 2. Row 0: dy = -0.75, rest = 0.4375, half is about 1.32, so the
        // span is columns 1 to 2. Row 1: dy = -0.25, half is about 1.94, and the span is 0 to 3.
        const double dy = (row + 0.5 - b) / b;
        const double rest = 1.0 - dy * dy;
        if (rest < 0) {
            spans.push_back({0, -1});
            continue;
        }
        const double half = a * std::sqrt(rest);
        spans.push_back({int(std::ceil(a - half - 0.5 - tolerance)),
                         int(std::floor(a + half - 0.5 + tolerance))});
    }
    return spans;
}

void ForEachEllipsePixel(int width, int height, bool filled,
                         const std::function<void(int column, int row, bool edge)> &pixel)
{
    const std::vector<TEllipseSpan> spans = EllipseSpans(width, height);
    // Rows outside the box count as outside, which makes the whole top and bottom rows edge
    // pixels.
    const auto inside = [&](int row, int column) {
        return row >= 0 && row < int(spans.size()) && column >= spans[row].First &&
               column <= spans[row].Last;
    };
    for (int row = 0; row < int(spans.size()); ++row) {
        for (int column = spans[row].First; column <= spans[row].Last; ++column) {
            // The outline is every pixel with a side on the outside.
            const bool edge = !inside(row - 1, column) || !inside(row + 1, column) ||
                              !inside(row, column - 1) || !inside(row, column + 1);
            if (edge || filled)
                pixel(column, row, edge);
        }
    }
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    if (!painter_)
        return;
    const QColor outline = toQColor(pen_.Color());
    const QColor fill = toQColor(brush_.Color());
    // The painter's pen and brush are not used, so nothing needs saving. With a clear brush only
    // edge pixels arrive here.
    ForEachEllipsePixel(right - left, bottom - top, brush_.Style() == TBrushStyle::bsSolid,
                        [&](int column, int row, bool edge) {
                            painter_->fillRect(QRect(left + column, top + row, 1, 1), edge ? outline : fill);
                        });
}

void TCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    if (!painter_ || bitmap.Empty() ||
        !Shows(Rect(x, y, x + bitmap.Width(), y + bitmap.Height())))
        return;
    painter_->drawImage(QPoint(x, y), bitmap.image());
}

void TCanvas::Bind(QPainter *painter)
{
    // The painter is not owned and must outlive the binding; its antialiasing hint stays off after
    // unbinding.
    painter_ = painter;
    if (painter_)
        painter_->setRenderHint(QPainter::Antialiasing, false);
}

} // namespace lunet
