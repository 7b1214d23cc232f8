// Pages written the way many pages are, built and laid out as a browser shows
// them: a paragraph tag right after a list item, a double line break, line
// ends at the edges of preformatted text. Fixed-width metrics (every byte
// 10 px, a 12-point line 18 px high, a preformatted line 15 px).
#include "fuzz/BuilderHarness.h"

#include "platform/RecordingCanvas.h"
#include "platform/TextMetrics.h"
#include "tests/viewer/SuitePictures.h"
#include "viewer/Document.h"
#include "viewer/HtmlBuilder.h"
#include "viewer/ListItems.h"
#include "viewer/PreFormatted.h"
#include "viewer/Spacers.h"
#include "viewer/TextSection.h"

#include <gtest/gtest.h>

namespace {

// One section as "kind level: text (height)".
std::string describe(const TSectionBase *base)
{
    QByteArray kind;
    if (dynamic_cast<const TOListItem *>(base))
        kind = "ol";
    else if (dynamic_cast<const TDListItem *>(base))
        kind = "dl";
    else if (dynamic_cast<const TUListItem *>(base))
        kind = "ul";
    else if (dynamic_cast<const TPreFormated *>(base))
        kind = "pre";
    else if (dynamic_cast<const TSection *>(base))
        kind = "text";
    else if (dynamic_cast<const TParagraphSpace *>(base))
        kind = "para";
    else
        kind = "?";
    QByteArray out = kind;
    if (const auto *section = dynamic_cast<const TSection *>(base)) {
        out += " " + QByteArray::number(section->ListLevel) + ":";
        if (section->TextLen > 0)
            out += " " + section->TextBuffer.left(section->TextLen);
    }
    return (out + " (" + QByteArray::number(base->Height) + ")").toStdString();
}

class CommonPagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pictures.Load(); }
    static void TearDownTestSuite() { pictures.Free(); }
    static inline TSuitePictures pictures;

    // The page as the editor's lines, laid out 600 px wide and drawn: its
    // sections and the markers drawn.
    std::vector<std::string> layOut(const QByteArray &html)
    {
        doc = std::make_unique<TSectionList>(nullptr, nullptr);
        builderharness::SetUpDocument(*doc, builderharness::TImages::Off);
        ParseLines(*doc, names, builderharness::SplitLines(html));
        int maxWidth = 0;
        int curs = 0;
        const int height = doc->LayoutCell(canvas, 0, 600, maxWidth, curs);
        doc->DrawCell(canvas, lunet::TRect{0, 0, 800, height}, 600, 10, 0);
        std::vector<std::string> sections;
        for (const TSectionBase *section : *doc)
            sections.push_back(describe(section));
        return sections;
    }

    // The text drawn at the marker's height, left of it by the list indent.
    int markersBesideText() const
    {
        int count = 0;
        for (const lunet::TCanvasCall &bullet : canvas.CallsOf(lunet::TCanvasCall::Ellipse))
            for (const lunet::TCanvasCall &text : canvas.CallsOf(lunet::TCanvasCall::TextOut))
                if (text.To.Y >= bullet.Box.Top && text.To.Y - 18 <= bullet.Box.Bottom
                    && text.To.X > bullet.Box.Right)
                    ++count;
        return count;
    }

    lunet::TFixedTextMetrics metrics;
    lunet::TScopedScreenMetrics installed{metrics};
    lunet::TRecordingCanvas canvas;
    std::unique_ptr<TSectionList> doc;
    TAnchorList names;
};

struct PageCase {
    const char *html;
    std::vector<std::string> sections;
    int markers = 0; // bullets drawn beside their item's text
};

TEST_F(CommonPagesTest, AParagraphRightAfterAListItemStaysInTheItem)
{
    const PageCase cases[] = {
        {"<ul><li><p>one</ul>", {"text 0: (0)", "ul 1: one (18)", "text 0: (0)"}, 1},
        {"<ul>\n<li>\n<p>one\n<li><p><p>two\n</ul>",
         {"text 0: (0)", "ul 1: one  (18)", "ul 1: two  (18)", "text 0: (0)"}, 2},
        {"<ol><li><p align=center>one</ol>", {"text 0: (0)", "ol 1: one (18)", "text 0: (0)"}},
        // Later in the item a paragraph still starts, inside the item's indent.
        {"<ul><li>one<p>two</ul>",
         {"text 0: (0)", "ul 1: one (18)", "para (14)", "text 1: two (18)", "text 0: (0)"}, 1},
        // Outside lists and after other items, paragraphs are as before.
        {"<p>one", {"text 0: (0)", "para (14)", "text 0: one  (18)"}},
        {"<dl><dd><p>one</dl>", {"text 0: (0)", "dl 1: (0)", "para (14)", "text 1: one (18)", "text 0: (0)"}},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.html);
        canvas.Clear();
        EXPECT_EQ(layOut(c.html), c.sections);
        EXPECT_EQ(markersBesideText(), c.markers);
    }
}

TEST_F(CommonPagesTest, ALineBreakOnAnEmptyLineGivesABlankLine)
{
    const PageCase cases[] = {
        {"one<br><br>two", {"text 0: one (18)", "text 0: (18)", "text 0: two  (18)"}},
        {"one<br>\n<br>\ntwo", {"text 0: one (18)", "text 0: (18)", "text 0: two  (18)"}},
        {"one<br><br><br>two", {"text 0: one (18)", "text 0: (18)", "text 0: (18)", "text 0: two  (18)"}},
        // The blank line is as high as the font in force.
        {"<h1>one<br><br>two</h1>",
         {"text 0: (0)", "? (16)", "text 0: one (34)", "text 0: (34)", "text 0: two (34)", "? (16)", "text 0: (0)"}},
        // One break ends a line; empty sections closed otherwise take no room.
        {"one<br>two", {"text 0: one (18)", "text 0: two  (18)"}},
        {"one<br><p>two", {"text 0: one (18)", "text 0: (0)", "para (14)", "text 0: two  (18)"}},
        {"<center></center>two", {"text 0: (0)", "text 0: (0)", "text 0: two  (18)"}},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(layOut(c.html), c.sections);
    }
}

TEST_F(CommonPagesTest, LineEndsAtTheEdgesOfPreformattedTextMakeNoLines)
{
    const PageCase cases[] = {
        {"<pre>\none\ntwo\n</pre>", {"text 0: (0)", "pre 0: one (15)", "pre 0: two (15)", "text 0: (0)"}},
        {"<pre>one</pre>", {"text 0: (0)", "pre 0: one (15)", "text 0: (0)"}},
        // Inner empty lines stay, and so does a last line that holds text.
        {"<pre>\none\n\ntwo</pre>",
         {"text 0: (0)", "pre 0: one (15)", "pre 0:   (15)", "pre 0: two (15)", "text 0: (0)"}},
        {"<pre>one\n\n</pre>", {"text 0: (0)", "pre 0: one (15)", "pre 0:   (15)", "text 0: (0)"}},
        {"<pre>one<br>\n</pre>", {"text 0: (0)", "pre 0: one (15)", "text 0: (0)"}},
        {"<pre></pre>", {"text 0: (0)", "pre 0:   (15)", "text 0: (0)"}},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(layOut(c.html), c.sections);
    }
}

} // namespace
