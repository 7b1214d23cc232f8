// The frame creator's data without its windows: the frameset page, the cell
// records and the settings file pair.
#include "platform/Exceptions.h"
#include "tools/FrameSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace lunet;

namespace {

// AllowResize has to be switched on by hand: a cell left at its defaults gets NORESIZE in its tag,
// and the expected pages here use the bare tag in kFrame.
TFrameCells freshCells()
{
    TFrameCells cells;
    for (TFrameCell &c : cells)
        c.AllowResize = true;
    return cells;
}

// Cell 1 of the page table: "left.htm" named "main", margin width 5, no
// resizing, no scroll bars.
TFrameCell leftCell()
{
    // AllowResize is left untouched, which shows up later as NORESIZE in the tag and as a zero
    // byte at offset 174 of the record.
    TFrameCell c;
    c.SrcName = "left.htm";
    c.FrameName = "main";
    c.MarginWidth = 5;
    c.Scrolling = 2;
    return c;
}

// These are the sizes an untouched layout gives, with bars at 33 and 66: the first part is 33%,
// the middle takes the rest, and the last is 100 - 66 = 34%.
const QString kRow = R"(<FRAMESET COLS="33%,*,34%">)";
const QString kFrame = R"(<FRAME SRC="">)";

QStringList head(const QString &title = "Page Title")
{
    return {"<HTML>", "<HEAD>", "<TITLE>" + title + "</TITLE>", "</HEAD>"};
}

// Expected only when the noFrames argument is true, between the closing tag of the outer frameset
// and "</HTML>".
QStringList noFramesBlock()
{
    return {"<NOFRAMES>",
            "<BODY >",
            "This site heavily uses frames.<br>",
            "For your viewing pleasure you should use NETSCAPE.<br>",
            R"(<A HREF="https://www.mozilla.org/firefox/" target="_top">GO TO NETSCAPE</A>)",
            "</BODY>",
            "</NOFRAMES>"};
}

// A row with all three cells. Inner framesets run across the outer one, so an outer ROWS needs
// COLS here and an outer COLS needs ROWS.
QStringList fullRow(const QString &kind = "COLS")
{
    // The copy is needed because replace() changes the string in place and kRow is const.
    return {QString(kRow).replace("COLS", kind), kFrame, kFrame, kFrame, "</FRAMESET>"};
}

TEST(FramesetPage, FollowsTheBarsOrientationAndCells)
{
    struct Case {
        const char *name;
        std::function<void(TFrameLayout &, TFrameCells &)> change;
        bool noFrames;
        QStringList body; // the lines after "</HEAD>"
    };
    const QStringList three = fullRow() + fullRow() + fullRow();
    // bars[0] splits the page into rows, and bars[1] to bars[3] split rows 1 to 3 into cells. A
    // bar at 98 or more ends the split: {33, 97} still yields a third part of 3%, {20, 98} yields
    // two parts, and {99, 100} yields a single one. With orientation 1 the same bars apply, but
    // ROWS and COLS change places.
    const Case cases[] = {
        {"untouched", [](TFrameLayout &, TFrameCells &) {}, true,
         QStringList{R"(<FRAMESET ROWS="33%,*,34%">)"} + three + QStringList{"</FRAMESET>"} + noFramesBlock() +
             QStringList{"</HTML>"}},
        {"by columns", [](TFrameLayout &l, TFrameCells &) { l.orientation = 1; }, false,
         QStringList{R"(<FRAMESET COLS="33%,*,34%">)"} + fullRow("ROWS") + fullRow("ROWS") + fullRow("ROWS") +
             QStringList{"</FRAMESET>", "</HTML>"}},
        {"outer 50/100", [](TFrameLayout &l, TFrameCells &) { l.bars[0] = {50, 100}; }, false,
         QStringList{R"(<FRAMESET ROWS="50%,*">)"} + fullRow() + fullRow() + QStringList{"</FRAMESET>", "</HTML>"}},
        {"outer 99/100", [](TFrameLayout &l, TFrameCells &) { l.bars[0] = {99, 100}; }, false,
         QStringList{R"(<FRAMESET ROWS="100%">)"} + fullRow() + QStringList{"</FRAMESET>", "</HTML>"}},
        {"row 2 bar 1 at 98", [](TFrameLayout &l, TFrameCells &c) {
             // Bar 1 at 98 leaves row 2 with one cell, so its FRAME stands directly in the outer
             // frameset without a FRAMESET of its own. Cells are stored row by row, three to a
             // row, so row 2 starts at index 3.
             l.bars[2] = {98, 99};
             c[3].SrcName = "four.htm";
         }, false,
         QStringList{R"(<FRAMESET ROWS="33%,*,34%">)"} + fullRow() + QStringList{R"(<FRAME SRC="four.htm">)"} +
             fullRow() + QStringList{"</FRAMESET>", "</HTML>"}},
        {"outer bar 2 at 97", [](TFrameLayout &l, TFrameCells &) { l.bars[0] = {33, 97}; }, false,
         QStringList{R"(<FRAMESET ROWS="33%,*,3%">)"} + three + QStringList{"</FRAMESET>", "</HTML>"}},
        {"row 1 last bar at 98", [](TFrameLayout &l, TFrameCells &) { l.bars[1] = {20, 98}; }, false,
         QStringList{R"(<FRAMESET ROWS="33%,*,34%">)", R"(<FRAMESET COLS="20%,*">)", kFrame, kFrame,
                     "</FRAMESET>"} + fullRow() + fullRow() + QStringList{"</FRAMESET>", "</HTML>"}},
        {"cell 1 filled", [](TFrameLayout &l, TFrameCells &c) {
             // One row and one cell in it remain, so the page shows cell 1 alone and the other
             // eight leave no trace.
             l.bars[0] = {99, 100};
             l.bars[1] = {99, 100};
             c[0] = leftCell();
         }, false,
         {R"(<FRAMESET ROWS="100%">)", R"(<FRAME SRC="left.htm" NAME="main" MARGINWIDTH="5" NORESIZE SCROLLING="NO">)",
          "</FRAMESET>", "</HTML>"}},
    };
    for (const Case &c : cases) {
        // Layout and cells are built anew for each case, so one case's change cannot leak into the
        // next.
        TFrameLayout layout;
        TFrameCells cells = freshCells();
        c.change(layout, cells);
        EXPECT_EQ(framesetPage(layout, "Page Title", c.noFrames, cells), head() + c.body) << c.name;
    }
}

TEST(FramesetPage, KeepsALongTitleWhole)
{
    // 300 characters is far beyond the 80 that a name in a cell record may have; the title is not
    // stored there and has no such limit.
    const QString title(300, u'T');
    const QStringList page = framesetPage(TFrameLayout(), title, false, freshCells());
    // Index 2 is the title line, after "<HTML>" and "<HEAD>".
    EXPECT_EQ(page[2], "<TITLE>" + title + "</TITLE>");
}

TEST(FrameTag, WritesOnlyTheAttributesThatSaySomething)
{
    // SRC is written even when empty. The last case shows what is dropped without an error: a
    // negative margin, a Scrolling value other than 1 (YES) or 2 (NO), and the pixel width even
    // when UsePixelWidth is set.
    const struct {
        std::function<void(TFrameCell &)> change;
        QString tag;
    } cases[] = {
        {[](TFrameCell &) {}, R"(<FRAME SRC="">)"},
        {[](TFrameCell &c) { c.MarginHeight = 3; c.Scrolling = 1; }, R"(<FRAME SRC="" MARGINHEIGHT="3" SCROLLING="YES">)"},
        {[](TFrameCell &c) { c.MarginWidth = -4; c.Scrolling = 7; c.PixelWidth = 90; c.UsePixelWidth = true; },
         R"(<FRAME SRC="">)"},
    };
    for (const auto &c : cases) {
        TFrameCell cell;
        // Set before the case's change; otherwise each expected tag would also need NORESIZE.
        cell.AllowResize = true;
        c.change(cell);
        EXPECT_EQ(frameTag(cell), c.tag);
    }
}

TEST(FrameRecord, HoldsTheFieldsAtTheirOffsets)
{
    // Each name is a length byte followed by 80 bytes padded with zeros: "left.htm" has length 8
    // and 80 - 8 = 72 bytes of padding, "main" has length 4 and 76. Numbers take two bytes, low
    // byte first, so margin width 5 is 05 00. The second name starts at 91 and ends at 91 + 1 + 80
    // = 172, where Scrolling begins.
    const QByteArray r = frameRecord(leftCell());
    // Stops the test on a wrong size, because the checks below index up to the last byte, 174.
    ASSERT_EQ(r.size(), 175);
    EXPECT_EQ(r[0], 8);
    EXPECT_EQ(r.mid(1, 8), "left.htm");
    EXPECT_EQ(r.mid(9, 72), QByteArray(72, '\0'));
    EXPECT_EQ(r.mid(85, 2), QByteArray("\x05\x00", 2));
    EXPECT_EQ(r[91], 4);
    EXPECT_EQ(r.mid(92, 4), "main");
    EXPECT_EQ(r.mid(96, 76), QByteArray(76, '\0'));
    EXPECT_EQ(r.mid(172, 2), QByteArray("\x02\x00", 2));
    EXPECT_EQ(r[174], 0);
}

TEST(FrameRecord, RoundTripsFullNamesNegativeNumbersAndReadsAnyBooleanByte)
{
    TFrameCell cell;
    // 80 accented letters fit the 80-byte field only if each takes one byte; in UTF-8 they would
    // need 160.
    cell.SrcName = QString(80, u'\u00e9');
    cell.FrameName = QString(80, u'n');
    cell.PixelWidth = -300;
    // 32767 and the -32768 below are the two ends of a signed 16-bit number, so the sign must
    // survive the two-byte form.
    cell.PixelHeight = 32767;
    cell.MarginWidth = -1;
    cell.MarginHeight = -32768;
    cell.UsePixelHeight = true;
    cell.Scrolling = -2;
    // The two bytes in front make the record start at offset 2, which shows that the reader counts
    // from the given offset and not from the start of the data.
    QByteArray bytes = QByteArray("xx") + frameRecord(cell);
    EXPECT_EQ(frameCellAt(bytes, 2, "f", 1), cell);

    // The boolean byte is at 174 within the record. Writing 7 shows that a nonzero value other
    // than 1 also reads as true.
    bytes[2 + 174] = 7;
    EXPECT_TRUE(frameCellAt(bytes, 2, "f", 1).AllowResize);
}

TEST(FrameRecord, RefusesANameLengthAbove80)
{
    // These are the offsets of the two length bytes, for SrcName and FrameName. 81 is the first
    // length that would run past the 80-byte field.
    for (int at : {0, 91}) {
        // The record is well formed before the change, so the altered length byte alone can cause
        // the exception.
        QByteArray bytes = frameRecord(TFrameCell());
        bytes[at] = char(81);
        EXPECT_THROW(frameCellAt(bytes, 0, "f", 9), EInOutError) << at;
    }
}

TEST(FrameCompanion, ReplacesTheExtensionOfTheFileNameOnly)
{
    const struct {
        QString name, companion;
    } cases[] = {
        {"LAYOUT.SET", "LAYOUT.par"},
        {"LAYOUT", "LAYOUT.par"},
        {"/tmp/my.frames/LAYOUT", "/tmp/my.frames/LAYOUT.par"},
        {"c:\\my.frames\\LAYOUT", "c:\\my.frames\\LAYOUT.par"},
        {"a.b.c", "a.b.par"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frameCompanionName(c.name), c.companion) << c.name.toStdString();
    // A settings file called LAYOUT.PAR would get LAYOUT.par as its companion, which is the same
    // file where the file system ignores case. The check therefore ignores case too.
    EXPECT_TRUE(isOwnFrameCompanion("LAYOUT.PAR"));
    EXPECT_TRUE(isOwnFrameCompanion("layout.par"));
    EXPECT_FALSE(isOwnFrameCompanion("LAYOUT.SET"));
}

// googletest builds a new fixture for each test, so each one starts with an empty temporary folder
// that is deleted with the fixture.
class FrameFilesTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        // The marker keeps a file that cannot be opened distinct from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
};

TEST_F(FrameFilesTest, SavesNineLinesAndNineRecords)
{
    TFrameLayout layout;
    TFrameCells cells = freshCells();
    cells[0] = leftCell();
    saveFrameSettings(path("LAYOUT.SET"), layout, cells);
    // The orientation comes first, then for each of the four pairs the second bar before the
    // first, so {33, 66} is written as 66, 33. The last line ends with a line break as well.
    EXPECT_EQ(read("LAYOUT.SET"), "0\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n");
    const QByteArray records = read("LAYOUT.par");
    // Nine records of 175 bytes: 9 * 175 = 1575.
    ASSERT_EQ(records.size(), 1575);
    EXPECT_EQ(records.left(175), frameRecord(leftCell()));

    saveFrameSettings(path("my.frames"), layout, cells);
    EXPECT_EQ(read("my.par").size(), 1575);
}

TEST_F(FrameFilesTest, LoadsWhatWasSaved)
{
    TFrameLayout layout;
    layout.orientation = 1;
    // Covers both ends of the allowed range, 0 and 100. {98, 99} makes a row of one cell on the
    // page, yet the bars themselves must come back unchanged.
    layout.bars = {{{20, 40}, {5, 90}, {0, 100}, {98, 99}}};
    TFrameCells cells = freshCells();
    // Fills the last record, and a middle one with a name of full length, so a slip in the record
    // offsets would show.
    cells[8] = leftCell();
    cells[4].SrcName = QString(80, u'x');
    saveFrameSettings(path("LAYOUT.SET"), layout, cells);
    const TFrameSettings loaded = loadFrameSettings(path("LAYOUT.SET"));
    EXPECT_EQ(loaded.layout, layout);
    EXPECT_EQ(loaded.cells, cells);
}

TEST_F(FrameFilesTest, FindsTheCompanionInAnyCaseAndTakesAnyLineBreak)
{
    saveFrameSettings(path("LAYOUT.SET"), TFrameLayout(), freshCells());
    // Only the settings file is rewritten below; the renamed companion still holds the saved
    // records.
    ASSERT_TRUE(QFile::rename(path("LAYOUT.par"), path("layout.PAR")));
    // Blanks around a number, a plus sign and "-0" are accepted, and \n, \r and \r\n each end a
    // line. The second bar still comes first: +60 and -0 give {0, 60}, 70 and 10 give {10, 70}.
    // Text after the ninth line is not parsed, or the last word would be refused as a number.
    write("LAYOUT.SET", " 1\n+60\n-0\r70\r\n10\n 40 \n30\n99\n50\nignored\n");
    const TFrameSettings loaded = loadFrameSettings(path("LAYOUT.SET"));
    EXPECT_EQ(loaded.layout.orientation, 1);
    EXPECT_EQ(loaded.layout.bars[0], (std::array<int, 2>{0, 60}));
    EXPECT_EQ(loaded.layout.bars[1], (std::array<int, 2>{10, 70}));
    EXPECT_EQ(loaded.layout.bars[2], (std::array<int, 2>{30, 40}));
    EXPECT_EQ(loaded.layout.bars[3], (std::array<int, 2>{50, 99}));
}

TEST_F(FrameFilesTest, RefusesABadPairWhole)
{
    const QByteArray good = "0\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n";
    // The kind of exception depends on the fault. A line that is no number or breaks a rule
    // (orientation 0 or 1, bars 0 to 100, bar 2 above bar 1) gives EConvertError. Missing lines
    // and a bad or absent companion give EInOutError.
    const struct {
        const char *name;
        QByteArray text;
        int companionSize; // -1: none
        int badLength;     // a name length byte put into record 9
        bool conversion;
    } cases[] = {
        {"eight lines", "0\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n66\r\n", 1575, 0, false},
        {"abc on line 5", "0\r\n66\r\n33\r\n66\r\nabc\r\n66\r\n33\r\n66\r\n33\r\n", 1575, 0, true},
        {"101", "0\r\n101\r\n33\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n", 1575, 0, true},
        {"orientation 2", "2\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n", 1575, 0, true},
        {"bar 2 not above bar 1", "0\r\n33\r\n33\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n", 1575, 0, true},
        {"negative bar", "0\r\n66\r\n33\r\n66\r\n33\r\n66\r\n-1\r\n66\r\n33\r\n", 1575, 0, true},
        {"short companion", good, 1574, 0, false},
        {"length 81 in record 9", good, 1575, 81, false},
        {"no companion", good, -1, 0, false},
    };
    for (const auto &c : cases) {
        // Without this the "no companion" case would find the file written by the case before it.
        QFile::remove(path("L.par"));
        write("L.SET", c.text);
        if (c.companionSize >= 0) {
            // Zeroed records are valid ones with empty names, so a case with 1575 bytes and no bad
            // length can fail only because of its text.
            QByteArray records(c.companionSize, '\0');
            // 8 * 175 skips eight records and 91 is the length byte of FrameName, so the fault
            // sits in the very last record.
            if (c.badLength)
                records[8 * 175 + 91] = char(c.badLength);
            write("L.par", records);
        }
        try {
            loadFrameSettings(path("L.SET"));
            // Reaching this line means that a bad pair was accepted.
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const EConvertError &e) {
            EXPECT_TRUE(c.conversion) << c.name;
            EXPECT_TRUE(e.message().contains(path("L.SET"))) << e.message().toStdString();
        } catch (const EInOutError &e) {
            EXPECT_FALSE(c.conversion) << c.name;
            // Either file of the pair may be the one at fault here, so only the part common to
            // both names is checked.
            EXPECT_TRUE(e.message().contains("L.")) << e.message().toStdString();
        }
    }
}

TEST_F(FrameFilesTest, AFailedSaveKeepsBothOldFiles)
{
    // Differs from the default layout saved later, as other differs from freshCells(), so an
    // overwritten file cannot pass for the old one.
    TFrameLayout old;
    old.bars[0] = {10, 20};
    TFrameCells other = freshCells();
    other[0] = leftCell();

    // The companion cannot be written: the settings file stays.
    saveFrameSettings(path("A.SET"), old, freshCells());
    const QByteArray oldText = read("A.SET");
    ASSERT_TRUE(QFile::remove(path("A.par")));
    // A folder with the companion's name makes writing that file fail. The real file has to be
    // removed first, or mkdir would fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir("A.par"));
    EXPECT_THROW(saveFrameSettings(path("A.SET"), TFrameLayout(), other), EInOutError);
    EXPECT_EQ(read("A.SET"), oldText);

    // The settings file cannot be written: the companion, written first, goes back.
    saveFrameSettings(path("B.SET"), old, freshCells());
    // Read before the failing save, which replaces the companion and then has to restore these
    // bytes.
    const QByteArray oldRecords = read("B.par");
    ASSERT_TRUE(QFile::remove(path("B.SET")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("B.SET"));
    EXPECT_THROW(saveFrameSettings(path("B.SET"), TFrameLayout(), other), EInOutError);
    EXPECT_EQ(read("B.par"), oldRecords);

    // ... and a companion that was not there before is not left behind.
    ASSERT_TRUE(QDir(dir.path()).mkdir("C.SET"));
    EXPECT_THROW(saveFrameSettings(path("C.SET"), TFrameLayout(), other), EInOutError);
    EXPECT_FALSE(QFile::exists(path("C.par")));
}

} // namespace
