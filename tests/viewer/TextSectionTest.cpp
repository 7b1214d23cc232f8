/*
 * Checks how a text section collects text, font runs, images and controls, breaks them into lines,
 * draws them and answers hit tests. A typical test fills a section, lays it out, and compares line
 * records, recorded canvas calls or returned positions with numbers worked out by hand. Apart from
 * the real-metrics test, these rest on fixed metrics: a 12 point character is 10 px wide, its line
 * is 18 px high with 4 px below the baseline, and one indent level is 35 px. Layout has to come
 * before drawing and hit tests, because it makes the lines and sets the first character position
 * they count from.
 */
#include "viewer/TextSection.h"

#include "tests/viewer/SectionFixture.h"
#include "viewer/FormControlKind.h"

#include <QImage>

using namespace lunet;
using namespace sectiontest;

namespace {

// Adds generated pictures and short helpers to the shared fixture, so a test can state an image by
// its size alone and read back what the last draw put on the canvas.
class TextSectionTest : public SectionFixture {
protected:
    TextSectionTest()
    {
        // An image named "WxH" is a picture of that size.
        doc.ImagesOn = true;
        // The source name is split at the "x", so "20x10" gives a picture 20 wide and 10 high
        // without a file. QList::value answers an empty string for a missing part, and toInt turns
        // that into 0 instead of reading past the list.
        doc.OnBitmapRequest = [](THTMLViewer *, const QByteArray &src, std::unique_ptr<TBitmap> &bitmap) {
            const QList<QByteArray> size = src.split('x');
            QImage image(size.value(0).toInt(), size.value(1).toInt(), QImage::Format_RGB32);
            // QImage leaves the pixels of a new image uninitialised, so they are set to a definite
            // colour.
            image.fill(Qt::blue);
            bitmap = std::make_unique<TBitmap>(image);
        };
    }

    // The size doubles as the image's source, which the bitmap callback turns into a picture. The
    // image goes in at the current end of the section, so the order of appendImage and AppendText
    // calls decides where it stands.
    void appendImage(TSection *section, const QByteArray &size, const char *align = "bottom")
    {
        TAttributeList attributes;
        attributes.Add(std::make_unique<TAttribute>(symSrc, 0, size));
        attributes.Add(std::make_unique<TAttribute>(symAlign, 0, align));
        section->AppendImage(attributes);
    }

    // The text of every TextOut call, in order.
    std::vector<QByteArray> texts() const
    {
        std::vector<QByteArray> result;
        for (const TCanvasCall &call : canvas.CallsOf(TCanvasCall::TextOut))
            result.push_back(call.Text);
        return result;
    }

    // Clearing the canvas first means texts() and CallsOf() describe the latest draw alone, so a
    // test can draw one section several times. The answer is the y just below the section, and the
    // default area is large enough for the short sections here.
    int draw(TSection *section, int x = 0, int y = 0, TRect area = Rect(0, 0, 1000, 1000))
    {
        canvas.Clear();
        return section->DrawSection(canvas, area, 1000, x, y);
    }
};

// ---- Filling ----------------------------------------------------------------

TEST_F(TextSectionTest, ALeadingBlankIsDroppedAtTheStartAndAfterABlank)
{
    TSection *section = plain("");
    // The steps build on one another in a single section. " b" keeps its blank because the buffer
    // ends in "a", while " c" loses its blank because the step before left one at the end. The
    // empty piece changes nothing.
    const std::pair<const char *, const char *> steps[] = {
        {" a", "a"}, {" b", "a b"}, {" ", "a b "}, {" c", "a b c"}, {"", "a b c"},
    };
    for (const auto &[piece, text] : steps) {
        section->AppendText(piece);
        EXPECT_EQ(section->TextBuffer, QByteArray(text)) << piece;
        EXPECT_EQ(section->TextLen, section->TextBuffer.size());
    }
}

// The limit is tested before a piece is added and a piece is not cut. At exactly 20000 characters
// "xyz" still goes in whole, giving 20003; from then on even a single "q" is refused.
TEST_F(TextSectionTest, ASectionTakesNoMoreTextOnceOverTheLimit)
{
    TSection *full = plain(QByteArray(20000, 'a'));
    full->AppendText("xyz");
    EXPECT_EQ(full->TextLen, 20003);
    full->AppendText("q");
    EXPECT_EQ(full->TextLen, 20003);

    // An image past the limit is measured but gets no placeholder.
    appendImage(full, "300x10");
    EXPECT_EQ(full->TextLen, 20003);
    EXPECT_EQ(full->Images.Count(), 1);
    int maxWidth = 0;
    int curs = 0;
    full->LayoutSection(canvas, 0, 200, maxWidth, curs);
    // The text is one word far wider than the 200 px given, yet the answer is the image's 300: an
    // overlong word does not count towards the width, an image does, even without a placeholder.
    EXPECT_EQ(maxWidth, 300);
}

TEST_F(TextSectionTest, FontChangesMakeRunsAndLinksGoOnAcrossThem)
{
    TSection *section = plain("ab");
    // Two font changes at the same position leave one run, not an empty one between them. The run
    // at 2 therefore has the second font, 18 point bold.
    section->ChangeFont(*font(14));
    section->ChangeFont(*font(18), fsBold);
    ASSERT_EQ(section->Fonts.Count(), 2);
    EXPECT_EQ(section->Fonts[1]->CharPos, 2);
    EXPECT_EQ(section->Fonts[1]->Font->Size(), 18);
    EXPECT_EQ(section->Fonts[1]->Font->Style(), fsBold);

    // Still at position 2, so the link goes into the existing run there. The runs end up starting
    // at 0, 2, 4 and 6: plain, link, link in another font, and plain again after the link's end.
    section->SetLinkRun(symHref, "a.htm", *font());
    section->AppendText("cd");
    // A font change inside a link starts a new run that has to inherit the link, or the link would
    // stop at "ef".
    section->ChangeFont(*font(14));
    section->AppendText("ef");
    section->SetLinkRun(symAEnd, "", *font());
    section->AppendText("gh");
    ASSERT_EQ(section->Fonts.Count(), 4);
    EXPECT_FALSE(section->Fonts[0]->LinkURL.has_value());
    EXPECT_EQ(section->Fonts[1]->LinkURL, QByteArray("a.htm"));
    EXPECT_EQ(section->Fonts[2]->LinkURL, QByteArray("a.htm"));
    EXPECT_FALSE(section->Fonts[3]->LinkURL.has_value());
    EXPECT_EQ(section->Fonts[3]->CharPos, 6);
}

// The constructor's style is merged into both the first run's font and the base font, and level 2
// gives an indent of 2 * 35 = 70.
TEST_F(TextSectionTest, TheFirstRunTakesTheStyleAndLinkOfTheConstructor)
{
    auto *section = add<TSection>("x", 2, *font(), QByteArray("top.htm"), jLeft, fsItalic);
    EXPECT_EQ(section->Indent(), 70);
    EXPECT_EQ(section->Fonts[0]->Font->Style(), fsItalic);
    EXPECT_EQ(section->BaseFont->Style(), fsItalic);
    EXPECT_EQ(section->Fonts[0]->LinkURL, QByteArray("top.htm"));
}

// The type is compared without regard to case and an unknown one falls back to an edit field.
// TypeText is lower-cased and cut to 20 characters, and stays empty for kinds other than edit
// fields and buttons. A select becomes a list box with "multiple" or a size of 2, but a size of 1
// leaves it a combo box. A text area ignores the type attribute.
TEST(FormControlKindTest, TypeMultipleAndSizeChooseTheControl)
{
    struct Case {
        THtmlSymbol which;
        std::vector<TAttribute> attributes;
        TFormControlKind kind;
        QByteArray typeText;
    };
    const Case cases[] = {
        {symInput, {}, TFormControlKind::Edit, ""},
        {symInput, {{symType, 0, "text"}}, TFormControlKind::Edit, "text"},
        {symInput, {{symType, 0, "password"}}, TFormControlKind::Edit, "password"},
        {symInput, {{symType, 0, "foo"}}, TFormControlKind::Edit, "foo"},
        {symInput, {{symType, 0, "Submit"}}, TFormControlKind::Button, "submit"},
        {symInput, {{symType, 0, "RESET"}}, TFormControlKind::Button, "reset"},
        {symInput, {{symType, 0, "radio"}}, TFormControlKind::RadioButton, ""},
        {symInput, {{symType, 0, "checkbox"}}, TFormControlKind::CheckBox, ""},
        {symInput, {{symType, 0, "hidden"}}, TFormControlKind::Hidden, ""},
        {symInput, {{symType, 0, "averyveryverylongtypename"}}, TFormControlKind::Edit,
         "averyveryverylongtyp"},
        {symSelect, {}, TFormControlKind::Combo, ""},
        {symSelect, {{symMultiple, 0, ""}}, TFormControlKind::ListBox, ""},
        {symSelect, {{symSize, 2, "2"}}, TFormControlKind::ListBox, ""},
        {symSelect, {{symSize, 1, "1"}}, TFormControlKind::Combo, ""},
        {symTextArea, {{symType, 0, "submit"}}, TFormControlKind::TextArea, ""},
    };
    for (const Case &c : cases) {
        TAttributeList list;
        // The list takes ownership of its attributes, so each one from the constant table is
        // copied into it.
        for (const TAttribute &a : c.attributes)
            list.Add(std::make_unique<TAttribute>(a));
        const TFormControlChoice choice = ChooseFormControl(c.which, list);
        EXPECT_EQ(choice.Kind, c.kind) << c.typeText.constData();
        EXPECT_EQ(choice.TypeText, c.typeText);
        // A hidden field is the one kind that takes up no character position in the text.
        EXPECT_EQ(TakesPlaceholder(choice.Kind), c.kind != TFormControlKind::Hidden);
    }
}

// ---- Line breaking ----------------------------------------------------------

TEST_F(TextSectionTest, LinesBreakAtBlanksAndBeforeImages)
{
    struct Case {
        QByteArray text;
        const char *image; // appended after the text, or null
        int width;
        std::vector<int> counts;
    };
    const Case cases[] = {
        {"aaa bbb ccc", nullptr, 55, {4, 4, 3}},
        {"aaaa bbbb", nullptr, 50, {5, 4}},
        {"aaaa   bbbb", nullptr, 50, {7, 4}},
        {"aaaaaaaaa bb", nullptr, 30, {10, 2}},
        {"aa bb", "20x10", 50, {5, 1}},
        {"ab cd", nullptr, 5, {3, 2}},
        {"ab cd", nullptr, -20, {3, 2}},
        {"ab cd", nullptr, 1000, {5}},
    };
    for (const Case &c : cases) {
        TSection *section = plain(c.text);
        if (c.image)
            appendImage(section, c.image);
        layout(section, c.width);
        EXPECT_EQ(counts(section), c.counts) << c.text.constData() << " at " << c.width;
    }
}

// The trailing blank is left out, so "abc " counts as 30 px. In a width of 200 the centred line
// starts at (200 - 30) / 2 = 85 and the right-aligned one at 200 - 30 = 170. The left-aligned line
// starts at the level's indent, 35. An unknown justification value, 7, behaves like right.
TEST_F(TextSectionTest, JustificationPlacesLinesByTheirTrimmedWidth)
{
    const std::pair<int, int> cases[] = {{jLeft, 35}, {jCentre, 85}, {jRight, 170}, {7, 170}};
    for (const auto &[justify, indent] : cases) {
        TSection *section = plain("abc ", 1, justify);
        layout(section, 200);
        ASSERT_EQ(section->LineRecs.Count(), 1);
        EXPECT_EQ(section->LineRecs[0]->LineIndent, indent) << justify;
    }
    // An overlong centred line starts left of the edge.
    TSection *wide = plain("abcdefghij", 0, jCentre);
    layout(wide, 50);
    // The same formula without a lower bound of zero: (50 - 100) / 2 = -25.
    EXPECT_EQ(wide->LineRecs[0]->LineIndent, -25);
}

// An image counts as 2 px taller than its picture. At the bottom it stands on the baseline, which
// is 14 px below the line's top, so 28 + 2 - 14 = 16 px are added above. At the top it hangs from
// the line's top and adds 28 + 2 - 18 = 12 px below. Line height and descent stay those of the
// text, and the extra goes into SpaceBefore and SpaceAfter.
TEST_F(TextSectionTest, TallImagesAndControlsAddSpaceAroundTheLine)
{
    struct Case {
        const char *image;
        const char *align;
        int before;
        int after;
    };
    const Case cases[] = {
        {"10x16", "middle", 1, 1}, // a box as tall as the line
        {"10x28", "bottom", 16, 0},
        {"10x28", "top", 0, 12},
        {"10x8", "bottom", 0, 0},
    };
    for (const Case &c : cases) {
        TSection *section = plain("ab");
        appendImage(section, c.image, c.align);
        EXPECT_EQ(layout(section, 500), 18 + c.before + c.after) << c.image << c.align;
        EXPECT_EQ(section->LineRecs[0]->SpaceBefore, c.before) << c.image << c.align;
        EXPECT_EQ(section->LineRecs[0]->SpaceAfter, c.after) << c.image << c.align;
        EXPECT_EQ(section->LineRecs[0]->LineHeight, 18);
        EXPECT_EQ(section->LineRecs[0]->LineDescent, 4);
    }
    // A control 20 px high needs 20 - 14 = 6 px above the line when it stands on the baseline, but
    // just 20 - 18 = 2 px when it reaches down to the line's bottom.
    for (const auto &[onBaseLine, before] : {std::pair{true, 6}, std::pair{false, 2}}) {
        TSection *section = plain("ab");
        // The control's position is the text length before it is added, which is where its
        // placeholder character will go. Creating it after more text had been appended would give
        // another position.
        TFakeControl control(section->TextLen, 30, 20, onBaseLine);
        section->AddFormControl(&control);
        layout(section, 500);
        EXPECT_EQ(section->LineRecs[0]->SpaceBefore, before);
        EXPECT_EQ(section->Height, 18 + before);
    }
}

// Both runs share one line. The larger run's 32 px cell plus 2 px gives 34, and its descent of 8
// replaces the smaller font's 4, so all text on the line shares one baseline.
TEST_F(TextSectionTest, TheTallestRunGivesLineHeightAndDescent)
{
    TSection *section = plain("ab ");
    section->ChangeFont(*font(24)); // 32 px: cell 32, descent 8
    section->AppendText("cd");
    layout(section, 1000);
    EXPECT_EQ(section->LineRecs[0]->LineHeight, 34);
    EXPECT_EQ(section->LineRecs[0]->LineDescent, 8);
}

// An empty section takes no height and leaves the character count alone, but still overwrites
// maxWidth, so the 55 passed in is gone. A filled one starts at the incoming count and adds its
// own length to it, which gives the next section its first position.
TEST_F(TextSectionTest, LayoutCountsCharactersAndWidestExtent)
{
    TSection *empty = plain("");
    int maxWidth = 55;
    int curs = 7;
    EXPECT_EQ(empty->LayoutSection(canvas, 0, 300, maxWidth, curs), 0);
    EXPECT_EQ(maxWidth, 0);
    EXPECT_EQ(curs, 7);
    int min = -1;
    int max = -1;
    empty->WidthRange(canvas, min, max);
    EXPECT_EQ(min, 0);

    // At a width of 100 the four lines are "aaa bbb ", "ccc ", the long word and the image. The
    // image is low enough to add no space, so each line is 18 px high.
    TSection *section = plain("aaa bbb ccc aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    appendImage(section, "150x10");
    curs = 100;
    EXPECT_EQ(section->LayoutSection(canvas, 40, 100, maxWidth, curs), 4 * 18);
    EXPECT_EQ(maxWidth, 150); // the image widens, the overlong word does not
    EXPECT_EQ(section->FirstChar, 100);
    EXPECT_EQ(curs, 100 + section->TextLen);
    EXPECT_EQ(section->Top, 40);

    TFakeControl control(0, 400, 10);
    TSection *withControl = plain("");
    withControl->AddFormControl(&control);
    withControl->LayoutSection(canvas, 0, 100, maxWidth, curs);
    EXPECT_EQ(maxWidth, 400);
    // Layout measures a control and counts its width but does not show it.
    EXPECT_FALSE(control.Visible);
}

// The minimum is the indent plus the widest piece that cannot be broken, the maximum the indent
// plus the whole text on one line. For "aaa bbbbb cc" at level 1 that is 35 + 50 = 85 and 35 + 120
// = 155. Trailing blanks count towards the maximum: "aaa  bb " gives 80.
TEST_F(TextSectionTest, WidthRangeGivesTheWidestWordAndTheWholeText)
{
    const struct {
        QByteArray text;
        int level;
        int min;
        int max;
    } cases[] = {
        {"aaa bbbbb cc", 1, 85, 155},
        {"aaa  bb ", 0, 30, 80},
        {" ", 1, 35, 35}, // a piece reduced to nothing still makes a buffer
    };
    for (const auto &c : cases) {
        TSection *section = plain(c.text, c.level);
        int min = 0;
        int max = 0;
        section->WidthRange(canvas, min, max);
        EXPECT_EQ(min, c.min) << c.text.constData();
        EXPECT_EQ(max, c.max) << c.text.constData();
    }
    TSection *withImage = plain("ab");
    appendImage(withImage, "40x10");
    withImage->AppendText("c d");
    int min = 0;
    int max = 0;
    withImage->WidthRange(canvas, min, max);
    // No blank separates "ab", the image and "c", so they add up to one unbreakable piece of 70
    // px.
    EXPECT_EQ(min, 20 + 40 + 10);
    EXPECT_EQ(max, 20 + 40 + 30);
}

// ---- Drawing ---------------------------------------------------------------

TEST_F(TextSectionTest, PiecesSplitAtRunsAndImages)
{
    TSection *section = plain("ab");
    section->ChangeFont(*font(12, clRed));
    section->AppendText("cd");
    appendImage(section, "10x10");
    section->AppendText("ef");
    layout(section, 1000);
    EXPECT_EQ(draw(section, 10, 50), 50 + 18);

    const auto calls = canvas.CallsOf(TCanvasCall::TextOut);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].Text, "ab");
    EXPECT_EQ(calls[0].To, (TPoint{10, 64}));
    EXPECT_EQ(calls[0].TextAlign, TA_BASELINE);
    EXPECT_EQ(calls[0].BkMode, TRANSPARENT);
    EXPECT_EQ(calls[1].Text, "cd");
    EXPECT_EQ(calls[1].To, (TPoint{30, 64}));
    EXPECT_EQ(calls[1].FontColor, clRed);
    EXPECT_EQ(calls[2].Text, "ef");
    EXPECT_EQ(calls[2].To, (TPoint{60, 64}));
    const auto draws = canvas.CallsOf(TCanvasCall::Draw);
    ASSERT_EQ(draws.size(), 1u);
    // The picture is 10 px high, so a top of 54 puts its lower edge on the baseline at 64.
    EXPECT_EQ(draws[0].To, (TPoint{50, 64 - 12 + 2}));
}

// The selection covers positions from its start up to but not including its end, so 3 to 7 is
// "defg". Inverting means an opaque background in the text colour with letters in the document's
// background colour.
TEST_F(TextSectionTest, TheSelectionIsDrawnInverted)
{
    TSection *section = plain("abcdefghij");
    layout(section, 1000);
    doc.BackgroundColor = clYellow;
    doc.SelectionStart = 3;
    doc.SelectionEnd = 7;
    draw(section);
    const auto calls = canvas.CallsOf(TCanvasCall::TextOut);
    ASSERT_EQ(texts(), (std::vector<QByteArray>{"abc", "defg", "hij"}));
    EXPECT_EQ(calls[0].BkMode, TRANSPARENT);
    EXPECT_EQ(calls[1].BkMode, OPAQUE);
    EXPECT_EQ(calls[1].BrushColor, textColor);
    EXPECT_EQ(calls[1].FontColor, clYellow);
    EXPECT_EQ(calls[1].To.X, 30);
    EXPECT_EQ(calls[2].BkMode, TRANSPARENT);
    EXPECT_EQ(calls[2].FontColor, textColor);

    // With start and end equal nothing is selected, and the line must not be split into pieces at
    // that point.
    doc.SelectionEnd = 3;
    draw(section);
    EXPECT_EQ(texts(), (std::vector<QByteArray>{"abcdefghij"}));

    doc.SelectionEnd = 7;
    // Printing ignores the selection and draws the text in black.
    doc.Printing = true;
    draw(section);
    ASSERT_EQ(texts(), (std::vector<QByteArray>{"abcdefghij"}));
    EXPECT_EQ(canvas.Calls[0].FontColor, clBlack);
}

// Selection positions belong to the whole document and this section begins at 100. The part before
// 100 is cut off, which leaves positions 100 and 101, the first two characters.
TEST_F(TextSectionTest, ASelectionInALaterSectionCountsFromItsFirstCharacter)
{
    TSection *section = plain("abcdef");
    int maxWidth = 0;
    int curs = 100;
    section->LayoutSection(canvas, 0, 1000, maxWidth, curs);
    doc.SelectionStart = 95;
    doc.SelectionEnd = 102;
    draw(section);
    EXPECT_EQ(texts(), (std::vector<QByteArray>{"ab", "cdef"}));
    EXPECT_EQ(canvas.Calls[0].BkMode, OPAQUE);
}

// A section draws when its bottom is at or below the area's top and its own top is above the
// area's bottom. The edges are treated differently: 54 against a top of 54 draws, while 100
// against a bottom of 100 does not. The bottom is returned in either case, so a caller can place
// the next section.
TEST_F(TextSectionTest, OnlySectionsThatReachThePaintedAreaDraw)
{
    TSection *section = plain("aaa bbb ccc");
    layout(section, 35); // three lines, 54 high
    const struct {
        int y;
        TRect area;
        bool drawn;
    } cases[] = {
        {0, Rect(0, 55, 100, 200), false},
        {0, Rect(0, 54, 100, 200), true}, // the bottom on the top edge still draws
        {100, Rect(0, 0, 100, 100), false},
        {99, Rect(0, 0, 100, 100), true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(draw(section, 0, c.y, c.area), c.y + 54);
        EXPECT_EQ(!canvas.Calls.empty(), c.drawn) << c.y << " " << c.area.Top;
    }
}

// The section's rule holds for each line too. With an area from 20 to 54, "aaa " ends at 18 and
// "ddd " starts at 54, so both are left out. The returned bottom stays 90 however few lines are
// drawn.
TEST_F(TextSectionTest, OnlyTheLinesThatReachThePaintedAreaDraw)
{
    TSection *section = plain("aaa bbb ccc ddd eee");
    layout(section, 35); // five lines, each 18 high
    const struct {
        TRect area;
        std::vector<QByteArray> drawn;
    } cases[] = {
        {Rect(0, 20, 100, 54), {"bbb ", "ccc "}},
        {Rect(0, 18, 100, 55), {"aaa ", "bbb ", "ccc ", "ddd "}}, // a bottom on the top edge still draws
        {Rect(0, 89, 100, 500), {"eee"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(draw(section, 0, 0, c.area), 90);
        EXPECT_EQ(texts(), c.drawn) << c.area.Top;
    }
}

// The lines end at 18, 36 and 54. On a page ending at 40 the third would be cut through, so
// printing leaves it out whole, while the screen shows its upper part. A line ending exactly on
// the page's edge, at 36, is still printed. The returned bottom counts the omitted line as well.
TEST_F(TextSectionTest, APageBreakLeavesOutTheLinesPastThePage)
{
    TSection *section = plain("aaa bbb ccc");
    layout(section, 35);
    doc.PageBreakAtLine = true;
    draw(section, 0, 0, Rect(0, 0, 100, 40));
    EXPECT_EQ(texts().size(), 3u); // not printing: every line

    doc.Printing = true;
    EXPECT_EQ(draw(section, 0, 0, Rect(0, 0, 100, 40)), 54);
    EXPECT_EQ(texts(), (std::vector<QByteArray>{"aaa ", "bbb "}));
    draw(section, 0, 0, Rect(0, 0, 100, 36));
    EXPECT_EQ(texts().size(), 2u);
}

// Drawing notes where each control belongs in the document's list, and a later Apply moves and
// shows them. Until then the edit stays hidden at its old place. Apply also repaints the radio
// button and empties the list.
TEST_F(TextSectionTest, ControlPlacementsAreRecordedNotPerformed)
{
    TSection *section = plain("ab");
    TFakeControl edit(section->TextLen, 30, 20);
    section->AddFormControl(&edit);
    section->AppendText("cd");
    TFakeControl radio(section->TextLen, 13, 14, true, true);
    section->AddFormControl(&radio);
    layout(section, 1000);
    draw(section, 10, 100);

    EXPECT_FALSE(edit.Visible);
    EXPECT_EQ(edit.Left, -400);
    const auto &pending = doc.ControlPlacements.Pending();
    ASSERT_EQ(pending.size(), 2u);
    // The line: 2 above for the edit, so its text line ends at 120.
    EXPECT_EQ(pending[0].Control, &edit);
    EXPECT_EQ(pending[0].Left, 30);
    EXPECT_EQ(pending[0].Top, 100);
    EXPECT_FALSE(pending[0].RepaintRadio);
    EXPECT_EQ(pending[1].Left, 80);
    // The radio button stands on the baseline, so its lower edge is 4 px above the line's bottom
    // at 120. Its left edge is 10 + 20 + 30 + 20 = 80.
    EXPECT_EQ(pending[1].Top, 120 - 14 - 4);
    EXPECT_TRUE(pending[1].RepaintRadio);
    EXPECT_EQ(texts(), (std::vector<QByteArray>{"ab", "cd"}));

    doc.ControlPlacements.Apply();
    EXPECT_TRUE(edit.Visible);
    EXPECT_EQ(edit.Left, 30);
    EXPECT_EQ(radio.Top, 102);
    EXPECT_EQ(radio.Repaints, 1);
    EXPECT_TRUE(doc.ControlPlacements.Pending().empty());
}

// With 1200 controls in one section, this checks the lookups by position against a plain
// calculation, and then that layout and drawing hand every control its right place although line
// heights vary.
TEST_F(TextSectionTest, ControlsOfALongParagraphAreFoundByTheirPositions)
{
    // Line i: a control on the baseline, "ab", a control, "cd", a third
    // control and a blank, 140 px of a 145 px width: the next line's first
    // control does not fit. The first two change height from line to line.
    constexpr int lines = 400;
    const auto firstHeight = [](int i) { return 10 + i % 7; };
    const auto secondHeight = [](int i) { return 18 + i % 5; };
    std::vector<std::unique_ptr<TFakeControl>> controls;
    TSection *section = plain("");
    const auto control = [&](int width, int height, bool onBaseLine = false) {
        // The pointers given to the section must stay valid while the vector grows. It holds
        // unique_ptr, so growing moves the pointers and not the controls.
        controls.push_back(std::make_unique<TFakeControl>(section->TextLen, width, height, onBaseLine));
        section->AddFormControl(controls.back().get());
    };
    for (int i = 0; i < lines; ++i) {
        control(30, firstHeight(i), true);
        section->AppendText("ab");
        control(30, secondHeight(i));
        section->AppendText("cd");
        control(30, 12);
        section->AppendText(" ");
    }
    ASSERT_EQ(section->TextLen, 8 * lines);

    const TFormControlList &list = section->FormControls;
    // Each line has 8 characters with controls at offsets 0, 3 and 6. Offset / 3 therefore gives
    // the control's number within its line, and position 11, offset 3 of the second line, is
    // control 1 * 3 + 1 = 4.
    const int toNext[8] = {0, 2, 1, 0, 2, 1, 0, 1}; // characters to the next control in a line
    for (int p = 0; p <= section->TextLen; ++p) {
        const int offset = p % 8;
        const bool at = p < section->TextLen && toNext[offset] == 0;
        // 9999 is the answer when no control follows. That happens at the last blank and at the
        // end of the text, where the table would point past the last line.
        const int next = p + toNext[offset] < section->TextLen ? toNext[offset] : 9999;
        EXPECT_EQ(list.FindControl(p), at ? controls[p / 8 * 3 + offset / 3].get() : nullptr) << p;
        EXPECT_EQ(list.DistanceToNextControl(p), next) << p;
        EXPECT_EQ(list.GetWidthAt(p), at ? 30 : -1) << p;
    }

    layout(section, 145);
    ASSERT_EQ(section->LineRecs.Count(), lines);
    draw(section, 10, 0, Rect(0, 0, 1000, 100000));
    const auto &pending = doc.ControlPlacements.Pending();
    ASSERT_EQ(pending.size(), size_t(3 * lines));
    int top = 0;
    for (int i = 0; i < lines; ++i) {
        SCOPED_TRACE(i);
        const LineRec &line = *section->LineRecs[i];
        // The first control stands on the baseline and adds what exceeds 14 px, the second reaches
        // the line's bottom and adds what exceeds 18. They share the space, so the larger excess
        // counts, not the sum. The third, at 12 px, never adds any.
        const int before = std::max({0, firstHeight(i) - 14, secondHeight(i) - 18});
        EXPECT_EQ(line.CharCount, 8);
        EXPECT_EQ(line.SpaceBefore, before);
        const int bottom = top + before + 18;
        const TControlPlacement *placed = &pending[3 * i];
        EXPECT_EQ(placed[0].Control, controls[3 * i].get());
        EXPECT_EQ(std::pair(placed[0].Left, placed[0].Top), std::pair(10, bottom - 4 - firstHeight(i)));
        EXPECT_EQ(std::pair(placed[1].Left, placed[1].Top), std::pair(60, bottom - secondHeight(i)));
        EXPECT_EQ(std::pair(placed[2].Left, placed[2].Top), std::pair(110, bottom - 12));
        EXPECT_EQ(placed[2].Control, controls[3 * i + 2].get());
        // Lines follow one another without a gap, so an error in one line's height would shift all
        // the lines after it.
        top = bottom;
    }
    EXPECT_EQ(section->Height, top);
    doc.ControlPlacements.Clear();

    // Controls past the text limit share the last position: the first answers.
    TFakeControl piled(section->TextLen, 5, 5);
    TFakeControl later(section->TextLen, 7, 7);
    section->FormControls.Add(&piled);
    section->FormControls.Add(&later);
    EXPECT_EQ(list.FindControl(section->TextLen), &piled);
    EXPECT_EQ(list.DistanceToNextControl(section->TextLen - 1), 1);
    // Both lookups have to find the first of several equal positions. Past the last position the
    // answer is the number of controls, 3 * lines + 2, which is an index behind the end.
    EXPECT_EQ(list.FirstAtOrAfter(section->TextLen), 3 * lines);
    EXPECT_EQ(list.FirstAtOrAfter(section->TextLen + 1), 3 * lines + 2);
}

// ---- Hit tests ---------------------------------------------------------------

TEST_F(TextSectionTest, LinksUnderAPoint)
{
    TSection *section = plain("ab", 1);
    section->SetLinkRun(symHref, "u.htm", *font(12, linkColor));
    section->AppendText("cd");
    appendImage(section, "20x10");
    section->SetLinkRun(symAEnd, "", *font());
    section->AppendText("ef");
    layout(section, 1000);
    const struct {
        int x;
        bool link;
    } cases[] = {{20, false}, {40, false}, {60, true}, {80, true}, {100, false}, {300, false}};
    for (const auto &c : cases) {
        QByteArray link = "unchanged";
        EXPECT_EQ(section->LinkInSection(canvas, c.x, 5, link), c.link) << c.x;
        EXPECT_EQ(link, c.link ? "u.htm" : "unchanged") << c.x;
    }
    QByteArray link;
    EXPECT_FALSE(section->LinkInSection(canvas, 60, 18, link)); // below the only line
}

// A point maps to the nearer edge of the character under it, counted from the section's first
// position, 100. The width leaves 65 px after the indent, so "efgh" goes to a second line starting
// at position 106. That position can be reached from both lines, and the caret's y tells which one
// was meant.
TEST_F(TextSectionTest, CaretPositionsFromAPoint)
{
    TSection *section = plain("abcd  efgh", 1);
    int maxWidth = 0;
    int curs = 100;
    section->LayoutSection(canvas, 0, 100, maxWidth, curs); // "abcd  " and "efgh"
    ASSERT_EQ(counts(section), (std::vector<int>{6, 4}));
    const struct {
        int x, y;
        int pos, caretX, caretY;
    } cases[] = {
        {35 + 16, 5, 102, 35 + 20, 0}, // right half of b
        {35 + 14, 5, 101, 35 + 10, 0}, // left half of b
        {35 + 15, 5, 101, 35 + 10, 0}, // the middle is the left half
        {300, 5, 106, 35 + 60, 0},     // beyond the end: behind the blanks
        {35, 20, 106, 35, 18},
        {35 + 39, 20, 110, 35 + 40, 18},
    };
    for (const auto &c : cases) {
        int xr = -1, yr = -1, ht = -1;
        EXPECT_EQ(section->CharPosInSection(canvas, c.x, c.y, xr, yr, ht), c.pos) << c.x;
        EXPECT_EQ(xr, c.caretX) << c.x;
        EXPECT_EQ(yr, c.caretY) << c.x;
        EXPECT_EQ(ht, 18);
    }
    int xr = -1, yr = -1, ht = -1;
    // Left of the indent no character is hit and xr stays as it was, but the line is known, so its
    // top and height are still filled in.
    EXPECT_EQ(section->CharPosInSection(canvas, 20, 25, xr, yr, ht), -1);
    EXPECT_EQ(xr, -1);
    EXPECT_EQ(yr, 18);
    EXPECT_EQ(ht, 18);
    EXPECT_EQ(section->CharPosInSection(canvas, 50, 36, xr, yr, ht), -1); // below the lines
}

// Results are document positions, so a match at offset 3 of a section that begins at 50 is
// reported as 53. With matchCase off, both the text and the search word are folded. A word cut off
// by the end of the text, such as "Ab", does not match.
TEST_F(TextSectionTest, FindingTextWithAndWithoutCase)
{
    const struct {
        QByteArray text;
        bool matchCase;
        int found; // offset in the text, or -1
    } cases[] = {
        {"xx ABC", false, 3}, {"abc", false, 0}, {"a aBc", false, 2}, {"Abc", false, 0},
        {"xx ABC", true, -1}, {"abc aBc Abc", true, 8}, {"Ab", false, -1}, {"Ab Ab", false, -1},
        {"\xC4" "bc", false, -1}, // only ASCII letters fold
    };
    int curs = 0;
    for (const auto &c : cases) {
        TSection *section = plain(c.text);
        int maxWidth = 0;
        curs = 50;
        section->LayoutSection(canvas, 0, 1000, maxWidth, curs);
        EXPECT_EQ(section->FindTextInSection(0, "Abc", c.matchCase), c.found < 0 ? -1 : 50 + c.found)
            << c.text.constData();
    }

    TSection *section = plain("abc abc");
    int maxWidth = 0;
    curs = 50;
    section->LayoutSection(canvas, 0, 1000, maxWidth, curs);
    // The search starts at position 51, just after the first "a", so the match at 50 is passed
    // over and the one at 54 found.
    EXPECT_EQ(section->FindTextInSection(51, "abc", true), 54);
    EXPECT_EQ(section->FindTextInSection(51, "ABC", false), 54);
    EXPECT_EQ(section->FindTextInSection(56, "abc", false), -1);
    EXPECT_EQ(section->FindTextInSection(57, "c", false), -1); // at the end
    EXPECT_EQ(section->FindTextInSection(56, "c", false), 56);
}

// This is the reverse of the caret test. A position at a line boundary belongs to the start of the
// lower line, so 106 gives y = 30 + 18 = 48. The position behind the last character, 110, is not
// inside the section, although a click at the end of the text can return it.
TEST_F(TextSectionTest, CaretPointsOfPositions)
{
    TSection *section = plain("abcd  efgh", 1);
    int maxWidth = 0;
    int curs = 100;
    section->LayoutSection(canvas, 30, 100, maxWidth, curs);
    const struct {
        int pos;
        bool inside;
        int x, y;
    } cases[] = {{100, true, 35, 30}, {103, true, 65, 30}, {106, true, 35, 48},
                 {109, true, 65, 48}, {110, false, 0, 0}, {111, false, 0, 0}};
    for (const auto &c : cases) {
        int x = 0, y = 0;
        EXPECT_EQ(section->CaretPointInSection(canvas, c.pos, x, y), c.inside) << c.pos;
        if (c.inside) {
            EXPECT_EQ(x, c.x) << c.pos;
            EXPECT_EQ(y, c.y) << c.pos;
        }
    }
}

// Each line owns the y values from its top up to but not including the next line's top, and the
// space above an image is part of its line. The third line thus runs from 36 to 69. At 70 the
// answer is false and top is the section's bottom.
TEST_F(TextSectionTest, LineTopsAtLineBoundaries)
{
    TSection *section = plain("aaa bbb cc");
    appendImage(section, "10x28");
    layout(section, 35); // lines 18, 18, 18 + 16 above the image
    ASSERT_EQ(counts(section), (std::vector<int>{4, 4, 3}));
    const struct {
        int y;
        bool inside;
        int top;
    } cases[] = {{0, true, 0}, {17, true, 0}, {18, true, 18}, {35, true, 18},
                 {36, true, 36}, {69, true, 36}, {70, false, 70}};
    for (const auto &c : cases) {
        int top = -1;
        EXPECT_EQ(section->LineTopAtY(c.y, top), c.inside) << c.y;
        EXPECT_EQ(top, c.top) << c.y;
    }
    int top = 0;
    int index = 0;
    // A page ending at 40 would cut the third line, so the break moves up to that line's top at
    // 36.
    EXPECT_EQ(doc.FindPageBreak(40, top, index), section);
    EXPECT_EQ(top, 36);
}

// Lines and controls are not copied, so the copy must be laid out again before it is drawn. Its
// text and run positions stay the same because the controls' placeholder characters remain in the
// buffer.
TEST_F(TextSectionTest, APrintCopyKeepsTextRunsAndImagesButNoControls)
{
    TSection *section = plain("ab", 2);
    TFakeControl control(section->TextLen, 30, 20);
    section->AddFormControl(&control);
    appendImage(section, "20x10");
    section->SetLinkRun(symHref, "x.htm", *font());
    section->AppendText("cd");
    layout(section, 1000);

    auto copy = TSectionList::CopyForPrinting(doc);
    auto *clone = dynamic_cast<TSection *>((*copy)[0]);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->TextBuffer, section->TextBuffer);
    EXPECT_EQ(clone->Height, section->Height);
    EXPECT_EQ(clone->Indent(), 70);
    EXPECT_EQ(clone->Fonts.Count(), 2);
    EXPECT_EQ(clone->Fonts[1]->LinkURL, QByteArray("x.htm"));
    EXPECT_EQ(clone->Images.Count(), 1);
    EXPECT_EQ(clone->FormControls.Count(), 0);
    EXPECT_EQ(clone->LineRecs.Count(), 0);

    // The control's placeholder is now a character of its run.
    int maxWidth = 0;
    int curs = 0;
    clone->LayoutSection(canvas, 0, 1000, maxWidth, curs);
    canvas.Clear();
    clone->DrawSection(canvas, Rect(0, 0, 1000, 1000), 1000, 0, 0);
    EXPECT_EQ(texts(), (std::vector<QByteArray>{QByteArray("ab\x02"), "cd"}));
    // The placeholder is drawn as an ordinary 10 px character now, so "cd" starts at 70 + 30 + 20,
    // after three characters and the image.
    EXPECT_EQ(canvas.CallsOf(TCanvasCall::TextOut)[1].To.X, 70 + 30 + 20);
    EXPECT_TRUE(copy->ControlPlacements.Pending().empty() && doc.ControlPlacements.Pending().empty());
}

// ---- Real metrics -----------------------------------------------------------

TEST_F(TextSectionTest, WithRealMetricsLayoutDrawingAndHitTestsAgree)
{
    TScreenTextMetrics screen;
    // Declared after the metrics it installs, so it is destroyed first and does not outlive them.
    TScopedScreenMetrics real(screen);
    doc.DefFontName = QStringLiteral("Liberation Serif");
    TSection *section = plain("The quick brown fox jumps over the lazy dog, while ");
    section->ChangeFont(*font(12), fsBold);
    section->AppendText("Wolfeschlegelsteinhausenbergerdorffvoralternwarengewissenhaftschaferswessen ");
    section->ChangeFont(*font(14));
    section->AppendText("keeps watch through the long winter night and the village sleeps soundly.");
    layout(section, 300);
    ASSERT_GT(section->LineRecs.Count(), 2);

    for (const LineRec *line : section->LineRecs) {
        const int width = section->MeasureText(canvas, line->LineStart, line->CharCount, true);
        const QByteArray text = section->TextBuffer.mid(line->LineStart, line->CharCount).trimmed();
        // A line without an inner blank may hold a single overlong word, which layout does not
        // split, so the width is checked just for lines that could have been broken.
        if (text.contains(' ')) {
            EXPECT_LE(width, 300) << text.constData();
        }
    }

    draw(section);
    int pos = 0;
    for (const TCanvasCall &call : canvas.CallsOf(TCanvasCall::TextOut)) {
        // The font is rebuilt from the recorded call, so the text is measured in the font it was
        // drawn with, which changes between the runs.
        TFont callFont;
        callFont.SetName(call.FontName);
        callFont.SetSize(call.FontSize);
        callFont.SetStyle(call.FontStyle);
        const auto metric = screen.Measure(callFont);
        for (int i = 0; i < call.Text.size(); ++i, ++pos) {
            // The left edge of a character comes from the width of all the text before it in the
            // same call. Hitting exactly that x must give this character's position and the same x
            // back. The y is one above the baseline and so lies within the line.
            const int left = call.To.X + metric->TextWidth(call.Text.left(i));
            int xr = 0, yr = 0, ht = 0;
            ASSERT_EQ(section->CharPosInSection(canvas, left, call.To.Y - 1, xr, yr, ht), pos)
                << "at " << call.Text.left(i).constData();
            EXPECT_EQ(xr, left);
        }
    }
    // The pieces drawn, joined in order, cover the whole text with no character left out or drawn
    // twice.
    EXPECT_EQ(pos, section->TextLen);
}

// The runs go in threes: a link begins, the font changes inside it, the link ends. Sizes repeat
// every four runs, so a run mixed up with its neighbour would show in size, style or link.
TEST_F(TextSectionTest, APrintCopyOfManyRunsKeepsEachRunsFontAndLink)
{
    TSection *section = plain("start ");
    for (int i = 0; i < 30; ++i) {
        if (i % 3 == 0)
            section->SetLinkRun(symHref, "p" + QByteArray::number(i) + ".htm", *font(12 + i % 4));
        else if (i % 3 == 2)
            section->SetLinkRun(symAEnd, QByteArray(), *font(12 + i % 4), fsBold);
        else
            section->ChangeFont(*font(12 + i % 4), fsItalic);
        section->AppendText("w" + QByteArray::number(i) + " ");
    }
    // Squeezing comes before both the layout and the copy, so the checks below also show that it
    // loses no runs.
    section->Squeeze();
    const int height = layout(section, 200);

    auto copy = TSectionList::CopyForPrinting(doc);
    auto *clone = dynamic_cast<TSection *>((*copy)[0]);
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->Fonts.Count(), section->Fonts.Count());
    for (int i = 0; i < section->Fonts.Count(); ++i) {
        const TFontObj &run = *section->Fonts[i];
        const TFontObj &copied = *clone->Fonts[i];
        EXPECT_EQ(copied.CharPos, run.CharPos) << i;
        EXPECT_EQ(copied.Font->Size(), run.Font->Size()) << i;
        EXPECT_EQ(copied.Font->Style(), run.Font->Style()) << i;
        EXPECT_EQ(copied.LinkURL.value_or("none"), run.LinkURL.value_or("none")) << i;
        EXPECT_EQ(copied.LineSpacing(), run.LineSpacing()) << i;
    }
    EXPECT_EQ(section->Fonts[1]->LinkURL, QByteArray("p0.htm"));
    EXPECT_EQ(section->Fonts[2]->LinkURL, QByteArray("p0.htm"));
    EXPECT_FALSE(section->Fonts[3]->LinkURL);
    int maxWidth = 0;
    int curs = 0;
    // Equal height at the same width shows that the copied runs also measure and break like the
    // originals.
    EXPECT_EQ(clone->LayoutSection(canvas, 0, 200, maxWidth, curs), height);
}

} // namespace
