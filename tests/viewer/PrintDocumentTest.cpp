#include "viewer/HtmlViewer.h"

#include "tests/support/RecordingPrinter.h"
#include "tests/support/ScriptedUser.h"
#include "tests/viewer/ViewerFixture.h"
#include "viewer/Fonts.h"
#include "viewer/TextSection.h"

using namespace lunet;
using namespace lunet::test;
using namespace viewertest;

namespace {

// What a section without lines saw of each page it was drawn on.
struct PageSeen {
    TRect Page;
    bool PageBreakAtLine;
};
using SeenLog = std::shared_ptr<std::vector<PageSeen>>;

// A section of a fixed height whose print copy records the pages it is drawn on.
class TProbeSection : public TSectionBase {
public:
    TProbeSection(int height, SeenLog log) : log_(std::move(log)) { Height = height; }
    std::unique_ptr<TSectionBase> CreateClone(TSectionList *) const override
    {
        return std::make_unique<TProbeSection>(Height, log_);
    }
    int LayoutSection(TCanvas &, int Y, int Width, int &MaxWidth, int &Curs) override
    {
        Top = Y;
        MaxWidth = Width;
        return Height;
    }
    int DrawSection(TCanvas &, const TRect &ARect, int, int, int Y) override
    {
        if (Y + Height > ARect.Top && Y < ARect.Bottom)
            log_->push_back({ARect, Document->PageBreakAtLine});
        return Y + Height;
    }

private:
    SeenLog log_;
};

// One two-letter word per line at the recorder's width: "01" to "nn".
void addLines(TSectionList &doc, int count)
{
    TMyFont font;
    font.SetName(doc.DefFontName);
    font.SetNominalSize(doc, 12);
    auto section = std::make_unique<TSection>(0, font, QByteArray(), jLeft);
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += QByteArray::number(i).rightJustified(2, '0') + ' ';
    section->AppendText(text.trimmed());
    doc.AddSection(std::move(section));
}

QStringList words(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QString::number(i).rightJustified(2, '0');
    return list;
}

// 600 dpi, 300 x 625 printable: the copy is laid out 28 wide, pages are 100 high.
class PrintDocumentTest : public ViewerFixture {
protected:
    void build(std::function<void(TSectionList &)> fill)
    {
        viewer.Build = [fill](TSectionList &doc, TAnchorList &) { fill(doc); };
        viewer.DisplayLines({});
        viewer.Build = nullptr;
    }
    std::vector<int> tops() const
    {
        std::vector<int> result;
        for (const auto &sheet : printer.Sheets)
            result.push_back(sheet.Top);
        return result;
    }

    TRecordingPrinter printer{300, 625, 600};
    TScopedPrinter installedPrinter{printer};
    SeenLog seen = std::make_shared<std::vector<PageSeen>>();
};

TEST_F(PrintDocumentTest, TextPagesEndAboveTheLineTheyWouldCut)
{
    struct Case {
        int lines, from, to;
        std::vector<int> tops;
        std::vector<QStringList> texts;
    };
    const Case cases[] = {
        {12, 1, 9999, {0, 90, 180}, {words(1, 5), words(6, 10), words(11, 12)}},
        {5, 1, 9999, {0}, {words(1, 5)}},
        {6, 1, 9999, {0, 90}, {words(1, 5), words(6, 6)}},
        {12, 2, 2, {90}, {words(6, 10)}},
        {1, 2, 2, {}, {}},
        {0, 1, 9999, {0}, {{}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, pages " << c.from << "-" << c.to);
        build([&](TSectionList &doc) {
            if (c.lines)
                addLines(doc, c.lines);
        });
        printer.Sheets.clear();
        printer.JobsBegun = printer.JobsEnded = 0;
        viewer.PrintDocument(c.from, c.to);
        EXPECT_EQ(tops(), c.tops);
        for (size_t i = 0; i < c.texts.size() && i < printer.Sheets.size(); ++i)
            EXPECT_EQ(printer.Texts(int(i)), c.texts[i]) << "sheet " << i;
        // A job begins only with a drawn page, and only a begun one is ended.
        EXPECT_EQ(printer.JobsBegun, c.tops.empty() ? 0 : 1);
        EXPECT_EQ(printer.JobsEnded, printer.JobsBegun);
        EXPECT_FALSE(printer.Printing());
    }
}

TEST_F(PrintDocumentTest, SectionsWithoutLinesAreCutOrPassedWhole)
{
    build([&](TSectionList &doc) { doc.AddSection(std::make_unique<TProbeSection>(250, seen)); });
    viewer.PrintDocument(1, 9999);
    EXPECT_EQ(tops(), (std::vector<int>{0, 100, 200}));
    ASSERT_EQ(seen->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*seen)[i].Page, Rect(10, 100 * i, 28, 100 * i + 100));
        EXPECT_FALSE((*seen)[i].PageBreakAtLine);
    }

    seen->clear();
    printer.Sheets.clear();
    build([&](TSectionList &doc) {
        addLines(doc, 3);
        doc.AddSection(std::make_unique<TProbeSection>(80, seen));
    });
    viewer.PrintDocument(1, 9999);
    EXPECT_EQ(tops(), (std::vector<int>{0, 54}));
    EXPECT_EQ(printer.Texts(0), words(1, 3));
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].Page, Rect(10, 54, 28, 154));
}

TEST_F(PrintDocumentTest, ADocumentTallerThanSixteenBitsPrintsToItsEnd)
{
    // The screen warns; printing lays the copy out itself and does not.
    user().expectMessage("HTML file too large, display truncated");
    build([&](TSectionList &doc) {
        for (int i = 0; i < 40; ++i)
            doc.AddSection(std::make_unique<TProbeSection>(1000, seen));
    });
    viewer.PrintDocument(1, 9999);
    EXPECT_EQ(printer.Sheets.size(), 400u);
    EXPECT_EQ(printer.Sheets.back().Top, 39900);
    EXPECT_EQ(user().pending(), 0);
}

TEST_F(PrintDocumentTest, TheScreenDocumentStaysAsItWas)
{
    showViewer(200, 100);
    build([&](TSectionList &doc) { addLines(doc, 30); });
    viewer.Document().SelectionStart = 3;
    viewer.Document().SelectionEnd = 8;
    viewer.setViewPosition(viewer.ViewPosition() + 40);
    const int place = viewer.ViewPosition();
    const int height = viewer.Document()[0]->Height;
    int fired = 0;
    viewer.OnProcessing = [&](bool) { ++fired; };

    viewer.PrintDocument(1, 9999);

    EXPECT_EQ(fired, 0);
    EXPECT_EQ(viewer.ViewPosition(), place);
    EXPECT_EQ(viewer.Document().SelectionStart, 3);
    EXPECT_EQ(viewer.Document().SelectionEnd, 8);
    EXPECT_EQ(viewer.Document().Count(), 1);
    EXPECT_EQ(viewer.Document()[0]->Height, height);
    EXPECT_FALSE(viewer.Document().Printing);
    // The copy prints black text and is not highlighted.
    for (const auto &sheet : printer.Sheets)
        for (const TCanvasCall &call : sheet.Canvas->Calls) {
            EXPECT_EQ(call.FontColor, clBlack) << call.describe().toStdString();
            EXPECT_EQ(call.BkMode, TRANSPARENT) << call.describe().toStdString();
        }
}

TEST_F(PrintDocumentTest, NothingPrintsWhileTheViewerIsBusy)
{
    viewer.OnProcessing = [&](bool) { viewer.PrintDocument(1, 9999); };
    build([&](TSectionList &doc) { addLines(doc, 3); });
    EXPECT_EQ(printer.JobsBegun, 0);
}

TEST_F(PrintDocumentTest, AFailedSheetEndsTheJobAndReachesTheCaller)
{
    build([&](TSectionList &doc) { addLines(doc, 12); });
    printer.FailSheet = 2;
    EXPECT_THROW(viewer.PrintDocument(1, 9999), EPrinterError);
    EXPECT_EQ(printer.JobsEnded, 1);
    EXPECT_FALSE(printer.Printing());

    printer.FailBegin = true;
    EXPECT_THROW(viewer.PrintDocument(1, 9999), EPrinterError);
    EXPECT_EQ(printer.JobsEnded, 1);
}

} // namespace
