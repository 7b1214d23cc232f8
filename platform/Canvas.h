// The drawing surface of the viewer and its layouts, with the state and the
// pixels of the classic device context. A canvas measures text at any time
// (through the screen metrics) and draws only while it is bound to a
// QPainter; unbound, the drawing calls do nothing but move the pen.
//
// Text is placed glyph by glyph from the integer advance table, so what is
// drawn stands exactly where the measured extents say. Shapes are drawn
// without antialiasing, with exclusive right and bottom edges.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/Gdi.h"
#include "platform/TextMetrics.h"

#include <QByteArray>
#include <QPointF>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace lunet {

enum class TBrushStyle { bsSolid, bsClear };

// Background modes of text.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment: y names the top of the character cell, or the baseline.
constexpr int TA_TOP = 0;
constexpr int TA_BASELINE = 24;

class TBrush {
public:
    TColor Color() const { return color_; }
    // Setting a colour makes the brush solid.
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);

    std::function<void()> OnChange;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = TBrushStyle::bsSolid;
};

class TPen {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }

private:
    TColor color_ = clBlack;
};

class TCanvas {
public:
    TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;
    virtual ~TCanvas();

    // State. A change of the brush sets the background mode as the brush
    // is realised: solid gives OPAQUE, clear gives TRANSPARENT; SetBkMode
    // sets it directly. Opaque text is backed by the brush colour.
    TFont &Font() { return font_; }
    const TFont &Font() const { return font_; }
    TBrush &Brush() { return brush_; }
    const TBrush &Brush() const { return brush_; }
    TPen &Pen() { return pen_; }
    const TPen &Pen() const { return pen_; }
    int BkMode() const { return bkMode_; }
    void SetBkMode(int mode) { bkMode_ = mode; }
    int TextAlign() const { return textAlign_; }
    void SetTextAlign(int align) { textAlign_ = align; }
    TPoint PenPos() const { return penPos_; }

    // Measurement of the current font.
    const TTextMetric &Metric() const;
    int TextWidth(const QByteArray &text) const { return Metric().TextWidth(text); }
    int TextWidth(const char *text, qsizetype length) const { return Metric().TextWidth(text, length); }
    // The height of the character cell.
    int TextHeight(const QByteArray &text) const;

    // Text at (x, y) (cell top or baseline as the alignment says). In OPAQUE
    // mode the cell, from baseline - ascent to baseline + descent and as wide
    // as the text, is first filled with the brush colour.
    virtual void TextOut(int x, int y, const QByteArray &text);
    // TextOut with everything it paints clipped to clip.
    virtual void TextRect(const TRect &clip, int x, int y, const QByteArray &text);
    virtual void MoveTo(int x, int y);
    // A line from the pen position up to, not including, (x, y).
    virtual void LineTo(int x, int y);
    // Outline in the pen colour, inside filled with a solid brush.
    virtual void Rectangle(int left, int top, int right, int bottom);
    // Fills the rectangle with a solid brush.
    virtual void FillRect(const TRect &rect);
    // The ellipse that fills the box (right and bottom exclusive): outline in
    // the pen colour, inside filled with a solid brush.
    virtual void Ellipse(int left, int top, int right, int bottom);
    // The bitmap at its own size with its top left corner at (x, y).
    virtual void Draw(int x, int y, const TBitmap &bitmap);

    // A printed sheet: text and bitmaps that lie wholly outside box are left
    // out, since a device clip would still keep them in a page's content
    // (a PDF's text). None (the default) leaves everything in.
    void SetVisibleBox(const std::optional<TRect> &box) { visibleBox_ = box; }
    // Whether something that covers box can show.
    bool Shows(const TRect &box) const;
    // The box that text at (x, y) covers in the current font and alignment.
    TRect TextBox(int x, int y, const QByteArray &text) const;

    // Binds the canvas to a painter (null unbinds) and turns the painter's
    // antialiasing off. Each call leaves the painter's pen, brush and clip
    // as it found them.
    void Bind(QPainter *painter);
    QPainter *Painter() const { return painter_; }

private:
    void FontChanged();
    void BrushChanged();
    int Baseline(int y) const;
    void PaintText(int x, int y, const QByteArray &text);

    TFont font_;
    TBrush brush_;
    TPen pen_;
    int bkMode_ = OPAQUE;
    int textAlign_ = TA_TOP;
    TPoint penPos_;
    QPainter *painter_ = nullptr;
    std::optional<TRect> visibleBox_;
    mutable std::shared_ptr<const TTextMetric> metric_;
    mutable TTextMetrics *measuredBy_ = nullptr;
    const TScreenGlyphs *glyphs_ = nullptr; // of font_, until it changes
    // The glyphs and places of the text being drawn, kept between calls.
    std::vector<quint32> glyphRun_;
    std::vector<QPointF> glyphPlaces_;
};

// Binds a canvas to a painter for the lifetime of the binding.
class TCanvasBinding {
public:
    TCanvasBinding(TCanvas &canvas, QPainter &painter) : canvas_(canvas) { canvas.Bind(&painter); }
    ~TCanvasBinding() { canvas_.Bind(nullptr); }
    TCanvasBinding(const TCanvasBinding &) = delete;
    TCanvasBinding &operator=(const TCanvasBinding &) = delete;

private:
    TCanvas &canvas_;
};

// The pixels (x, y) inside a box w x h that the ellipse filling it covers,
// one span [first, last] per row (first > last for an empty row).
struct TEllipseSpan {
    int First;
    int Last;
};
std::vector<TEllipseSpan> EllipseSpans(int width, int height);
// Calls pixel(column, row, edge) for each pixel of the ellipse filling a box
// w x h that an outline covers (edge: a side on the outside), and for the
// inside too when filled.
void ForEachEllipsePixel(int width, int height, bool filled,
                         const std::function<void(int column, int row, bool edge)> &pixel);

} // namespace lunet
