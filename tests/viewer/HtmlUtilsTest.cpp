/*
 * Checks the viewer's small helpers: turning links into paths, trimming, looking up attributes,
 * and the containers that own their items. The tests share no state, and each builds its own
 * objects. Ownership is watched from outside, either through a log that items write to when
 * destroyed or through a QImage that stays shared as long as a bitmap holds its copy.
 */
#include "viewer/HtmlUtils.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LinkToDosPath, ConvertsLinksStepByStep)
{
    const std::pair<const char *, const char *> cases[] = {
        {"file:///C|/Web/Page.html", "c:\\web\\page.htm"},
        {"file://Page.html", "page.htm"},
        {"Page.html", "Page.htm"},         // no slash: the case stays
        {"PAGE.HTML", "PAGE.HTML"},        // only a lower-case ".html" loses its "l"
        {"Sub/PAGE.HTML", "sub\\page.html"}, // the extension test comes before lower-casing
        {"a.html.html", "a.htm.html"},     // only the first ".html"
        {"HTTP://Host/A|B", "http:\\\\host\\a:b"},
        {"x/file:///y/file:///z", "x\\y\\file:\\\\\\z"}, // only the first "file:///" goes
        {"", ""},
    };
    for (const auto &[link, path] : cases)
        EXPECT_EQ(LinkToDosPath(link), QByteArray(path)) << link;
}

TEST(LinkToDosPath, KeepsALongLinkWhole)
{
    // 4 + 291 + 5 makes 300 characters, and the path must lose nothing but the final "l".
    const QByteArray name(291, 'x');
    const QByteArray link = "Sub/" + name + ".html";
    ASSERT_EQ(link.size(), 300);
    EXPECT_EQ(LinkToDosPath(link), "sub\\" + name + ".htm");
}

TEST(TrimSpaces, DropsCodesUpTo32AtBothEndsOnly)
{
    // The byte 0xa0 is negative where char is signed, so the codes must be compared as unsigned or
    // it would be trimmed too. The last case gives its length because the text starts with a zero
    // byte.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {" \t\r\n  ", ""},
        {"", ""},
        {"  two  words\t", "two  words"},
        {"\x01\x1f" "x\x7f", "x\x7f"},
        {"\xa0" "nbsp\xa0", "\xa0" "nbsp\xa0"},
        {QByteArray("\0a\0", 3), "a"},
    };
    for (const auto &[text, trimmed] : cases)
        EXPECT_EQ(TrimSpaces(text), trimmed) << text.toHex().constData();
}

TEST(AttributeList, FindsTheFirstMatchAndLeavesTheResultAloneWhenNone)
{
    TAttributeList list;
    list.Add(new TAttribute(symName, 0, "n"));
    // The search has to step over an empty entry to reach the values at indexes 2 and 3.
    list.Add(nullptr);
    list.Add(new TAttribute(symValue, 1, "first"));
    list.Add(new TAttribute(symValue, 2, "second"));

    TAttribute *found = nullptr;
    ASSERT_TRUE(list.FindAttribute(symValue, found));
    EXPECT_EQ(found->Text, "first");
    EXPECT_EQ(found, list[2]);

    // The sentinel has the very symbol searched for but is not in the list, so the search must
    // fail and leave the pointer on it.
    TAttribute sentinel(symSize, 7, "keep");
    TAttribute *untouched = &sentinel;
    EXPECT_FALSE(list.FindAttribute(symSize, untouched));
    EXPECT_EQ(untouched, &sentinel);
}

// An item that records when it is freed.
struct Tracked {
    Tracked(std::vector<int> &log, int id) : log(log), id(id) {}
    ~Tracked() { log.push_back(id); }
    // Held by reference, so the log has to outlive the items; the tests declare it outside the
    // block that holds the container.
    std::vector<int> &log;
    int id;
};

TEST(FreeList, FreesFromIndexZeroOnClearAndOnDestructionAndRefills)
{
    std::vector<int> log;
    {
        TFreeList<Tracked> list;
        list.Add(new Tracked(log, 0));
        list.Add(nullptr);
        list.Add(new Tracked(log, 1));
        list.Add(new Tracked(log, 2));
        list.ClearAndFree();
        // The null entry takes a place in the list but frees nothing, so the log holds three
        // numbers for four entries.
        EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(list.Count(), 0);

        log.clear();
        // Add answers the index of the new item, which is 0 again after the clearing.
        EXPECT_EQ(list.Add(new Tracked(log, 3)), 0);
        list.Add(nullptr);
        list.Add(new Tracked(log, 4));
        list.Add(new Tracked(log, 5));
        EXPECT_TRUE(log.empty());
        std::vector<int> walked;
        for (Tracked *item : list)
            walked.push_back(item ? item->id : -1);
        EXPECT_EQ(walked, (std::vector<int>{3, -1, 4, 5}));
    }
    // The block's end destroyed the list, which frees in index order as well.
    EXPECT_EQ(log, (std::vector<int>{3, 4, 5}));
}

// A bitmap whose picture the test also holds: the list still holds it while
// the test's copy is shared.
std::unique_ptr<lunet::TBitmap> bitmapSharing(const QImage &image)
{
    return std::make_unique<lunet::TBitmap>(image);
}

TEST(StringBitmapList, ClearAndDestructionFreeEveryBitmap)
{
    QImage a(1, 1, QImage::Format_RGB32), b(1, 1, QImage::Format_RGB32);
    {
        TStringBitmapList list;
        list.AddObject("A.GIF", bitmapSharing(a));
        list.AddObject("NONE.GIF", nullptr);
        list.AddObject("B.GIF", bitmapSharing(b));
        // A QImage copy shares its pixels, so the image counts as detached only when no bitmap
        // holds a copy any more.
        EXPECT_FALSE(a.isDetached());
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_TRUE(a.isDetached());
        EXPECT_TRUE(b.isDetached());

        list.AddObject("A.GIF", bitmapSharing(a));
        EXPECT_FALSE(a.isDetached());
    }
    EXPECT_TRUE(a.isDetached());
}

TEST(StringBitmapList, SortedFindAnswersTheEntryOrWhereItWouldGo)
{
    TStringBitmapList list;
    // Sorting is switched on before the names arrive out of order, so each AddObject has to find
    // the right place.
    list.SetSorted(true);
    const QImage image(1, 1, QImage::Format_RGB32);
    list.AddObject("C.GIF", nullptr);
    list.AddObject("A.GIF", nullptr);
    // AddObject answers the index where the entry went, which leads straight to its bitmap.
    lunet::TBitmap *b = list.Objects(list.AddObject("B.GIF", bitmapSharing(image)));

    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(0), "A.GIF");
    EXPECT_EQ(list.Strings(2), "C.GIF");
    int index = -1;
    ASSERT_TRUE(list.Find("B.GIF", index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list.Objects(index), b);
    // The dot sorts before the letter B, so "BB.GIF" would go after "B.GIF" and before "C.GIF", at
    // index 2.
    EXPECT_FALSE(list.Find("BB.GIF", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.Find("b.gif", index));
}

TEST(CompactArray, GrowsShrinksAndClearsKeepingItsItems)
{
    std::vector<int> log;
    {
        // A unique_ptr cannot be copied, so growing and shrinking have to move the items.
        TCompactArray<std::unique_ptr<Tracked>> array;
        EXPECT_TRUE(array.empty());
        EXPECT_THROW(array.at(0), std::out_of_range);
        for (int i = 0; i < 9; ++i)
            array.emplace_back(std::make_unique<Tracked>(log, i));
        array.shrink_to_fit();
        EXPECT_TRUE(log.empty()); // moving an item frees nothing
        ASSERT_EQ(array.size(), 9);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(array.at(i)->id, i);
        array.clear();
        EXPECT_EQ(log.size(), 9u);
        array.emplace_back(std::make_unique<Tracked>(log, 9));
        EXPECT_EQ(array.data()[0]->id, 9);
    }
    EXPECT_EQ(log.back(), 9);
}

} // namespace
