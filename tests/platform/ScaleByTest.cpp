// Rescaling a window's contents by M/D: edges, fonts, fixed sizes and
// aligned controls.
#include "platform/ScaleBy.h"

#include "platform/AlignManager.h"

#include <QFontMetrics>

#include <QHeaderView>
#include <QTableWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace lunet {
namespace {

// One control's geometry before and after scaling by m/d. The name becomes part of the test's
// name.
struct BoundsCase {
    const char *name;
    QRect before;
    int m, d;
    QRect after;
};

class ScaleByBounds : public ::testing::TestWithParam<BoundsCase> {};

// Positions and far edges are rounded, and the size is what lies between them. In "square" the
// left edge 10 x 1.28 = 12.8 becomes 13 and the right edge 35 x 1.28 = 44.8 becomes 45, so the
// width is 32.
TEST_P(ScaleByBounds, EdgesGoThroughMulDiv)
{
    const BoundsCase &c = GetParam();
    QWidget root;
    auto *control = new QWidget(&root);
    control->setGeometry(c.before);
    scaleBy(&root, c.m, c.d);
    EXPECT_EQ(control->geometry(), c.after);
}

// "small" tells edge rounding from size rounding: 2 x 1.25 = 2.5 goes up to 3 and the far edge 4
// becomes 5, leaving a width of 2, where scaling the width alone would give 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleByBounds,
    ::testing::Values(BoundsCase{"square", {10, 10, 25, 25}, 1024, 800, {13, 13, 32, 32}},
                      BoundsCase{"small", {2, 2, 2, 2}, 1000, 800, {3, 3, 2, 2}},
                      BoundsCase{"down", {10, 20, 100, 50}, 640, 800, {8, 16, 80, 40}}),
    [](const auto &info) { return std::string(info.param.name); });

// The shared edge at 25 goes through the same calculation for both controls and lands on 32 in
// each, so neither a gap nor an overlap can open.
TEST(ScaleBy, NeighboursThatTouchStillTouch)
{
    QWidget root;
    auto *a = new QWidget(&root);
    auto *b = new QWidget(&root);
    a->setGeometry(0, 0, 25, 10);
    b->setGeometry(25, 0, 25, 10);
    scaleBy(&root, 1024, 800);
    EXPECT_EQ(a->geometry(), QRect(0, 0, 32, 13));
    EXPECT_EQ(b->geometry(), QRect(32, 0, 32, 13));
}

TEST(ScaleBy, ControlsInsideControlsScaleToo)
{
    QWidget root;
    auto *panel = new QWidget(&root);
    panel->setGeometry(0, 0, 100, 100);
    auto *inner = new QWidget(panel);
    inner->setGeometry(10, 10, 25, 25);
    scaleBy(&root, 1024, 800);
    // Child geometry is relative to its parent, so the panel's own scaling must not be added; 10
    // and 35 become 13 and 45 as they would directly in the window.
    EXPECT_EQ(inner->geometry(), QRect(13, 13, 32, 32));
}

TEST(ScaleBy, CompositeControlsKeepTheirInsides)
{
    QWidget root;
    auto *control = new QWidget(&root);
    control->setGeometry(0, 0, 100, 100);
    // The mark must be set before scaling. The control's own bounds still grow to 128, but its
    // part is left alone, as the control lays out its own insides.
    markComposite(control);
    auto *part = new QWidget(control);
    part->setGeometry(10, 10, 25, 25);
    scaleBy(&root, 1024, 800);
    EXPECT_EQ(control->size(), QSize(128, 128));
    EXPECT_EQ(part->geometry(), QRect(10, 10, 25, 25));
}

// A font's pixel size before scaling by m/d and the size expected after it.
struct FontCase {
    const char *name;
    int m, d;
    int pixels;
    int expected;
};

class ScaleByFonts : public ::testing::TestWithParam<FontCase> {};

// A font set on a control does not follow its parent's, so the window and own must each be scaled.
// The inheriting child follows own; scaling it again would take 16 pixels on to about 20.
TEST_P(ScaleByFonts, FontsSetOnTheWindowOrAControlScale)
{
    const FontCase &c = GetParam();
    QWidget root;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(c.pixels);
    root.setFont(font);
    auto *own = new QWidget(&root);
    own->setFont(font);
    auto *inheriting = new QWidget(own); // takes own's font, is not scaled twice
    scaleBy(&root, c.m, c.d);
    EXPECT_EQ(root.font().pixelSize(), c.expected);
    EXPECT_EQ(own->font().pixelSize(), c.expected);
    EXPECT_EQ(inheriting->font().pixelSize(), c.expected);
}

// 13 pixels by 1.28 are 16.64: the font takes 16, not 17, whose lines would
// need 20 pixels where the design's 15 scale to 19.2.
INSTANTIATE_TEST_SUITE_P(Cases, ScaleByFonts,
                         ::testing::Values(FontCase{"up13", 1024, 800, 13, 16},
                                           FontCase{"up11", 1024, 800, 11, 13},
                                           FontCase{"down13", 640, 800, 13, 10}),
                         [](const auto &info) { return std::string(info.param.name); });

// A scaled font is never bigger than its share of the scale, nor are its
// lines higher than the design's lines scaled; it is the largest such font.
TEST(ScaleBy, AFontsLinesGrowNoFasterThanTheScale)
{
    const auto lineSpacing = [](int pixels) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(pixels);
        return QFontMetrics(font).lineSpacing();
    };
    for (const auto &[m, d] : {std::pair(1024, 800), std::pair(1920, 800), std::pair(1280, 800), std::pair(640, 800)})
        for (int pixels = 8; pixels <= 24; ++pixels) {
            // A fresh window for each size, so that one scaling does not build on the last.
            QWidget root;
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(pixels);
            root.setFont(font);
            scaleBy(&root, m, d);
            const int size = root.font().pixelSize();
            const double share = double(m) / d;
            const std::string name = std::to_string(pixels) + " by " + std::to_string(m) + "/" + std::to_string(d);
            EXPECT_LE(size, pixels * share) << name;
            EXPECT_LE(lineSpacing(size), lineSpacing(pixels) * share) << name;
            // One limit passed by the next larger size is enough. For 13 by 1.28, 17 already
            // exceeds 16.64. For 11, 14 still fits within 14.08, so 13 is right only because the
            // lines at 14 are too high.
            EXPECT_TRUE(size + 1 > pixels * share || lineSpacing(size + 1) > lineSpacing(pixels) * share) << name;
        }
}

TEST(ScaleBy, PointSizesCountAt96PixelsPerInch)
{
    QWidget root;
    // 9 points x 96 / 72 are 12 pixels, and 12 x 1.28 = 15.36 becomes 15.
    root.setFont(QFont(QStringLiteral("Arial"), 9)); // 12 pixels
    scaleBy(&root, 1024, 800);
    EXPECT_EQ(root.font().pixelSize(), 15);
}

TEST(ScaleBy, FixedSizeControlsTakeTheirScaledSize)
{
    QWidget root;
    auto *fixed = new QWidget(&root);
    fixed->setGeometry(0, 0, 25, 25);
    // A fixed size sets both minimum and maximum to 25. Unless those limits scale too, Qt would
    // hold the control at 25 when it is resized to 32.
    fixed->setFixedSize(25, 25);
    auto *bounded = new QWidget(&root);
    bounded->setGeometry(0, 0, 50, 50);
    bounded->setMinimumSize(50, 40);
    scaleBy(&root, 1024, 800);
    EXPECT_EQ(fixed->size(), QSize(32, 32));
    EXPECT_EQ(fixed->minimumSize(), QSize(32, 32));
    EXPECT_EQ(bounded->size(), QSize(64, 64));
    // The minimum scales by itself: 50 becomes 64, and 40 x 1.28 = 51.2 becomes 51.
    EXPECT_EQ(bounded->minimumSize(), QSize(64, 51));
}

TEST(ScaleBy, TopAlignedBarsStackAtTheirScaledHeights)
{
    QWidget root;
    root.resize(400, 300);
    TAlignManager align(&root);
    QWidget *bars[2] = {new QWidget(&root), new QWidget(&root)};
    for (int i = 0; i < 2; ++i) {
        bars[i]->setGeometry(0, 25 * i, 400, 25);
        bars[i]->setFixedHeight(25);
        align.add(bars[i], TAlign::Top);
    }
    scaleBy(&root, 1024, 800);
    // Plain scaling would make the bars 512 wide; alignment keeps them at the window's 400. The
    // second bar starts where the scaled first one ends.
    EXPECT_EQ(bars[0]->geometry(), QRect(0, 0, 400, 32));
    EXPECT_EQ(bars[1]->geometry(), QRect(0, 32, 400, 32));
}

TEST(ScaleBy, ATablesRowsAndColumnEdgesScaleWithIt)
{
    QWidget root;
    auto *table = new QTableWidget(10, 3, &root);
    table->setGeometry(0, 0, 328, 178);
    // The minimum section size comes down first, so that a larger one from the style cannot hold
    // up the small rows.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(17);
    table->horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < 3; ++c)
        table->setColumnWidth(c, QList<int>{24, 120, 180}[c]);
    scaleBy(&root, 1024, 800);
    // 17 x 1.28 = 21.76 becomes 22, in the first row as in the last.
    EXPECT_EQ(table->rowHeight(0), 22);
    EXPECT_EQ(table->rowHeight(9), 22);
    // Right edges 24, 144, 324 become 31, 184, 415.
    EXPECT_EQ(table->columnWidth(0), 31);
    // The width is the distance between rounded edges, 184 - 31. Scaling 120 by itself gives
    // 153.6, hence 154, and the error would add up over the columns.
    EXPECT_EQ(table->columnWidth(1), 153);
    EXPECT_EQ(table->columnWidth(2), 231);
}

} // namespace
} // namespace lunet
