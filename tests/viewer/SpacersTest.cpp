/*
 * Checks the sections that hold no text: paragraph and heading spaces and the horizontal rule.
 * Their heights follow the document's default font size, so the tests apply defaults before they
 * look at a height or draw. Layout passes the character count through unchanged, and drawing
 * returns the bottom edge, whether or not anything was painted. For the rule, the recorded LineTo
 * calls show which of its two looks the document's background led to.
 */
#include "viewer/Spacers.h"

#include "platform/RecordingCanvas.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace lunet;

namespace {

class SpacersTest : public ::testing::Test {
protected:
    template <class T> T *add(std::unique_ptr<T> section)
    {
        T *raw = section.get();
        doc.AddSection(std::move(section));
        return raw;
    }
    // Applies new defaults to the document and to the sections already in it. clMaroon becomes the
    // text colour, which a flat rule is drawn in.
    void defaults(int size, TColor background = clBtnFace)
    {
        doc.ApplyDefaults("Arial", "Courier New", size, clMaroon, clBlue, background);
    }

    // Declared before installed, which refers to it and so has to be destroyed first.
    TFixedTextMetrics fake;
    TScopedScreenMetrics installed{fake};
    TSectionList doc{nullptr, nullptr};
    TRecordingCanvas canvas;
};

TEST_F(SpacersTest, HeightsFollowTheDefaultFontSize)
{
    defaults(12);
    auto *paragraph = add(std::make_unique<TParagraphSpace>());
    auto *h1 = add(std::make_unique<THeadingSpace>(1));
    auto *rule = add(std::make_unique<THorzLine>());
    struct Case {
        int size, paragraph, h1, rule;
    };
    // The same three sections are measured again after each change of size. The heights scale from
    // those at 12 points and round to the nearest: at 10 points, 14 gives 11.67 and so 12, 16
    // gives 13.33 and so 13, 20 gives 16.67 and so 17.
    for (const Case c : {Case{12, 14, 16, 20}, Case{24, 28, 32, 40}, Case{10, 12, 13, 17}}) {
        defaults(c.size);
        EXPECT_EQ(paragraph->Height, c.paragraph) << c.size;
        EXPECT_EQ(h1->Height, c.h1) << c.size;
        EXPECT_EQ(rule->Height, c.rule) << c.size;
    }
}

TEST_F(SpacersTest, HeadingSpacesByLevel)
{
    defaults(12);
    // Levels outside 1 to 6 get 8, the same as level 4.
    const std::pair<int, int> cases[] = {{0, 8}, {1, 16}, {2, 12}, {3, 10}, {4, 8},
                                         {5, 6}, {6, 4},  {7, 8},  {-1, 8}};
    for (const auto &[level, height] : cases)
        EXPECT_EQ(add(std::make_unique<THeadingSpace>(level))->Height, height) << level;
}

TEST_F(SpacersTest, SpacersTakeTheirHeightAndNoCharacters)
{
    defaults(12);
    auto *space = add(std::make_unique<TParagraphSpace>());
    int maxWidth = 0;
    int curs = 17;
    // A spacer has no characters, so curs comes back as it went in and is also the section's
    // FirstChar. It asks for exactly the width offered.
    EXPECT_EQ(space->LayoutSection(canvas, 0, 300, maxWidth, curs), 14);
    EXPECT_EQ(curs, 17);
    EXPECT_EQ(space->FirstChar, 17);
    EXPECT_EQ(maxWidth, 300);
    EXPECT_EQ(space->DrawSection(canvas, Rect(0, 0, 500, 500), 1000, 10, 40), 54);
    EXPECT_EQ(space->Top, 40);
    EXPECT_TRUE(canvas.Calls.empty());
}

struct Line {
    TPoint from, to;
    TColor color;
    friend bool operator==(const Line &, const Line &) = default;
};

// Turns the recorded calls into comparable lines. A call of another kind fails the test but is
// still added, so the comparison afterwards shows it too.
std::vector<Line> lines(const TRecordingCanvas &canvas)
{
    std::vector<Line> result;
    for (const TCanvasCall &call : canvas.Calls) {
        EXPECT_EQ(call.Op, TCanvasCall::LineTo) << call.describe().toStdString();
        result.push_back({call.From, call.To, call.PenColor});
    }
    return result;
}

TEST_F(SpacersTest, ARuleIsEngravedOnButtonFaceOrAShownBackgroundImage)
{
    auto *rule = add(std::make_unique<THorzLine>());
    const int y = 100;
    const int m = y + 10;
    // A closed box 2 px high around the middle of the 20 px rule, drawn from the bottom left
    // corner: left and top in shadow, right and bottom in highlight. It starts at 10 + 10 and ends
    // at 10 + 600 - 10.
    const std::vector<Line> engraved = {
        {{20, m + 2}, {20, m}, clBtnShadow},
        {{20, m}, {600, m}, clBtnShadow},
        {{600, m}, {600, m + 2}, clBtnHighlight},
        {{600, m + 2}, {20, m + 2}, clBtnHighlight},
    };
    const std::vector<Line> flat = {{{20, m}, {600, m}, clMaroon}};
    struct Case {
        TColor background;
        bool imagesOn;
        bool bitmap;
        const std::vector<Line> &expected;
    };
    // A background image counts only when images are on and a bitmap is there; either one alone
    // leaves the rule flat.
    const Case cases[] = {
        {clBtnFace, false, false, engraved},
        {RGB(0xFF, 0xFF, 0xFF), false, false, flat},
        {RGB(0xC0, 0xC0, 0xC0), false, false, flat}, // the colour of a button face is not one
        {RGB(0xFF, 0xFF, 0xFF), true, true, engraved},
        {RGB(0xFF, 0xFF, 0xFF), false, true, flat},
        {RGB(0xFF, 0xFF, 0xFF), true, false, flat},
    };
    // One rule serves all cases, so each round sets the background, the image switch and the
    // bitmap anew.
    for (const Case &c : cases) {
        defaults(12, c.background);
        doc.ImagesOn = c.imagesOn;
        doc.BackgroundBitmap.reset(c.bitmap ? new TBitmap(QImage(4, 4, QImage::Format_RGB32)) : nullptr);
        int maxWidth = 0;
        int curs = 0;
        rule->LayoutSection(canvas, y, 600, maxWidth, curs);
        EXPECT_EQ(maxWidth, 600);
        canvas.Clear();
        EXPECT_EQ(rule->DrawSection(canvas, Rect(0, 0, 800, 800), 1000, 10, y), y + 20);
        EXPECT_EQ(lines(canvas), c.expected) << canvas.describe().toStdString();
    }
}

TEST_F(SpacersTest, ARuleOutsideThePaintedRectangleDrawsNothing)
{
    defaults(12);
    auto *rule = add(std::make_unique<THorzLine>());
    int maxWidth = 0;
    int curs = 0;
    rule->LayoutSection(canvas, 0, 600, maxWidth, curs);
    struct Case {
        TRect rect;
        bool drawn;
    };
    // The rule covers 100 to 120 and is drawn when its bottom is at or past the rectangle's top
    // and its top is before the rectangle's bottom.
    const Case cases[] = {
        {Rect(0, 120, 800, 300), true},  // its bottom is the top: still drawn
        {Rect(0, 121, 800, 300), false}, // wholly above
        {Rect(0, 0, 800, 100), false},   // its top is the bottom
        {Rect(0, 0, 800, 101), true},
    };
    for (const Case &c : cases) {
        canvas.Clear();
        // Top and the returned bottom are set even when nothing is drawn, so a caller can place
        // what follows.
        EXPECT_EQ(rule->DrawSection(canvas, c.rect, 1000, 10, 100), 120);
        EXPECT_EQ(rule->Top, 100);
        EXPECT_EQ(!canvas.Calls.empty(), c.drawn) << c.rect.Top << ".." << c.rect.Bottom;
    }
}

} // namespace
