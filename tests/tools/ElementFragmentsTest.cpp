// The element dialog's HTML, built from control values and compared whole.
#include "tools/ElementFragments.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace lunet;

namespace {

// The null string returned for the other cells makes tableLines write its own default there, so a
// case can type into a single cell. The callback takes the column first, while the default text
// puts the row first: Cell:1,2 is row 1, column 2.
QString cells(const QString &text, int col, int row, int wantCol, int wantRow)
{
    return col == wantCol && row == wantRow ? text : QString();
}

// The change is applied to a TableValues that holds its defaults, so a case states only what
// differs from them.
TableValues table(std::function<void(TableValues &)> change)
{
    TableValues t;
    change(t);
    return t;
}

ListValues list(std::function<void(ListValues &)> change)
{
    ListValues l;
    change(l);
    return l;
}

// The lines of an untouched TableValues: two rows of two cells, with border, alignment and
// cellspacing written but neither width nor cellpadding.
QStringList defaultTable()
{
    return {"<table border align=left cellspacing=2 >", "<tr>", "<td>Cell:1,1</td>", "<td>Cell:1,2</td>", "</tr>",
            "<tr>", "<td>Cell:2,1</td>", "<td>Cell:2,2</td>", "</tr>", "</table>"};
}

// lines already holds a builder's result, so the builders run while the array is being filled and
// the loop at the end only compares.
struct Case {
    const char *name;
    QStringList lines;
    QStringList expected;
};

TEST(ElementFragments, EveryPageBuildsItsLines)
{
    const bool none[dsStyleCount] = {};
    bool boldCenter[dsStyleCount] = {};
    boldCenter[dsBold] = boldCenter[dsCenter] = true;
    // This array has no initialiser, so the fill must come before it is read; the two above start
    // all false through their braces.
    bool all[dsStyleCount];
    std::fill(std::begin(all), std::end(all), true);
    const QString longCaption(300, 'c');

    // Heading levels outside 1 to 6 are clamped: 0 gives h1 and 9 gives h6. The image preview
    // keeps the path as given, while imageLine drops the folder and lowers the name, so
    // /p/Pics/Logo.GIF becomes logo.gif. A definition list at the top ignores its child count.
    const Case cases[] = {
        {"empty heading", headerLines(1, "", "none"), {"<h1></h1>", ""}},
        {"centred heading", headerLines(3, "T", "center"), {"<center><h3>T</h3></center>", ""}},
        {"left heading", headerLines(2, "T", "left"), {"<left><h2>T</h2></left>", ""}},
        {"level below range", headerLines(0, "T", "none"), {"<h1>T</h1>", ""}},
        {"level above range", headerLines(9, "T", "none"), {"<h6>T</h6>", ""}},
        {"default table", tableLines(TableValues{}), defaultTable()},
        {"table attributes",
         tableLines(table([](TableValues &t) {
             // A spacing of 1 leaves no attribute behind, but a padding of 0 is written as
             // cellpadding=0, so zero does not mean unset here.
             t.border = false, t.width = 50, t.justify = "right", t.padding = 0, t.spacing = 1, t.rows = 1;
             t.columns = 1;
         })),
         {"<table width=50% align=right cellpadding=0 >", "<tr>", "<td>Cell:1,1</td>", "</tr>", "</table>"}},
        {"caption",
         tableLines(table([](TableValues &t) {
             // With no rows, only the table tags and the caption remain. The caption size becomes
             // the heading level, 5 giving h5.
             t.caption = "Hi", t.captionLocation = "Bottom", t.captionSize = 5, t.rows = 0;
         })),
         {"<table border align=left cellspacing=2 >", "<caption align=Bottom><h5>Hi</h5></caption>", "</table>"}},
        {"typed cell",
         tableLines(table([](TableValues &t) {
             t.rows = 1;
             // Column 2 of row 1 gets X; column 1 gets the null string and so reads Cell:1,1.
             t.cell = [](int col, int row) { return cells("X", col, row, 2, 1); };
         })),
         {"<table border align=left cellspacing=2 >", "<tr>", "<td>Cell:1,1</td>", "<td>X</td>", "</tr>",
          "</table>"}},
        {"long caption whole",
         tableLines(table([&](TableValues &t) { t.caption = longCaption, t.captionLocation = "Top", t.rows = 0; })),
         {"<table border align=left cellspacing=2 >", "<caption align=Top><h5>" + longCaption + "</h5></caption>",
          "</table>"}},
        {"four ordered parents", listLines(ListValues{}),
         {"<ol>", "<li> Line:1", "<li> Line:2", "<li> Line:3", "<li> Line:4", "</ol>"}},
        {"children in reading order",
         listLines(list([](ListValues &l) {
             l.parents = 2, l.children = 2, l.childType = lkUnOrder;
             // Rows are counted in reading order through parents and children alike. Two parents
             // with two children take rows 1 to 6: a and d are the parents, b, c, e and f the
             // children.
             l.item = [](int row) { return row <= 6 ? QString(QChar('a' + row - 1)) : QString(); };
         })),
         {"<ol>", "<li>a", "<ul>", "<li>b", "<li>c", "</ul>", "<li>d", "<ul>", "<li>e", "<li>f", "</ul>", "</ol>"}},
        {"directory with menu children",
         listLines(list([](ListValues &l) { l.type = lkDirectory, l.parents = 1, l.children = 1, l.childType = lkMenu; })),
         {"<dir>", "<li> Line:1", "<menu>", "<li> Child Line:1", "</menu>", "</dir>"}},
        {"definition list",
         listLines(list([](ListValues &l) { l.type = lkDefinition, l.parents = 2, l.children = 3; })),
         {"<dl>", "<dt> Line:1 <dd>Line 1's definition", "<dt> Line:2 <dd>Line 2's definition", "</dl>"}},
        {"definition child list",
         listLines(list([](ListValues &l) { l.parents = 1, l.children = 1, l.childType = lkDefinition; })),
         {"<ol>", "<li> Line:1", "<dl>", "<li> Child Line:1", "</dl>", "</ol>"}},
        {"image preview", imagePreviewLines({"/p/Pics/Logo.GIF", "x", "middle", false}),
         {"sample<img src=\"/p/Pics/Logo.GIF\" alt=\"x\" align=middle>text", ""}},
        {"centred image preview", imagePreviewLines({"a.gif", "", "top", true}),
         {"<center>sample<img src=\"a.gif\" alt=\"\" align=top>text</center>", ""}},
        {"image line", {imageLine({"/p/Pics/Logo.GIF", "x", "middle", false}, imNone, "")},
         {"<img src=\"logo.gif\" alt=\"x\" align=middle>"}},
        {"server map", {imageLine({"/p/Pics/Logo.GIF", "x", "middle", false}, imServer, "")},
         {"<img  ISMAP src=\"logo.gif\" alt=\"x\" align=middle>"}},
        {"client map", {imageLine({"/p/Pics/Logo.GIF", "x", "middle", true}, imClient, "m")},
         {"<center><img src=\"logo.gif\" alt=\"x\" align=middle USEMAP=\"#m\"></center>"}},
        {"drive and backslashes", {imageLine({"c:\\pics\\A.gif", "", "top", false}, imNone, "")},
         {"<img src=\"a.gif\" alt=\"\" align=top>"}},
        {"plain text", docTextLines({"one", "two"}, none), {"one", "two"}},
        {"bold and centred", docTextLines({"one", "two"}, boldCenter),
         {"<b>", "<center>", "one", "two", "</center>", "</b>"}},
        {"all twelve", docTextLines({"t"}, all),
         {"<code>", "<cite>", "<var>", "<blockquote>", "<blink>", "<address>", "<tt>", "<p>", "<u>", "<i>", "<b>",
          "<center>", "t", "</center>", "</b>", "</i>", "</u>", "</p>", "</tt>", "</address>", "</blink>",
          "</blockquote>", "</var>", "</cite>", "</code>"}},
        {"link", referenceLines(QString::fromUtf8("HTTP://X.COM/É"), "Go", false, "none"),
         {QString::fromUtf8("<a href=\"http://x.com/É\">Go</a>"), ""}},
        {"centred anchor", referenceLines("Top", "Up", true, "center"), {"<center><a name=\"top\">Up</a></center>", ""}},
    };
    // A failed EXPECT_EQ does not end the loop, so one run names all the cases that differ.
    for (const Case &c : cases)
        EXPECT_EQ(c.lines, c.expected) << c.name;
}

TEST(ElementFragments, TheLargestListTakesEveryGridRowThenDefaults)
{
    const QStringList lines = listLines(list([](ListValues &l) {
        l.parents = 100, l.children = 100;
        l.item = [](int row) { return row <= 99 ? QStringLiteral("r%1").arg(row) : QString(); };
    }));
    // A parent takes 103 lines: its own, the inner opening tag, 100 children and the inner closing
    // tag. 100 parents make 10300, and the outer pair of tags brings it to 10302.
    ASSERT_EQ(lines.size(), 10302);
    EXPECT_EQ(lines[1], "<li>r1");
    EXPECT_EQ(lines[3], "<li>r2");
    EXPECT_EQ(lines[100], "<li>r99");
    // The first parent is row 1, so its child 99 is row 100. The callback returns null from there
    // on, and the default counts the child within its parent, not the row.
    EXPECT_EQ(lines[101], "<li> Child Line:99");
    EXPECT_EQ(lines[102], "<li> Child Line:100");
    EXPECT_EQ(lines[103], "</ol>");
    EXPECT_EQ(lines[104], "<li> Line:2");
    EXPECT_EQ(lines.last(), "</ol>");
}

TEST(ElementFragments, FolderAndNamePartsTakeEverySeparator)
{
    // In these rows folder and name joined give the file back. A colon separates as a slash does,
    // and the last separator of either kind decides, as in x\y/z.gif.
    const struct {
        const char *file, *folder, *name;
    } cases[] = {
        {"c:\\pics\\A.gif", "c:\\pics\\", "A.gif"}, {"/p/Pics/Logo.GIF", "/p/Pics/", "Logo.GIF"},
        {"c:a.gif", "c:", "a.gif"},                 {"a.gif", "", "a.gif"},
        {"x\\y/z.gif", "x\\y/", "z.gif"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(folderPart(c.file), c.folder) << c.file;
        EXPECT_EQ(namePart(c.file), c.name) << c.file;
    }
    // Only A to Z are lowered; the accented capital stays.
    EXPECT_EQ(lowerAscii(QString::fromUtf8("AbÉ")), QString::fromUtf8("abÉ"));
}

} // namespace
