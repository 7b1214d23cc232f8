#include "viewer/InlineImages.h"

#include "tests/viewer/SectionFixture.h"

#include <QImage>
#include <QTemporaryDir>

using namespace lunet;
using namespace sectiontest;

namespace {

struct Attr {
    THtmlSymbol which;
    int value;
    QByteArray text;
};

std::unique_ptr<TAttributeList> attributes(std::initializer_list<Attr> list)
{
    auto result = std::make_unique<TAttributeList>();
    for (const Attr &a : list)
        result->Add(std::make_unique<TAttribute>(a.which, a.value, a.text));
    return result;
}

TBitmap picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::green);
    return TBitmap(image);
}

class InlineImagesTest : public SectionFixture {
protected:
    void SetUp() override
    {
        // Paired with DoneHtmlsubs in TearDown, so each test has the module's shared state set up
        // before it measures or draws.
        InitHtmlsubs();
        doc.ImagesOn = true;
        doc.OnBitmapRequest = [this](THTMLViewer *, const QByteArray &src,
                                     std::unique_ptr<TBitmap> &bitmap) {
            // Every request is noted, including those left unanswered, so tests can count how
            // often a picture is asked for. Leaving the bitmap null is how the handler says it has
            // none.
            requests.push_back(src);
            if (src == "pic.gif")
                bitmap = std::make_unique<TBitmap>(picture(40, 20));
        };
        run = std::make_unique<TFontObj>(font(), 0);
    }
    void TearDown() override { DoneHtmlsubs(); }

    std::unique_ptr<TImageObj> image(std::initializer_list<Attr> list)
    {
        // The attribute list is a temporary that is gone after this statement, so the image has to
        // copy what it needs from the tag.
        return std::make_unique<TImageObj>(0, *attributes(list));
    }
    void measure(TImageObj &img) { img.MeasureImage(&doc, canvas, *run->Font); }
    // Draws as a line at TopY 100, baseline 114 does, the canvas in the run's font.
    void draw(const TImageObj &img, int x = 50)
    {
        canvas.Font().Assign(*run->Font);
        img.DrawImage(canvas, x, 100, 114, *run);
    }

    std::vector<QByteArray> requests;
    std::unique_ptr<TFontObj> run;
};

TEST_F(InlineImagesTest, TagAttributes)
{
    struct Case {
        const char *name;
        std::initializer_list<Attr> attrs;
        int valign;
        bool noBorder;
    };
    // An alignment other than top or middle, such as left, falls back to the bottom. A frame is
    // ruled out by an explicit zero alone, and since the last attribute wins, a later BORDER=2
    // takes back an earlier BORDER=0.
    const Case cases[] = {
        {"no ALIGN", {{symSrc, 0, "a"}}, iaBottom, false},
        {"Middle", {{symAlign, 0, "Middle"}}, iaMiddle, false},
        {"top", {{symAlign, 0, "top"}}, iaTop, false},
        {"left", {{symAlign, 0, "left"}}, iaBottom, false},
        {"BORDER=0", {{symBorder, 0, "0"}}, iaBottom, true},
        {"BORDER=1", {{symBorder, 1, "1"}}, iaBottom, false},
        {"BORDER alone", {{symBorder, 1, ""}}, iaBottom, false},
        {"later ALIGN wins", {{symAlign, 0, "top"}, {symAlign, 0, "middle"}}, iaMiddle, false},
        {"later BORDER wins", {{symBorder, 0, "0"}, {symBorder, 2, "2"}}, iaBottom, false},
    };
    for (const Case &c : cases) {
        const auto img = image(c.attrs);
        EXPECT_EQ(img->VAlign, c.valign) << c.name;
        EXPECT_EQ(img->NoBorder, c.noBorder) << c.name;
    }

    const auto twice = image({{symSrc, 0, "a.gif"}, {symAlt, 0, "x"}, {symSrc, 0, "b.gif"}});
    EXPECT_EQ(twice->Source, QByteArray("b.gif"));
    EXPECT_EQ(twice->AltText, QByteArray("x"));
    const auto bare = image({{symWidth, 10, "10"}});
    // An absent attribute is kept apart from an empty one: SRC and ALT have no value here, while
    // an empty ALT on the last line of this test has the value "".
    EXPECT_FALSE(bare->Source.has_value());
    EXPECT_FALSE(bare->AltText.has_value());
    EXPECT_EQ(image({{symAlt, 0, ""}})->AltText, QByteArray(""));
}

TEST_F(InlineImagesTest, MeasuringRequestsOnceAndMakesRoomForTheAltText)
{
    const auto loaded = image({{symSrc, 0, "pic.gif"}, {symAlt, 0, "pic"}});
    measure(*loaded);
    EXPECT_EQ(loaded->BoxWidth, 40);
    // The picture's height of 20 plus one pixel above and below. The ALT text takes no room once
    // the picture is there.
    EXPECT_EQ(loaded->BoxHeight, 22);

    const auto missing = image({{symSrc, 0, "gone.gif"}, {symAlt, 0, "pic"}});
    measure(*missing);
    EXPECT_TRUE(missing->HoldsErrorBitmap());
    // The picture, a gap of 4 and the text's 30 make 61.
    EXPECT_EQ(missing->BoxWidth, 27 + 4 + 30);
    EXPECT_EQ(missing->BoxHeight, 32); // max(30 + 2, 16)

    // Measuring again must reuse the first outcome, a failure as much as a success, so the list of
    // requests stays at two.
    measure(*loaded);
    measure(*missing);
    EXPECT_EQ(requests, (std::vector<QByteArray>{"pic.gif", "gone.gif"}));

    const auto noSource = image({});
    measure(*noSource);
    EXPECT_TRUE(noSource->HoldsErrorBitmap());
    EXPECT_EQ(noSource->BoxWidth, 27); // no ALT text to show

    doc.ImagesOn = false;
    const auto off = image({{symSrc, 0, "pic.gif"}, {symAlt, 0, "pic"}});
    measure(*off);
    // With images off a box 32 wide and high stands in for the picture, with the same gap, text
    // and two extra pixels of height. Nothing is requested and there is no bitmap.
    EXPECT_EQ(off->BoxWidth, 32 + 4 + 30);
    EXPECT_EQ(off->BoxHeight, 34);
    EXPECT_EQ(off->ImageBitmap(), nullptr);
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(InlineImagesTest, AMissingFileOnDiskGivesTheErrorPicture)
{
    QTemporaryDir folder;
    // Without a request handler the source is turned into a file name, here one in an empty
    // folder, so there is no file to load.
    doc.OnBitmapRequest = nullptr;
    doc.LinkToFileName = [&](const QByteArray &name) { return folder.filePath(QString::fromLatin1(name)).toUtf8(); };
    const auto missing = image({{symSrc, 0, "missing.bmp"}});
    measure(*missing);
    EXPECT_TRUE(missing->HoldsErrorBitmap());
}

TEST_F(InlineImagesTest, AlignmentPlacesPictureFrameAndAltText)
{
    struct Case {
        const char *align;
        int pictureY;
        TRect frame;
        int altBaseline;
    };
    // The frame is 61 by 32 and the picture lies one pixel below its top edge. "bottom" puts the
    // picture's lower edge on the baseline, 84 + 30 = 114, and "top" puts the frame's upper edge
    // at the line's top, 100. The text's baseline is 20 below the frame's top in the first two
    // cases and 19 in the last.
    const Case cases[] = {
        {"top", 101, Rect(50, 100, 111, 132), 120},
        {"middle", 95, Rect(50, 94, 111, 126), 114},
        {"bottom", 84, Rect(50, 83, 111, 115), 102},
    };
    for (const Case &c : cases) {
        canvas.Clear();
        const auto img = image({{symSrc, 0, "gone.gif"}, {symAlt, 0, "pic"}, {symAlign, 0, c.align}});
        measure(*img);
        ASSERT_EQ(img->BoxWidth, 61);
        draw(*img);
        const auto draws = canvas.CallsOf(TCanvasCall::Draw);
        ASSERT_EQ(draws.size(), 1u) << c.align;
        EXPECT_EQ(draws[0].Box, Rect(50, c.pictureY, 77, c.pictureY + 30)) << c.align;
        const auto frames = canvas.CallsOf(TCanvasCall::Rectangle);
        ASSERT_EQ(frames.size(), 1u) << c.align;
        EXPECT_EQ(frames[0].Box, c.frame) << c.align;
        EXPECT_EQ(frames[0].BrushStyle, TBrushStyle::bsClear);
        EXPECT_EQ(frames[0].PenColor, textColor);
        const auto texts = canvas.CallsOf(TCanvasCall::TextOut);
        ASSERT_EQ(texts.size(), 1u) << c.align;
        // The text starts 2 pixels after the picture, half of the gap of 4 counted in the width.
        EXPECT_EQ(texts[0].To, (TPoint{50 + 27 + 2, c.altBaseline})) << c.align;
        EXPECT_EQ(texts[0].Text, QByteArray("pic"));
    }
}

TEST_F(InlineImagesTest, FramesOfLinksBordersAndImagesOff)
{
    TFontObj linkRun(font(12, linkColor), 0);
    linkRun.LinkURL = QByteArray("next.htm");
    // Answers the pen colour of the first frame drawn, or -1 for none. The canvas is cleared first
    // so that calls from an earlier image do not count.
    const auto framesDrawn = [&](const TImageObj &img, const TFontObj &r) {
        canvas.Clear();
        canvas.Font().Assign(*r.Font);
        img.DrawImage(canvas, 50, 100, 114, r);
        const auto frames = canvas.CallsOf(TCanvasCall::Rectangle);
        return frames.empty() ? -1 : int(frames[0].PenColor);
    };

    const auto noBorder = image({{symSrc, 0, "pic.gif"}, {symBorder, 0, "0"}});
    measure(*noBorder);
    EXPECT_EQ(framesDrawn(*noBorder, linkRun), -1);
    const auto bordered = image({{symSrc, 0, "pic.gif"}});
    measure(*bordered);
    EXPECT_EQ(framesDrawn(*bordered, linkRun), linkColor);
    EXPECT_EQ(framesDrawn(*bordered, *run), -1); // not a link

    const auto failed = image({{symSrc, 0, "gone.gif"}, {symBorder, 0, "0"}});
    measure(*failed);
    EXPECT_EQ(framesDrawn(*failed, linkRun), linkColor); // the error picture keeps its frame
    // This image has no ALT text, so outside a link it gets no frame. The alignment test shows the
    // other case, where ALT text beside the error picture is framed in the text colour.
    EXPECT_EQ(framesDrawn(*failed, *run), -1);

    doc.ImagesOn = false;
    // Measured again because the document's setting has changed. With images off the link's frame
    // is drawn even though the tag says BORDER=0.
    measure(*noBorder);
    EXPECT_EQ(framesDrawn(*noBorder, linkRun), linkColor);
}

TEST_F(InlineImagesTest, CopiesHoldPicturesOfTheirOwn)
{
    const auto unmeasured = image({{symSrc, 0, "pic.gif"}});
    // A copy made before measuring holds an empty bitmap, not a null one, and is tied to no
    // document.
    const TImageObj unmeasuredCopy(*unmeasured);
    ASSERT_NE(unmeasuredCopy.ImageBitmap(), nullptr);
    EXPECT_TRUE(unmeasuredCopy.ImageBitmap()->Empty());
    EXPECT_EQ(unmeasuredCopy.Document, nullptr);

    const auto failed = image({{symSrc, 0, "gone.gif"}, {symAlt, 0, "pic"}});
    measure(*failed);
    TImageObj failedCopy(*failed);
    // The copy takes over the error picture's pixels but not its standing as an error, so from
    // here on it behaves like any loaded picture 27 wide.
    EXPECT_FALSE(failedCopy.HoldsErrorBitmap());
    EXPECT_EQ(failedCopy.ImageBitmap()->Width(), 27);

    requests.clear();
    measure(failedCopy);
    // The copy already has a picture, so measuring it asks for nothing.
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(failedCopy.BoxWidth, 27); // an ordinary picture: no ALT text
    canvas.Clear();
    draw(failedCopy);
    EXPECT_TRUE(canvas.CallsOf(TCanvasCall::TextOut).empty());
}

TEST_F(InlineImagesTest, PrintingDrawsThePictureOnceAtItsOwnSize)
{
    doc.Printing = true;
    const auto img = image({{symSrc, 0, "pic.gif"}, {symAlign, 0, "top"}});
    measure(*img);
    draw(*img, 70);
    const auto draws = canvas.CallsOf(TCanvasCall::Draw);
    ASSERT_EQ(draws.size(), 1u);
    // The 40 by 20 picture keeps its size in print and, aligned to the top, starts one pixel below
    // the line's top at 100.
    EXPECT_EQ(draws[0].Box, Rect(70, 101, 110, 121));
}

TEST_F(InlineImagesTest, ListLookups)
{
    TImageList list;
    EXPECT_EQ(list.CharsToNextImage(0), 9999);
    list.Add(std::make_unique<TImageObj>(3, TAttributeList()));
    list.Add(std::make_unique<TImageObj>(7, *attributes({{symAlign, 0, "top"}})));
    list[1]->BoxHeight = 25;
    list[1]->BoxWidth = 12;
    EXPECT_EQ(list.CharsToNextImage(0), 3);
    EXPECT_EQ(list.CharsToNextImage(3), 0);
    EXPECT_EQ(list.CharsToNextImage(5), 2);
    EXPECT_EQ(list.CharsToNextImage(8), 9999);
    int valign = 99;
    EXPECT_EQ(list.ImageHeightAt(6, valign), -1);
    EXPECT_EQ(valign, 99);
    EXPECT_EQ(list.ImageHeightAt(7, valign), 25);
    EXPECT_EQ(valign, iaTop);
    EXPECT_EQ(list.ImageWidthAt(7), 12);
    EXPECT_EQ(list.ImageWidthAt(4), -1);
    EXPECT_EQ(list.ImageAtPos(3), list[0]);
    // Images past the text limit share the last position: the first one answers.
    list.Add(std::make_unique<TImageObj>(7, TAttributeList()));
    EXPECT_EQ(list.ImageAtPos(7), list[1]);
    EXPECT_EQ(list.FirstAtOrAfter(7), 1);
    EXPECT_EQ(list.FirstAtOrAfter(8), 3);

    const TImageList copy(list);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy[1]->CharPos, 7);
    EXPECT_EQ(copy[1]->BoxWidth, 12);
    EXPECT_NE(copy[1], list[1]);
}

} // namespace
