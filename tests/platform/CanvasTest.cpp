/*
 * Checks what a canvas paints, pixel by pixel, on small in-memory images. Shapes are compared as
 * rows of characters, while text is checked against its measured cell or by painting the same
 * thing in two ways and comparing the images. A canvas reaches an image only through a
 * TCanvasBinding to a QPainter, so the tests bind first, draw, and finish the painter before they
 * read pixels. Tests that expect exact text sizes install fixed metrics first, and the recording
 * canvas logs its calls so that no painter is needed.
 */
#include "platform/Canvas.h"
#include "platform/RecordingCanvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace lunet;

namespace {

QImage whiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill has to come before anything is drawn or
    // compared.
    image.fill(Qt::white);
    return image;
}

// The image as rows of characters: '.' white, 'P' pen (black), 'B' brush (blue).
QStringList rows(const QImage &image)
{
    QStringList result;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so 0xFF0000FF reads as 0x0000FF and becomes 'B'. A
            // blended edge pixel matches none of the three colours and shows up as '?'.
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            row += pixel == 0xFFFFFF ? '.' : pixel == 0x000000 ? 'P' : pixel == 0x0000FF ? 'B' : '?';
        }
        result << row;
    }
    return result;
}

// Runs draw on a white image with a black pen and a blue brush, the colours that rows() can name.
// The callback comes after both are set, so it may override them.
template <class Draw> QStringList drawn(int w, int h, Draw draw)
{
    QImage image = whiteImage(w, h);
    QPainter painter(&image);
    TCanvas canvas;
    TCanvasBinding binding(canvas, painter);
    canvas.Pen().SetColor(clBlack);
    canvas.Brush().SetColor(clBlue);
    draw(canvas);
    painter.end();
    return rows(image);
}

TEST(Canvas, ShapesCoverTheClassicPixels)
{
    // Right and bottom are exclusive: 2, 2, 6, 5 covers columns 2 to 5 and rows 2 to 4, with the
    // outline inside that box.
    EXPECT_EQ(drawn(8, 7, [](TCanvas &c) { c.Rectangle(2, 2, 6, 5); }),
              QStringList({"........",
                           "........",
                           "..PPPP..",
                           "..PBBP..",
                           "..PPPP..",
                           "........",
                           "........"}));
    // The end point is not painted: a line from 0 to 5 fills columns 0 to 4.
    EXPECT_EQ(drawn(7, 2, [](TCanvas &c) { c.MoveTo(0, 0); c.LineTo(5, 0); }),
              QStringList({"PPPPP..", "......."}));
    EXPECT_EQ(drawn(7, 6, [](TCanvas &c) { c.Ellipse(0, 0, 5, 5); }),
              QStringList({".PPP...",
                           "PBBBP..",
                           "PBBBP..",
                           "PBBBP..",
                           ".PPP...",
                           "......."}));
    // The style has to be cleared here, after drawn() has set the brush colour, because setting a
    // colour makes the brush solid again.
    EXPECT_EQ(drawn(7, 6, [](TCanvas &c) { c.Brush().SetStyle(TBrushStyle::bsClear); c.Ellipse(1, 0, 6, 5); }),
              QStringList({"..PPP..",
                           ".P...P.",
                           ".P...P.",
                           ".P...P.",
                           "..PPP..",
                           "......."}));
    // Only the brush is used, with no pen outline, and the far edges are again left out: columns 1
    // to 3, rows 1 and 2.
    EXPECT_EQ(drawn(5, 4, [](TCanvas &c) { c.FillRect(Rect(1, 1, 4, 3)); }),
              QStringList({".....", ".BBB.", ".BBB.", "....."}));
}

// Setting a brush colour has two side effects, so code that wants a clear brush or transparent
// text must ask for it after the colour.
TEST(Canvas, BrushColourMakesTheBrushSolidAndTheTextOpaque)
{
    TCanvas canvas;
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    EXPECT_EQ(canvas.BkMode(), TRANSPARENT);
    canvas.Brush().SetColor(clYellow);
    EXPECT_EQ(canvas.Brush().Style(), TBrushStyle::bsSolid);
    EXPECT_EQ(canvas.BkMode(), OPAQUE);
    canvas.SetBkMode(TRANSPARENT);
    EXPECT_EQ(canvas.BkMode(), TRANSPARENT);
}

TEST(Canvas, UnboundItMeasuresAndMovesThePenButDrawsNothing)
{
    // Fixed metrics make the expected sizes independent of the installed fonts: at size 12 four
    // characters measure 40, so 10 each.
    TFixedTextMetrics fake;
    TScopedScreenMetrics installed(fake);
    TCanvas canvas;
    canvas.Font().SetSize(12);
    EXPECT_EQ(canvas.TextWidth("abcd"), 40);
    EXPECT_EQ(canvas.TextHeight("x"), 16);
    canvas.MoveTo(3, 4);
    canvas.LineTo(9, 4);
    canvas.TextOut(0, 0, "x");
    canvas.Ellipse(0, 0, 5, 5);
    // LineTo moves the pen to its end point even with nothing to draw on; the text and the ellipse
    // leave it there.
    EXPECT_EQ(canvas.PenPos(), (TPoint{9, 4}));

    // A new font size is measured anew.
    canvas.Font().SetSize(24);
    EXPECT_EQ(canvas.TextHeight("x"), 32);
}

TEST(Canvas, OpaqueTextFillsExactlyItsCell)
{
    for (int align : {TA_TOP, TA_BASELINE}) {
        QImage image = whiteImage(120, 60);
        QPainter painter(&image);
        TCanvas canvas;
        TCanvasBinding binding(canvas, painter);
        canvas.Font().SetName("Times New Roman");
        canvas.Font().SetSize(14);
        canvas.Font().SetColor(clRed);
        canvas.Brush().SetColor(clBlue);
        canvas.SetTextAlign(align);
        // Descenders, an accented capital and a trailing space reach for the cell's edges, and the
        // space has no ink of its own, so only the background can fill it.
        const QByteArray text = "Agjy \xc9";
        canvas.TextOut(7, 25, text);
        painter.end();

        const TTextMetric &metric = canvas.Metric();
        // With TA_BASELINE the given y is the baseline, so the cell starts one ascent higher; an
        // ascent of 18 would put its top at 7.
        const int top = align == TA_TOP ? 25 : 25 - metric.Ascent;
        const QRect cell(7, top, canvas.TextWidth(text), metric.Height());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
                if (cell.contains(x, y)) {
                    // Inside the cell a pixel may be background, glyph or a blend of the two, but
                    // not untouched white.
                    ASSERT_NE(pixel, 0xFFFFFFu) << x << "," << y << " align " << align;
                } else {
                    // Outside, only pure background blue is forbidden, which leaves room for glyph
                    // ink that overhangs the cell.
                    ASSERT_NE(pixel, 0x0000FFu) << x << "," << y << " align " << align;
                }
            }
    }
}

TEST(Canvas, TextDrawnInPiecesLandsWhereTheWholeDoes)
{
    // A fixed seed repeats the same texts on each run with the same C library, so a failure can be
    // reproduced.
    std::srand(11);
    for (int points : {9, 12, 20}) {
        for (TFontStyles style : {TFontStyles(0), fsBold, fsItalic | fsUnderline}) {
            for (int round = 0; round < 4; ++round) {
                QByteArray text;
                // Gives 1 to 24 bytes, each from 33 to 255, so control characters and the space
                // stay out.
                for (int i = 1 + std::rand() % 24; i > 0; --i)
                    text += char(33 + std::rand() % 223);
                // The split may fall at 0 or at the full length, so an empty piece is covered as
                // well.
                const int split = std::rand() % (text.size() + 1);
                const QByteArray first = text.left(split);
                const QByteArray second = text.mid(split);

                QImage whole = whiteImage(600, 50);
                QImage pieces = whole;
                TCanvas canvas;
                canvas.Font().SetName("Times New Roman");
                canvas.Font().SetSize(points);
                canvas.Font().SetStyle(style);
                // With an opaque background the second piece could paint over ink of the first
                // that leans across the split, as italics do.
                canvas.SetBkMode(TRANSPARENT);
                // The second piece is placed by the width of the first, so widths must add up
                // exactly, with no kerning or rounding across the split.
                ASSERT_EQ(canvas.TextWidth(text), canvas.TextWidth(first) + canvas.TextWidth(second));
                {
                    QPainter painter(&whole);
                    TCanvasBinding binding(canvas, painter);
                    canvas.TextOut(5, 5, text);
                }
                {
                    QPainter painter(&pieces);
                    TCanvasBinding binding(canvas, painter);
                    canvas.TextOut(5, 5, first);
                    canvas.TextOut(5 + canvas.TextWidth(first), 5, second);
                }
                // Two blank images would also be equal, so this makes sure that there is something
                // to compare.
                ASSERT_NE(whole, whiteImage(600, 50)) << "no glyph drawn";
                ASSERT_TRUE(whole == pieces) << text.toHex().constData() << " split " << split
                                             << " size " << points << " style " << style;
            }
        }
    }
}

TEST(Canvas, TextTakesTheFontColourWhateverPenThePainterHoldsAndLeavesThatPen)
{
    // Large sizes are drawn as outlines rather than from the glyph cache.
    for (int points : {14, 80}) {
        const auto paint = [points](const QPen &held, QPen &after) {
            QImage image = whiteImage(260, 130);
            QPainter painter(&image);
            painter.setPen(held);
            TCanvas canvas;
            TCanvasBinding binding(canvas, painter);
            canvas.Font().SetName("Times New Roman");
            canvas.Font().SetSize(points);
            canvas.Font().SetColor(clRed);
            canvas.SetBkMode(TRANSPARENT);
            canvas.TextOut(2, 2, "Hex");
            // The pen is read while the painter is still active, because end() gives up its state.
            after = painter.pen();
            painter.end();
            return image;
        };
        QPen after;
        // The reference is painted with a solid pen already in the font's colour; each other pen
        // must give the same image.
        const QImage expected = paint(QPen(Qt::red), after);
        ASSERT_NE(expected, whiteImage(260, 130)) << "no glyph drawn";
        // This pen and the last two in the list are red like the font but differ in style, brush
        // or width, so comparing colours alone would not show that the pen needs replacing.
        QPen clearRed(Qt::NoPen);
        clearRed.setColor(Qt::red);
        for (const QPen &held : {QPen(Qt::black), QPen(Qt::blue, 3), clearRed,
                                 QPen(QBrush(Qt::red, Qt::Dense4Pattern), 1), QPen(Qt::red, 5, Qt::DashLine)}) {
            EXPECT_TRUE(paint(held, after) == expected)
                << held.color().name().toStdString() << " style " << held.style() << " size " << points;
            EXPECT_EQ(after, held);
        }
    }
}

TEST(Canvas, TextRectClipsWhatItPaints)
{
    QImage image = whiteImage(60, 30);
    QPainter painter(&image);
    TCanvas canvas;
    TCanvasBinding binding(canvas, painter);
    canvas.Font().SetSize(14);
    canvas.Brush().SetColor(clBlue);
    // The text starts at x 0, left of the rectangle, and is long enough to run past its right
    // edge, so both sides need clipping.
    canvas.TextRect(Rect(10, 0, 20, 30), 0, 0, "MMMMMMMM");
    painter.end();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            if (x < 10 || x >= 20) {
                ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
            }
    // Shows that the clip did not simply suppress everything: near the top of the rectangle the
    // text background is painted.
    EXPECT_EQ(image.pixel(15, 2) & 0xFFFFFF, 0x0000FFu);
}

TEST(Canvas, DrawsABitmapAtItsOwnSize)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    EXPECT_EQ(drawn(6, 4, [&](TCanvas &c) { c.Draw(2, 1, TBitmap(picture)); }),
              QStringList({"......", "..PPP.", "..PPP.", "......"}));
    // An empty bitmap must draw nothing.
    EXPECT_EQ(drawn(3, 1, [&](TCanvas &c) { c.Draw(0, 0, TBitmap()); }), QStringList({"..."}));
}

TEST(RecordingCanvas, LogsEachCallWithTheStateInForce)
{
    TFixedTextMetrics fake;
    TScopedScreenMetrics installed(fake);
    TRecordingCanvas canvas;
    canvas.Pen().SetColor(clBtnShadow);
    canvas.MoveTo(1, 2);
    canvas.LineTo(8, 2);
    canvas.Font().SetName("Arial");
    canvas.Font().SetColor(clNavy);
    canvas.SetBkMode(TRANSPARENT);
    canvas.SetTextAlign(TA_BASELINE);
    canvas.TextOut(4, 30, "hi");
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Rectangle(0, 0, 5, 6);

    // Three entries for many calls: MoveTo and the state setters are not logged themselves but
    // show up in the entries that follow. The assert also guards the indexing below.
    ASSERT_EQ(canvas.Calls.size(), 3u) << canvas.describe().toStdString();
    const TCanvasCall &line = canvas.Calls[0];
    EXPECT_EQ(line.Op, TCanvasCall::LineTo);
    // The start point comes from the earlier MoveTo.
    EXPECT_EQ(line.From, (TPoint{1, 2}));
    EXPECT_EQ(line.To, (TPoint{8, 2}));
    EXPECT_EQ(line.PenColor, clBtnShadow);
    const TCanvasCall &text = canvas.Calls[1];
    EXPECT_EQ(text.Text, "hi");
    EXPECT_EQ(text.To, (TPoint{4, 30}));
    EXPECT_EQ(text.FontName, "Arial");
    EXPECT_EQ(text.FontColor, clNavy);
    EXPECT_EQ(text.BkMode, TRANSPARENT);
    EXPECT_EQ(text.TextAlign, TA_BASELINE);
    // The box holds the arguments as passed, not the pixels covered, so right and bottom stay 5
    // and 6.
    EXPECT_EQ(canvas.Calls[2].Box, Rect(0, 0, 5, 6));
    EXPECT_EQ(canvas.Calls[2].BrushStyle, TBrushStyle::bsClear);
    EXPECT_EQ(canvas.CallsOf(TCanvasCall::LineTo).size(), 1u);
}

} // namespace
