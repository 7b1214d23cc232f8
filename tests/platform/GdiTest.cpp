/*
 * Pins down the colour, rectangle, rounding and drawing helpers to the results of the classic
 * Windows calls, pixel by pixel where they draw. Most checks are tables run through parameterised
 * tests. The drawing tests paint onto a small white image, and all but the last of them compare it
 * as rows of letters, so a failure prints the picture. One rule runs through the rectangles and
 * lines: the right and bottom edges, and the end point of a line, are exclusive.
 */
#include "platform/Gdi.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace lunet {
namespace {

// --- colours ---------------------------------------------------------------

struct SystemColorCase {
    // The colour as code names it, and the plain value it must resolve to. A colour that is plain
    // already, such as clNavy, has to come back unchanged.
    TColor color;
    TColor rgb;
};

class SystemColors : public ::testing::TestWithParam<SystemColorCase> {};

TEST_P(SystemColors, ResolveToClassicValues)
{
    EXPECT_EQ(ColorToRGB(GetParam().color), GetParam().rgb);
}

// The lowest byte is red and the third is blue, the reverse of the usual web notation. So 0x00FFFF
// is yellow, and 0x800000 is navy, the same value as RGB(0, 0, 0x80).
INSTANTIATE_TEST_SUITE_P(Gdi, SystemColors,
                         ::testing::Values(SystemColorCase{clBtnFace, 0xC0C0C0},
                                           SystemColorCase{clBtnShadow, 0x808080},
                                           SystemColorCase{clBtnHighlight, 0xFFFFFF},
                                           SystemColorCase{clWindow, 0xFFFFFF},
                                           SystemColorCase{clWindowText, 0x000000},
                                           SystemColorCase{clBtnText, 0x000000},
                                           SystemColorCase{clWindowFrame, 0x000000},
                                           SystemColorCase{clHighlight, RGB(0, 0, 0x80)},
                                           SystemColorCase{clGrayText, 0x808080},
                                           SystemColorCase{clYellow, 0x00FFFF},
                                           SystemColorCase{clNavy, 0x800000}));

TEST(Gdi, SystemColoursCompareByIdentityNotByWhatTheyShow)
{
    // Both show as 0xC0C0C0, but the system colour keeps its own code. Code that compares colours
    // must therefore not resolve them first, or the two would become one.
    EXPECT_NE(clBtnFace, clSilver);
    EXPECT_EQ(ColorToRGB(clBtnFace), ColorToRGB(clSilver));
    EXPECT_NE(clBtnShadow, clGrayText);
    EXPECT_TRUE(isSystemColor(clBtnFace));
    EXPECT_FALSE(isSystemColor(clWhite));
}

TEST(Gdi, QColorConversionRoundTripsPlainColours)
{
    EXPECT_EQ(toQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    // A system colour is resolved on the way to QColor: 0x80 is 128 in each channel. The QColor
    // holds just the channels, so converting back cannot restore the system code.
    EXPECT_EQ(toQColor(clBtnShadow), QColor(128, 128, 128));
    EXPECT_EQ(fromQColor(QColor(200, 100, 50)), RGB(200, 100, 50));
}

// --- rectangles ------------------------------------------------------------

struct PointCase {
    TPoint point;
    bool inside;
};

// One rectangle spanning x from 10 to 29 and y from 20 to 39 serves for all points. The table
// takes both inner corners and one point just beyond each side.
class PointInRect : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointInRect, RightAndBottomEdgesAreOutside)
{
    EXPECT_EQ(PtInRect(Rect(10, 20, 30, 40), GetParam().point), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Gdi, PointInRect,
                         ::testing::Values(PointCase{{10, 20}, true}, PointCase{{29, 39}, true},
                                           PointCase{{30, 25}, false}, PointCase{{15, 40}, false},
                                           PointCase{{9, 25}, false}, PointCase{{15, 19}, false}));

TEST(Gdi, EmptyRectangleHoldsNoPoint)
{
    // With left and right both 5, no x can be at least 5 and below 5, although the point lies on
    // the left edge and within the height.
    EXPECT_FALSE(PtInRect(Rect(5, 5, 5, 10), {5, 7}));
}

struct IntersectCase {
    TRect a;
    TRect b;
    TRect expected;
};

class Intersect : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(Intersect, GivesTheCommonPartOrTheEmptyRectangle)
{
    // Starts from a value that no case expects, so the call has to write the result even when the
    // rectangles do not meet.
    TRect result = Rect(-1, -1, -1, -1);
    const bool meet = IntersectRect(result, GetParam().a, GetParam().b);
    EXPECT_EQ(result, GetParam().expected);
    // The return value and the result must agree: true exactly when the common part is not empty.
    EXPECT_EQ(meet, !GetParam().expected.isEmpty());
}

// The common part takes the larger left and top and the smaller right and bottom. In the last case
// these are 0, 2, 3 and 4, from two rectangles that each reach beyond the other.
INSTANTIATE_TEST_SUITE_P(
    Gdi, Intersect,
    ::testing::Values(IntersectCase{Rect(0, 0, 10, 10), Rect(5, 5, 20, 20), Rect(5, 5, 10, 10)},
                      IntersectCase{Rect(0, 0, 10, 10), Rect(2, 3, 4, 5), Rect(2, 3, 4, 5)},
                      // Touching edges do not overlap: the right edge is exclusive.
                      IntersectCase{Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), TRect{}},
                      IntersectCase{Rect(0, 0, 10, 10), Rect(30, 30, 40, 40), TRect{}},
                      IntersectCase{Rect(-5, 0, 3, 10), Rect(0, 2, 8, 4), Rect(0, 2, 3, 4)}));

// --- MulDiv ----------------------------------------------------------------

struct MulDivCase {
    int number;
    int numerator;
    int denominator;
    int expected;
};

class MulDivRounding : public ::testing::TestWithParam<MulDivCase> {};

// The product is rounded to the nearest whole number, with a half moving away from zero on either
// side: 5 / 2 gives 3 and -5 / 2 gives -3. A plain integer division would cut both to 2 and -2.
TEST_P(MulDivRounding, RoundsHalvesAwayFromZero)
{
    const auto &c = GetParam();
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

// The 98 percent rows show both directions: 33 * 98 / 100 is 32.34 and gives 32, 66 * 98 / 100 is
// 64.68 and gives 65. The last row is the one negation that does not fit: -INT_MIN is one more
// than INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Gdi, MulDivRounding,
    ::testing::Values(MulDivCase{5, 1, 2, 3}, MulDivCase{-5, 1, 2, -3}, MulDivCase{5, -1, 2, -3},
                      MulDivCase{5, 1, -2, -3}, MulDivCase{-5, -1, 2, 3}, MulDivCase{7, 1, 3, 2},
                      MulDivCase{8, 1, 3, 3}, MulDivCase{-8, 1, 3, -3}, MulDivCase{-1, 1, 3, 0},
                      MulDivCase{33, 98, 100, 32}, MulDivCase{66, 98, 100, 65},
                      MulDivCase{0, 5, 7, 0},
                      // The product needs 64 bits.
                      MulDivCase{100000, 100000, 100000, 100000},
                      MulDivCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                      // No divisor, or a result beyond 32 bits: -1, never a trap.
                      MulDivCase{5, 3, 0, -1}, MulDivCase{0, 0, 0, -1},
                      MulDivCase{INT_MAX, 2, 1, -1}, MulDivCase{INT_MIN, -1, 1, -1}));

// --- drawing ---------------------------------------------------------------

// Paints onto a white image and spells it row by row: '.' white, 'R' red,
// 'B' blue, '?' anything else.
QStringList painted(int width, int height, const std::function<void(QPainter &)> &paint)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    // The painter has to finish before the pixels are read and before the image goes away.
    painter.end();
    QStringList rows;
    for (int y = 0; y < height; ++y) {
        QString row;
        for (int x = 0; x < width; ++x) {
            // The mask drops the alpha byte, which is set in this format. Blended or otherwise
            // unexpected colours come out as a question mark, so smoothing would be noticed.
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            row += c == 0xFFFFFF ? '.' : c == 0xFF0000 ? 'R' : c == 0x0000FF ? 'B' : '?';
        }
        rows << row;
    }
    return rows;
}

struct RectangleCase {
    // Printed on failure. The test itself is named by its index, because these texts hold blanks,
    // which gtest does not accept in names.
    const char *name;
    bool pen;
    bool brush;
    QStringList expected;
};

class RectanglePixels : public ::testing::TestWithParam<RectangleCase> {};

// Rect(1, 1, 6, 5) is 5 wide and 4 high, and the outline has to stay inside it, on x 1 to 5 and y
// 1 to 4. QPainter::drawRect given that size with a one-pixel pen would cover one column and one
// row more.
TEST_P(RectanglePixels, CoverTheClassicCallsPixels)
{
    const auto &c = GetParam();
    const QStringList rows = painted(8, 6, [&](QPainter &p) {
        p.setPen(c.pen ? QPen(Qt::red) : QPen(Qt::NoPen));
        p.setBrush(c.brush ? QBrush(Qt::blue) : QBrush(Qt::NoBrush));
        drawRectangle(p, Rect(1, 1, 6, 5));
    });
    EXPECT_EQ(rows, c.expected) << c.name << "\n" << rows.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Gdi, RectanglePixels,
    ::testing::Values(
        RectangleCase{"pen and brush", true, true,
                      {"........", ".RRRRR..", ".RBBBR..", ".RBBBR..", ".RRRRR..", "........"}},
        RectangleCase{"outline only", true, false,
                      {"........", ".RRRRR..", ".R...R..", ".R...R..", ".RRRRR..", "........"}},
        // Without a pen the fill stops one pixel short on the right and bottom.
        RectangleCase{"fill only", false, true,
                      {"........", ".BBBB...", ".BBBB...", ".BBBB...", "........", "........"}}),
    [](const auto &info) { return std::to_string(info.index); });

// Pen and brush are both set, so it is the zero width that keeps the image white. A plain outline
// of that width would still leave a vertical stroke.
TEST(Gdi, EmptyRectangleDrawsNothing)
{
    const QStringList rows = painted(4, 4, [](QPainter &p) {
        p.setPen(Qt::red);
        p.setBrush(Qt::blue);
        drawRectangle(p, Rect(1, 1, 1, 3));
    });
    EXPECT_EQ(rows, QStringList({"....", "....", "....", "...."}));
}

struct LineCase {
    TPoint from;
    TPoint to;
    QStringList expected;
};

class LinePixels : public ::testing::TestWithParam<LineCase> {};

// QPainter::drawLine paints both ends, so the helper has to leave out the last pixel. From x 1 to
// 6 it covers 1 to 5, and backwards from 6 to 1 it covers 6 to 2.
TEST_P(LinePixels, LeaveOutTheEndPoint)
{
    const auto &c = GetParam();
    const QStringList rows = painted(8, 5, [&](QPainter &p) {
        p.setPen(Qt::red);
        drawLine(p, c.from, c.to);
    });
    EXPECT_EQ(rows, c.expected) << rows.join('\n').toStdString();
}

// Horizontal, vertical and diagonal lines all follow the rule, and a line from a point to itself
// paints nothing.
INSTANTIATE_TEST_SUITE_P(
    Gdi, LinePixels,
    ::testing::Values(
        LineCase{{1, 1}, {6, 1}, {"........", ".RRRRR..", "........", "........", "........"}},
        LineCase{{6, 1}, {1, 1}, {"........", "..RRRRR.", "........", "........", "........"}},
        LineCase{{2, 0}, {2, 4}, {"..R.....", "..R.....", "..R.....", "..R.....", "........"}},
        LineCase{{2, 4}, {2, 0}, {"........", "..R.....", "..R.....", "..R.....", "..R....."}},
        LineCase{{0, 0}, {4, 4}, {"R.......", ".R......", "..R.....", "...R....", "........"}},
        LineCase{{3, 3}, {3, 3}, {"........", "........", "........", "........", "........"}}));

// Two rings are drawn from the outside in. Within each ring the second colour owns the whole right
// column and bottom row, including the top right and bottom left corners: row 0 ends in one red
// pixel and row 1 in two.
TEST(Gdi, FramesGiveTheCornersToTheBottomColour)
{
    TRect rect = Rect(0, 0, 6, 5);
    const QStringList rows = painted(6, 5, [&](QPainter &p) { Frame3D(p, rect, clBlue, clRed, 2); });
    EXPECT_EQ(rows, QStringList({"BBBBBR", "BBBBRR", "BB..RR", "BRRRRR", "RRRRRR"}))
        << rows.join('\n').toStdString();
    // The rectangle is changed in place and shrinks by the frame width on each side: 0, 0, 6, 5
    // with width 2 leaves 2, 2, 4, 3. The caller can go on to fill the inside.
    EXPECT_EQ(rect, Rect(2, 2, 4, 3));
}

// On a 3 by 3 image a one-pixel frame leaves just the centre. The shadow colour must arrive as
// 0x808080 and not as its system code.
TEST(Gdi, FramesResolveSystemColours)
{
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TRect rect = Rect(0, 0, 3, 3);
    Frame3D(painter, rect, clBtnShadow, clBtnShadow, 1);
    painter.end();
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
}

} // namespace
} // namespace lunet
