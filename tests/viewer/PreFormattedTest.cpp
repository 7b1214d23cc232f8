/*
 * Checks preformatted text: its blanks survive, a line stays whole however wide it is, and drawing
 * clips it to the width given. The tests build sections through pre, which hands them to the
 * document, and lay them out before drawing or asking for caret positions. The width a line asks
 * for at layout is capped, while WidthRange still reports the full width as its maximum.
 */
#include "viewer/PreFormatted.h"

#include "tests/viewer/SectionFixture.h"

using namespace lunet;
using namespace sectiontest;

namespace {

class PreFormattedTest : public SectionFixture {
protected:
    // A PRE line in the fixed-pitch font of 10 points (13 px: 15 high with its leading).
    TPreFormated *pre(const QByteArray &text, int level = 0)
    {
        auto fixed = font(10);
        fixed->FixedPitch = true;
        auto section = std::make_unique<TPreFormated>(level, *fixed, QByteArray(), jLeft);
        section->AppendText(text);
        TPreFormated *raw = section.get();
        doc.AddSection(std::move(section));
        return raw;
    }
    // Hides the fixture's function of the same name, because these tests also need the widest
    // extent the section reports.
    int layout(TSection *section, int width, int &maxWidth)
    {
        int curs = 0;
        return section->LayoutSection(canvas, 0, width, maxWidth, curs);
    }
};

TEST_F(PreFormattedTest, BlanksAreKeptAndAnEmptyLineIsOneBlank)
{
    // A plain section without text has height 0; the blank gives this one a line of 15.
    TPreFormated *empty = pre("");
    EXPECT_EQ(empty->TextBuffer, QByteArray(" "));
    int maxWidth = 0;
    EXPECT_EQ(layout(empty, 600, maxWidth), 15);

    // The two leading blanks stay, and so does the second blank where the pieces join; a plain
    // section would drop the one at the joint.
    TPreFormated *spaced = pre("  a  b ");
    spaced->AppendText(" c");
    EXPECT_EQ(spaced->TextBuffer, QByteArray("  a  b  c"));
}

TEST_F(PreFormattedTest, AWideLineIsOneLineThatAsksForAtMost500)
{
    TPreFormated *section = pre(QByteArray(100, 'x') + ' ' + QByteArray(99, 'y')); // 2000 px
    int maxWidth = 0;
    EXPECT_EQ(layout(section, 300, maxWidth), 15);
    EXPECT_EQ(section->LineRecs.Count(), 1);
    EXPECT_EQ(section->LineRecs[0]->CharCount, 200);
    // The 2000 px are cut to 500 here and in the minimum below, whatever the 300 px offered; only
    // the maximum keeps the full width.
    EXPECT_EQ(maxWidth, 500);
    int min = 0;
    int max = 0;
    section->WidthRange(canvas, min, max);
    EXPECT_EQ(min, 500);
    EXPECT_EQ(max, 2000);

    TPreFormated *narrow = pre("abc", 1);
    layout(narrow, 300, maxWidth);
    // Indent 35 plus three characters of 10 px.
    EXPECT_EQ(maxWidth, 65);
    narrow->WidthRange(canvas, min, max);
    EXPECT_EQ(min, 65);
    EXPECT_EQ(max, 65);
}

TEST_F(PreFormattedTest, TextIsClippedToTheWidthItIsDrawnIn)
{
    TPreFormated *section = pre(QByteArray(200, 'x'));
    int maxWidth = 0;
    layout(section, 300, maxWidth);
    canvas.Clear();
    section->DrawSection(canvas, Rect(0, 0, 1000, 1000), 300, 10, 40);
    const auto calls = canvas.CallsOf(TCanvasCall::TextRect);
    ASSERT_EQ(calls.size(), 1u);
    // The box starts at the drawing position and is 300 wide and 15 high. The text is passed
    // whole, and the rectangle does the clipping.
    EXPECT_EQ(calls[0].Box, Rect(10, 40, 310, 55));
    EXPECT_EQ(calls[0].To, (TPoint{10, 55 - 3}));
    EXPECT_EQ(calls[0].Text.size(), 200);
    EXPECT_TRUE(canvas.CallsOf(TCanvasCall::TextOut).empty());

    // The print copy is preformatted text too.
    auto copy = TSectionList::CopyForPrinting(doc);
    ASSERT_NE(dynamic_cast<TPreFormated *>((*copy)[0]), nullptr);
}

TEST_F(PreFormattedTest, AVeryLongLineStaysOneLine)
{
    TPreFormated *section = pre("");
    const QByteArray piece(250, 'z');
    for (int i = 0; i < 400; ++i)
        section->AppendText(piece);
    // One blank from the empty start, then 400 pieces of 250. A plain section stops taking text
    // once it is over 20000.
    ASSERT_EQ(section->TextLen, 1 + 100000);
    int maxWidth = 0;
    layout(section, 600, maxWidth);
    ASSERT_EQ(section->LineRecs.Count(), 1);
    EXPECT_EQ(section->LineRecs[0]->CharCount, 100001);
    EXPECT_EQ(maxWidth, 500);
    int x = 0;
    int y = 0;
    EXPECT_TRUE(section->CaretPointInSection(canvas, 100000, x, y));
    // Position 100000 is the last character, and the caret stands at its real left edge, far
    // beyond the capped width.
    EXPECT_EQ(x, 1000000);
}

TEST_F(PreFormattedTest, ARawPlaceholderByteWithNothingBehindItIsACharacter)
{
    // The literal is split because b and c are hex digits and would otherwise be read as part of
    // the escapes.
    TPreFormated *section = pre(QByteArray("a\x04" "b\x02" "c", 5));
    int maxWidth = 0;
    layout(section, 600, maxWidth);
    EXPECT_EQ(section->LineRecs[0]->CharCount, 5);
    int min = 0;
    int max = 0;
    section->WidthRange(canvas, min, max);
    EXPECT_EQ(max, 50);

    canvas.Clear();
    section->DrawSection(canvas, Rect(0, 0, 1000, 1000), 600, 0, 0);
    const auto calls = canvas.CallsOf(TCanvasCall::TextRect);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Text, QByteArray("a\x04" "b\x02" "c", 5));
    EXPECT_TRUE(canvas.CallsOf(TCanvasCall::Draw).empty());

    int xr = 0, yr = 0, ht = 0;
    // Byte 3 covers 30 to 40, and 36 lies right of its middle, so the caret goes behind it.
    EXPECT_EQ(section->CharPosInSection(canvas, 36, 5, xr, yr, ht), 4);
    EXPECT_EQ(xr, 40);
}

} // namespace
