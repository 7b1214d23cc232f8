/*
 * Tests the list of sections that makes up a document: layout, drawing, hit tests, search,
 * clearing, the copy for printing and the picture cache. Most tests fill a list with stub sections
 * of known height and text length, so the expected tops, character positions and widths can be
 * added up by hand. Stubs learn their first character during a layout, so queries about characters
 * run after one. The picture tests map names to files in a temporary folder and count the lookups,
 * which shows when a request was answered without going to the disk. The final test loads and
 * frees the global pictures.
 */
#include "viewer/Document.h"

#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/RecordingCanvas.h"
#include "tests/support/ScriptedUser.h"
#include "viewer/Spacers.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lunet;

namespace {

// A section of fixed height and text length that can be told to fail its layout.
class TTestSection : public TSectionBase {
public:
    TTestSection(int height, int textLen, bool fails = false) : fails_(fails)
    {
        Height = height;
        TextLen = textLen;
    }
    int LayoutSection(TCanvas &, int Y, int Width, int &MaxWidth, int &Curs) override
    {
        LaidOutAt = Y;
        FirstChar = Curs;
        // Counted before the throw below, so a failing section leaves its characters in Curs
        // unless the list puts the old value back.
        Curs += TextLen;
        if (fails_)
            throw EProcessError("Table has too many Columns");
        // Taller sections report less width: at 600, heights 10 and 20 give 590 and 580. The
        // widest is then not the last one, and a list that just kept the latest value would be
        // noticed.
        MaxWidth = Width - Height;
        return Height;
    }
    int CharPosInSection(TCanvas &, int X, int Y, int &XR, int &YR, int &Ht) override
    {
        XR = X;
        YR = Y;
        Ht = 3;
        // The answer mixes the section's first character with the Y it was given, so one number
        // tells both which section was asked and whether Y had been made relative to its top.
        return FirstChar + Y;
    }
    bool LinkInSection(TCanvas &, int, int Y, QByteArray &Link) override
    {
        Link = "y" + QByteArray::number(Y);
        return true;
    }
    int FindTextInSection(int Start, const QByteArray &ToFind, bool) override
    {
        // A section matches only as a whole word, and only if the search starts at or before its
        // first character; -1 means not found.
        return ToFind == Word && Start <= FirstChar ? FirstChar : -1;
    }
    void WidthRange(TCanvas &, int &Min, int &Max) override
    {
        // The two limits run in opposite directions, so in a mixed list the largest minimum and
        // the largest maximum come from different sections.
        Min = Height;
        Max = 100 - Height;
    }

    // Stays -1 until the section is laid out.
    int LaidOutAt = -1;
    QByteArray Word;

private:
    bool fails_;
};

class DocumentTest : public ::testing::Test {
protected:
    // The list owns the new section. The pointer handed back is for setting up and inspecting it,
    // and is good only while the list still holds it.
    TTestSection *add(int height, int textLen = 0, bool fails = false)
    {
        auto section = std::make_unique<TTestSection>(height, textLen, fails);
        TTestSection *raw = section.get();
        doc.AddSection(std::move(section));
        return raw;
    }

    TFixedTextMetrics fake;
    // Declared after the metrics it is given, so it is destroyed before them.
    TScopedScreenMetrics installed{fake};
    TRecordingCanvas canvas;
    TSectionList doc{nullptr, nullptr};
};

TEST_F(DocumentTest, SectionAtYGivesTheSectionBelowABottom)
{
    TSectionBase *s0 = add(10);
    TSectionBase *s1 = add(20);
    TSectionBase *s2 = add(30);
    struct Case {
        int y;
        TSectionBase *section;
        int top;
        int index;
    };
    // A section includes its top and excludes its bottom: heights 10, 20 and 30 cover 0 to 9, 10
    // to 29 and 30 to 59. From 60 on there is no section, and the -5 values show that top and
    // index are then left untouched.
    const Case cases[] = {
        {0, s0, 0, 0}, {9, s0, 0, 0}, {10, s1, 10, 1}, {29, s1, 10, 1},
        {30, s2, 30, 2}, {59, s2, 30, 2}, {60, nullptr, -5, -5}, {1000, nullptr, -5, -5},
    };
    for (const Case &c : cases) {
        int top = -5;
        int index = -5;
        EXPECT_EQ(doc.SectionAtY(c.y, top, index), c.section) << c.y;
        EXPECT_EQ(top, c.top) << c.y;
        EXPECT_EQ(index, c.index) << c.y;
    }
}

TEST_F(DocumentTest, SectionTopStopsAtTheLastSection)
{
    EXPECT_EQ(doc.SectionTop(0), 0);
    EXPECT_EQ(doc.SectionTop(3), 0);
    add(10);
    add(20);
    add(30);
    // The tops are 0, 10 and 30. An index past the end gives the top of the last section, 30, not
    // the document's bottom at 60.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 10}, {2, 30}, {3, 30}, {50, 30}};
    for (const auto &[index, top] : cases)
        EXPECT_EQ(doc.SectionTop(index), top) << index;
}

TEST_F(DocumentTest, AFailedSectionIsReportedOnceAndDropped)
{
    TTestSection *first = add(10, 5);
    TTestSection *table = add(40, 9, true);
    TTestSection *last = add(20, 7);
    TAnchorList anchors;
    anchors.Add("TABLE", table);
    anchors.Add("LAST", last);

    // Announced before the layout, because the message comes up while LayoutCell runs.
    test::user().expectMessage("Table has too many Columns");
    int maxWidth = -1;
    int curs = 100;
    // The result is a height, not a bottom edge: 10 + 20, without the starting Y of 1000 or the 40
    // of the dropped section.
    EXPECT_EQ(doc.LayoutCell(canvas, 1000, 600, maxWidth, curs), 30);
    EXPECT_EQ(test::user().asked(), QStringList({"message: Table has too many Columns"}));

    ASSERT_EQ(doc.Count(), 2);
    EXPECT_EQ(doc[0], first);
    EXPECT_EQ(doc[1], last);
    // Directly below the first section, 1000 + 10, as if the failed one had never stood between
    // them.
    EXPECT_EQ(last->LaidOutAt, 1010);
    EXPECT_EQ(first->FirstChar, 100);
    EXPECT_EQ(last->FirstChar, 105); // the positions go on without the table's characters
    // 100 + 5 + 7; the failed section's 9 characters were taken back.
    EXPECT_EQ(curs, 112);
    EXPECT_EQ(maxWidth, 590);
    int top = 0;
    int index = 0;
    EXPECT_EQ(doc.SectionAtY(10, top, index), last);

    // The anchor of the dropped section is not found; the others still are.
    EXPECT_EQ(anchors.Find("TABLE"), nullptr);
    EXPECT_EQ(anchors.Find("LAST"), last);

    // A second layout has nothing left to report.
    curs = 0;
    EXPECT_EQ(doc.LayoutCell(canvas, 0, 600, maxWidth, curs), 30);
}

TEST_F(DocumentTest, OtherErrorsOfALayoutReachTheCaller)
{
    class TBroken : public TSectionBase {
        int LayoutSection(TCanvas &, int, int, int &, int &) override { throw EInOutError("disk"); }
    };
    doc.AddSection(std::make_unique<TBroken>());
    int maxWidth = 0;
    int curs = 0;
    // Only the table's kind of error is turned into a message. This one passes through, and the
    // section that raised it stays in the list.
    EXPECT_THROW(doc.LayoutCell(canvas, 0, 100, maxWidth, curs), EInOutError);
    EXPECT_EQ(doc.Count(), 1);
}

TEST_F(DocumentTest, DrawCellStacksSectionsWithoutA16BitLimit)
{
    TTestSection *a = add(10);
    TTestSection *b = add(20);
    // The last argument is the Y to start from, and the result is the bottom of the stack: 70000 +
    // 10 + 20. The start lies above 65535 so that a 16-bit position would wrap.
    EXPECT_EQ(doc.DrawCell(canvas, Rect(0, 0, 100, 100), 1000, 10, 70000), 70030);
    EXPECT_EQ(a->Top, 70000);
    EXPECT_EQ(b->Top, 70010);

    TSectionList empty(nullptr, nullptr);
    EXPECT_EQ(empty.DrawCell(canvas, Rect(0, 0, 100, 100), 1000, 10, 5), 5);
}

TEST_F(DocumentTest, HitTestsAskTheSectionWithItsOwnY)
{
    add(10, 4);
    add(20, 6);
    int maxWidth = 0;
    int curs = 0;
    // Gives the sections their first characters, 0 and 4, which the position test below relies on.
    doc.LayoutCell(canvas, 0, 100, maxWidth, curs);

    QByteArray link;
    // Y 15 falls in the second section, whose top is 10, so it is asked with 5.
    EXPECT_TRUE(doc.LinkInCell(canvas, 3, 15, link));
    EXPECT_EQ(link, "y5");
    // 30 is the first Y below the last section, so no section is asked.
    EXPECT_FALSE(doc.LinkInCell(canvas, 3, 30, link));

    int xr = 0, yr = 0, ht = 0;
    // The second section starts at character 4, and Y 12 is 2 below its top.
    EXPECT_EQ(doc.CharPosInCell(canvas, 7, 12, xr, yr, ht), 4 + 2);
    EXPECT_EQ(xr, 7);
    EXPECT_EQ(yr, 12); // back in document Y
    EXPECT_EQ(ht, 3);
    EXPECT_EQ(doc.CharPosInCell(canvas, 7, 30, xr, yr, ht), -1);
}

TEST_F(DocumentTest, FindAndWidthRangeAskEverySectionInOrder)
{
    EXPECT_EQ(doc.FindTextInCell(0, "x", false), -1);
    int x = 0, y = 0;
    EXPECT_FALSE(doc.CaretPointInCell(canvas, 0, x, y));
    int min = -1, max = -1;
    // An empty list still writes both results, replacing the -1 values with 0.
    doc.WidthRange(canvas, min, max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 0);

    add(10, 4)->Word = "a";
    add(30, 4)->Word = "b";
    add(20, 4)->Word = "b";
    int maxWidth = 0;
    int curs = 0;
    doc.LayoutCell(canvas, 0, 100, maxWidth, curs);
    // The sections start at characters 0, 4 and 8, and two of them hold "b". The earlier one wins
    // from 0; a start of 5 is past it, so the next search gives 8.
    EXPECT_EQ(doc.FindTextInCell(0, "b", false), 4);
    EXPECT_EQ(doc.FindTextInCell(5, "b", false), 8);
    EXPECT_EQ(doc.FindTextInCell(0, "c", false), -1);
    doc.WidthRange(canvas, min, max);
    EXPECT_EQ(min, 30);
    // The maximum comes from the shortest section, 100 - 10, while the minimum of 30 comes from
    // the tallest.
    EXPECT_EQ(max, 90);
}

TEST_F(DocumentTest, DefaultsReachEverySectionAndTheBackgroundEvent)
{
    int changes = 0;
    doc.OnBackgroundChange = [&](TSectionList *sender) {
        EXPECT_EQ(sender, &doc);
        ++changes;
    };
    auto *space = new TParagraphSpace;
    // Added before the defaults are applied, to show that sections already in the list are updated
    // too.
    doc.AddSection(std::unique_ptr<TSectionBase>(space));
    doc.ApplyDefaults(QString(40, 'f'), "Courier New", 24, clBlack, clBlue, clBtnFace);
    // Font names are cut to 33 characters.
    EXPECT_EQ(doc.DefFontName, QString(33, 'f'));
    EXPECT_EQ(doc.DefPreFontName, "Courier New");
    EXPECT_EQ(doc.DefFontSize, 24);
    EXPECT_EQ(doc.BackgroundColor, clBtnFace);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(space->Height, 28);
}

TEST_F(DocumentTest, ClearSectionsKeepsCacheColoursAndFonts)
{
    doc.ApplyDefaults("Arial", "Courier New", 12, clBlack, clBlue, clWhite);
    TTestSection *section = add(10);
    TAnchorList anchors;
    anchors.Add("A", section);
    doc.ImageCache->AddObject("X.BMP", std::make_unique<TBitmap>(QImage(2, 2, QImage::Format_RGB32)));
    doc.SetBackgroundImage("back.gif");
    doc.SelectionStart = 3;
    doc.SelectionEnd = 9;

    doc.ClearSections();
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_FALSE(doc.BackgroundName);
    EXPECT_EQ(doc.SelectionStart, 0);
    EXPECT_EQ(doc.SelectionEnd, 0);
    EXPECT_EQ(doc.ImageCache->Count(), 1);
    EXPECT_EQ(doc.DefFontName, "Arial");
    EXPECT_EQ(doc.BackgroundColor, clWhite);
    // The anchor list was not touched itself, yet it gives null instead of a pointer to the
    // deleted section.
    EXPECT_EQ(anchors.Find("A"), nullptr);
}

// ---- Image requests -------------------------------------------------------

class ImageRequestTest : public DocumentTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Builds a path without checking that the file exists, so a missing picture counts as a
        // lookup too.
        doc.LinkToFileName = [this](const QByteArray &name) {
            ++fileLookups;
            return QDir(folder.path()).filePath(QString::fromLatin1(name)).toLatin1();
        };
    }
    void writeBitmap(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QDir(folder.path()).filePath(name), "BMP"));
    }

    QTemporaryDir folder;
    int fileLookups = 0;
};

TEST_F(ImageRequestTest, ANullNameGivesNullWithoutAsking)
{
    int asked = 0;
    doc.OnBitmapRequest = [&](THTMLViewer *, const QByteArray &, std::unique_ptr<TBitmap> &) { ++asked; };
    EXPECT_EQ(doc.RequestBitmap(std::nullopt), nullptr);
    EXPECT_EQ(asked, 0);
}

TEST_F(ImageRequestTest, ANameInAnyCaseIsLoadedOnce)
{
    writeBitmap("A.BMP", 3, 5);
    auto first = doc.RequestBitmap(QByteArray("A.BMP"));
    auto second = doc.RequestBitmap(QByteArray("a.bmp"));
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(fileLookups, 1);
    EXPECT_EQ(second->Width(), 3);
    EXPECT_EQ(second->Height(), 5);
    // Each caller gets a bitmap of its own, so it may free or change it independently of later
    // requests.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(doc.ImageCache->Count(), 1);
    EXPECT_EQ(doc.ImageCache->Strings(0), "A.BMP");
}

TEST_F(ImageRequestTest, AMissingFileGivesNullAndIsTriedOnce)
{
    EXPECT_EQ(doc.RequestBitmap(QByteArray("none.bmp")), nullptr);
    EXPECT_EQ(doc.RequestBitmap(QByteArray("NONE.BMP")), nullptr);
    EXPECT_EQ(fileLookups, 1);
    // The failure takes a cache entry as well, which is why the second request did no lookup.
    EXPECT_EQ(doc.ImageCache->Count(), 1);
    // The next page tries again.
    doc.ImageCache->Clear();
    writeBitmap("none.bmp", 2, 2);
    EXPECT_NE(doc.RequestBitmap(QByteArray("none.bmp")), nullptr);
}

TEST_F(ImageRequestTest, TheHandlersBitmapIsCachedToo)
{
    int asked = 0;
    doc.OnBitmapRequest = [&](THTMLViewer *, const QByteArray &src, std::unique_ptr<TBitmap> &bitmap) {
        ++asked;
        // The handler sees the name as the page wrote it, although the cache ignores case.
        EXPECT_EQ(src, "Pic.gif");
        bitmap = std::make_unique<TBitmap>(QImage(4, 6, QImage::Format_RGB32));
    };
    auto first = doc.RequestBitmap(QByteArray("Pic.gif"));
    auto second = doc.RequestBitmap(QByteArray("PIC.GIF"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(asked, 1);
    // A picture supplied by the handler needs no file name at all.
    EXPECT_EQ(fileLookups, 0);
    EXPECT_EQ(second->Width(), 4);
}

TEST_F(ImageRequestTest, LongNamesAreNeitherCutNorConfused)
{
    const QString common(80, 'p');
    // The names agree in their first 80 characters and differ only after that, 80 + 36 + 4 = 120
    // in all. A key cut short would return the 2-pixel picture for both.
    const QString one = common + QString(36, 'a') + ".bmp";
    const QString two = common + QString(36, 'b') + ".bmp";
    ASSERT_EQ(one.size(), 120);
    writeBitmap(one, 2, 2);
    writeBitmap(two, 7, 7);
    auto a = doc.RequestBitmap(one.toLatin1());
    auto b = doc.RequestBitmap(two.toLatin1());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Width(), 2);
    EXPECT_EQ(b->Width(), 7);
    EXPECT_EQ(doc.ImageCache->Count(), 2);
}

TEST_F(ImageRequestTest, AMissingBackgroundIsTriedOnceAndNeverWithImagesOff)
{
    doc.SetBackgroundImage("gone.bmp");
    EXPECT_EQ(doc.GetBackgroundBitmap(), nullptr);
    EXPECT_EQ(fileLookups, 0);
    // With images off the name is kept, so the background can still be loaded once they are turned
    // on.
    EXPECT_TRUE(doc.BackgroundName);

    doc.ImagesOn = true;
    EXPECT_EQ(doc.GetBackgroundBitmap(), nullptr);
    EXPECT_EQ(doc.GetBackgroundBitmap(), nullptr);
    EXPECT_EQ(fileLookups, 1);
    // The failed load drops the name, and that is what keeps later paints from trying again.
    EXPECT_FALSE(doc.BackgroundName);
}

TEST_F(ImageRequestTest, ABackgroundLoadsOnTheFirstPaintThatNeedsIt)
{
    writeBitmap("tile.bmp", 8, 8);
    doc.SetBackgroundImage("tile.bmp");
    doc.ImagesOn = true;
    TBitmap *tile = doc.GetBackgroundBitmap();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Width(), 8);
    // The document keeps the bitmap and hands out the same pointer, unlike RequestBitmap, whose
    // callers own what they get.
    EXPECT_EQ(doc.GetBackgroundBitmap(), tile);
    doc.ImagesOn = false;
    EXPECT_EQ(doc.GetBackgroundBitmap(), tile); // still held; the panel tests ImagesOn itself
    EXPECT_EQ(fileLookups, 1);
}

TEST_F(ImageRequestTest, ThePrintCopyKeepsSwitchesAndColoursButNoBackgroundCacheOrForms)
{
    class TForm : public TDocumentForm {
        void SetSizes(TCanvas &) override {}
    };
    writeBitmap("tile.bmp", 8, 8);
    doc.ApplyDefaults("Arial", "Courier New", 24, clMaroon, clLime, clAqua);
    doc.SetBackgroundImage("tile.bmp");
    doc.ImagesOn = true;
    ASSERT_NE(doc.GetBackgroundBitmap(), nullptr);
    doc.FormList.Add(new TForm);
    doc.SelectionStart = 2;
    doc.SelectionEnd = 4;
    doc.AddSection(std::make_unique<THeadingSpace>(1));
    doc.AddSection(std::make_unique<THorzLine>());

    auto copy = TSectionList::CopyForPrinting(doc);
    EXPECT_TRUE(copy->ImagesOn);
    EXPECT_EQ(copy->DefFontName, "Arial");
    EXPECT_EQ(copy->DefFontSize, 24);
    EXPECT_EQ(copy->DefFontColor, clMaroon);
    EXPECT_EQ(copy->DefHotSpotColor, clLime);
    EXPECT_EQ(copy->BackgroundColor, clAqua);
    EXPECT_EQ(copy->SelectionEnd, 4);
    EXPECT_EQ(copy->BackgroundBitmap, nullptr);
    EXPECT_FALSE(copy->BackgroundName);
    EXPECT_EQ(copy->ImageCache, nullptr);
    EXPECT_EQ(copy->FormList.Count(), 0);
    EXPECT_FALSE(copy->OnBackgroundChange);
    ASSERT_EQ(copy->Count(), 2);
    // The copied sections must point to the copy, not to the document they came from.
    EXPECT_EQ((*copy)[0]->Document, copy.get());
    EXPECT_EQ(dynamic_cast<THeadingSpace *>((*copy)[0])->HeadingLevel, 1);
    EXPECT_EQ((*copy)[0]->Height, 32);
    EXPECT_NE(dynamic_cast<THorzLine *>((*copy)[1]), nullptr);

    // Without a cache a request is still answered.
    EXPECT_TRUE(copy->RequestBitmap(QByteArray("tile.bmp")));
}

TEST(Htmlsubs, LoadsThePicturesAndTheHandCursor)
{
    InitHtmlsubs();
    ASSERT_NE(DefImageBitmap, nullptr);
    ASSERT_NE(ErrorImageBitmap, nullptr);
    EXPECT_EQ(DefImageBitmap->Width(), 32);
    EXPECT_EQ(DefImageBitmap->Height(), 32);
    EXPECT_EQ(ErrorImageBitmap->Width(), 27);
    EXPECT_EQ(ErrorImageBitmap->Height(), 30);
    EXPECT_LE(DefImageBitmap->image().colorCount(), 16);
    EXPECT_LE(ErrorImageBitmap->image().colorCount(), 16);
    const QCursor hand = Application::cursor(crHandPoint);
    // The hand is a picture loaded into the cursor table, not one of Qt's built-in shapes.
    EXPECT_EQ(hand.shape(), Qt::BitmapCursor);
    EXPECT_EQ(hand.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(hand.hotSpot(), QPoint(5, 0));
    // Must come after the checks above, since it sets both global pointers back to null.
    DoneHtmlsubs();
    EXPECT_EQ(DefImageBitmap, nullptr);
    EXPECT_EQ(ErrorImageBitmap, nullptr);
}

} // namespace
