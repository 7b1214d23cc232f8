#include "viewer/ListItems.h"

#include "tests/viewer/SectionFixture.h"

using namespace lunet;
using namespace sectiontest;

namespace {

class ListItemTest : public SectionFixture {
protected:
    void layoutAndDraw(TSection *section, int x = 10)
    {
        int maxWidth = 0;
        int curs = 0;
        section->LayoutSection(canvas, 0, 500, maxWidth, curs);
        canvas.Clear();
        section->DrawSection(canvas, Rect(0, 0, 1000, 1000), 1000, x, 0);
    }
    std::vector<TCanvasCall> ellipses() const { return canvas.CallsOf(TCanvasCall::Ellipse); }
};

TEST_F(ListItemTest, NumbersStandRightAlignedLeftOfTheText)
{
    // The empty text keeps add from appending anything before ChangeFont, so the whole word gets
    // 24 points while the number keeps the 12 points given to the constructor.
    auto *item = add<TOListItem>("", 1, 12, *font(), QByteArray());
    item->ChangeFont(*font(24)); // the item's text is larger than its number
    item->AppendText("item");
    layoutAndDraw(item);

    const auto calls = canvas.CallsOf(TCanvasCall::TextOut);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Text, "12.");
    EXPECT_EQ(calls[0].FontSize, 12);
    // Level 1 puts the text at 10 + 35 = 45. The three characters of the number take 30 px and end
    // 5 px before it. The baseline is that of the 24 point line: 34 - 8 = 26.
    EXPECT_EQ(calls[0].To, (TPoint{45 - 5 - 30, 34 - 8}));
    EXPECT_EQ(calls[0].BkMode, TRANSPARENT);
    EXPECT_EQ(calls[1].Text, "item");
    EXPECT_EQ(calls[1].To.X, 45);

    auto *big = add<TOListItem>("x", 0, 1234567, *font(), QByteArray());
    layoutAndDraw(big);
    // A number of seven digits is drawn without the dot.
    EXPECT_EQ(canvas.CallsOf(TCanvasCall::TextOut)[0].Text, "1234567");
}

TEST_F(ListItemTest, BulletColoursFollowTheLevelOnSystemBackgrounds)
{
    // The colours repeat every three levels: 0 and 3 are red, 1 and 4 navy, 2 and 5 maroon.
    const struct {
        TColor background;
        int level;
        TColor color;
    } cases[] = {
        {clBtnFace, 0, clRed},   {clBtnFace, 1, clNavy},  {clBtnFace, 2, clMaroon},
        {clBtnFace, 3, clRed},   {clBtnFace, 4, clNavy},  {clBtnFace, 5, clMaroon},
        {clWindow, 1, clNavy},   {clWindow, 2, clMaroon}, {clWindow, 3, clRed},
    };
    for (const auto &c : cases) {
        doc.BackgroundColor = c.background;
        auto *item = add<TUListItem>("text", c.level, *font(), QByteArray());
        layoutAndDraw(item);
        // Left edge of the text. At level 2 it is 80, so the bullet's box runs from 70 to 75.
        const int xl = 10 + 35 * c.level;
        ASSERT_EQ(ellipses().size(), 1u);
        const TCanvasCall bullet = ellipses()[0];
        EXPECT_EQ(bullet.Box, Rect(xl - 10, 7, xl - 5, 12)) << c.level;
        EXPECT_EQ(bullet.BrushColor, c.color) << c.level;
        EXPECT_EQ(bullet.BrushStyle, TBrushStyle::bsSolid);
        EXPECT_EQ(bullet.PenColor, c.color) << c.level;
        // Drawing leaves the brush in the background colour and the pen in the text colour, not in
        // the bullet's.
        EXPECT_EQ(canvas.Brush().Color(), c.background);
        EXPECT_EQ(canvas.Brush().Style(), TBrushStyle::bsSolid);
        EXPECT_EQ(canvas.Pen().Color(), textColor);
    }
}

TEST_F(ListItemTest, OtherBackgroundsGetAHollowBulletInTheTextColour)
{
    for (const TColor background : {RGB(0xFF, 0xFF, 0xFF), RGB(0xC0, 0xC0, 0xC0)}) {
        doc.BackgroundColor = background;
        auto *item = add<TUListItem>("text", 1, *font(), QByteArray());
        // A pen colour left over from earlier drawing must not reach the bullet.
        canvas.Pen().SetColor(clLime);
        layoutAndDraw(item);
        ASSERT_EQ(ellipses().size(), 1u);
        EXPECT_EQ(ellipses()[0].BrushStyle, TBrushStyle::bsClear);
        EXPECT_EQ(ellipses()[0].PenColor, textColor);
        EXPECT_EQ(canvas.Brush().Color(), background);
        EXPECT_EQ(canvas.Brush().Style(), TBrushStyle::bsSolid);
    }
}

TEST_F(ListItemTest, AboveLevelFiveTheBulletKeepsTheCanvasColours)
{
    doc.BackgroundColor = clBtnFace;
    auto *item = add<TUListItem>("text", 6, *font(), QByteArray());
    // Level 6 picks no colour of its own, so these two show up in the bullet.
    canvas.Brush().SetColor(clGreen);
    canvas.Pen().SetColor(clPurple);
    layoutAndDraw(item);
    ASSERT_EQ(ellipses().size(), 1u);
    EXPECT_EQ(ellipses()[0].BrushColor, clGreen);
    EXPECT_EQ(ellipses()[0].PenColor, clPurple);
    EXPECT_EQ(canvas.Brush().Color(), clBtnFace);
}

TEST_F(ListItemTest, DefinitionItemsAreIndentedWithoutMarker)
{
    auto *item = add<TDListItem>("term", 2, *font(), QByteArray());
    layoutAndDraw(item, 0);
    EXPECT_EQ(item->ListKind, lkDefinition);
    EXPECT_EQ(item->LineRecs[0]->LineIndent, 70);
    EXPECT_TRUE(ellipses().empty());
    const auto calls = canvas.CallsOf(TCanvasCall::TextOut);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Text, "term");
}

TEST_F(ListItemTest, OnlyTheFirstLineGetsTheMarker)
{
    auto *item = add<TOListItem>("aaa bbb ccc", 1, 3, *font(), QByteArray());
    int maxWidth = 0;
    int curs = 0;
    // The indent of 35 leaves 35 px for text. One word of 30 px fits, as its trailing blank does
    // not count, but a second does not.
    item->LayoutSection(canvas, 0, 35 + 35, maxWidth, curs);
    ASSERT_EQ(item->LineRecs.Count(), 3);
    canvas.Clear();
    item->DrawSection(canvas, Rect(0, 0, 1000, 1000), 1000, 0, 0);
    int numbers = 0;
    for (const TCanvasCall &call : canvas.CallsOf(TCanvasCall::TextOut))
        numbers += call.Text == "3.";
    EXPECT_EQ(numbers, 1);
}

TEST_F(ListItemTest, PrintCopiesKeepTheirKindAndNumber)
{
    add<TOListItem>("one", 1, 7, *font(), QByteArray());
    add<TUListItem>("two", 2, *font(), QByteArray());
    add<TDListItem>("three", 1, *font(), QByteArray());
    auto copy = TSectionList::CopyForPrinting(doc);
    auto *numbered = dynamic_cast<TOListItem *>((*copy)[0]);
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(numbered->ListNumber, 7);
    EXPECT_EQ(numbered->ListKind, lkNumbered);
    auto *bulleted = dynamic_cast<TUListItem *>((*copy)[1]);
    ASSERT_NE(bulleted, nullptr);
    EXPECT_EQ(bulleted->ListKind, lkBulleted);
    EXPECT_EQ(bulleted->Indent(), 70);
    ASSERT_NE(dynamic_cast<TDListItem *>((*copy)[2]), nullptr);
}

} // namespace
