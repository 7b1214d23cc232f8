// The map texts built from the grid and the coordinate file read back.
#include "platform/Exceptions.h"
#include "tools/ImageMapText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

using namespace lunet;

namespace {

// Row r of a grid from its cells, from column 0 on.
void setRow(TMapGrid &grid, int r, const QStringList &cells)
{
    // Cells past the end of the list keep what they held, so a short row can be laid over a longer
    // one. setCell takes the column first and the row second.
    for (int c = 0; c < cells.size(); ++c)
        grid.setCell(c, r, cells[c]);
}

// Rows other than r stay empty. The tests pass row 1, because the map lines of row 1 stand at
// index 1, behind a heading line at index 0.
TMapGrid gridWith(int r, const QStringList &cells)
{
    TMapGrid grid;
    setRow(grid, r, cells);
    return grid;
}

// A polygon of 24 three-digit points and a 100-character link.
QStringList longPoly()
{
    QStringList cells{QStringLiteral("poly"), QString(100, QLatin1Char('l'))};
    // The numbers run from 100 to 147 and are read in pairs, so the first point is 100,101 and the
    // last 146,147. With the shape and the link the row has 50 cells, which is the full width the
    // reader fills before it moves to the next row.
    for (int i = 0; i < 48; ++i)
        cells.append(QString::number(100 + i));
    return cells;
}

// EXPECT rather than ASSERT, since a fatal assertion can only return from a function without a
// result. A file that does not open gives a failure and empty bytes.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The file is closed when the function returns, so the bytes are written out before the caller
// reads or replaces the file.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// One grid row with its three forms: the server map line, the client AREA tag and the coordinate
// file, which holds one cell per line.
struct MapLineCase {
    QStringList row;
    QString server;
    QString area;
    QStringList coord;
};

TEST(ImageMapText, EachRowGivesItsServerAreaAndCoordinateLines)
{
    // The server line keeps a circle as centre and edge point, while the AREA tag needs a radius:
    // from 50,50 to 53,54 the sides are 3 and 4, which gives 5. A row without a link still gives
    // both map lines, but its coordinate lines stop at the empty cell, so only the shape is left.
    const MapLineCase cases[] = {
        {{"rect", "a.htm", "10", "20", "30", "40"}, "rect  a.htm  10,20 30,40",
         "<AREA SHAPE=rect  COORDS=\" 10, 20, 30, 40\" HREF=\"a.htm\">",
         {"rect", "a.htm", "10", "20", "30", "40"}},
        {{"default", "a.htm"}, "default  a.htm ", "<AREA SHAPE=default  HREF=\"a.htm\">",
         {"default", "a.htm"}},
        {{"circle", "c.htm", "50", "50", "53", "54"}, "circle  c.htm  50,50 53,54",
         "<AREA SHAPE=circle  COORDS=\" 50, 50, 5\" HREF=\"c.htm\">",
         {"circle", "c.htm", "50", "50", "53", "54"}},
        {{"rect", "", "10", "20", "30", "40"}, "rect    10,20 30,40",
         "<AREA SHAPE=rect  COORDS=\" 10, 20, 30, 40\" HREF=\"\">", {"rect"}},
        // A circle whose points are not all numbers keeps its cells.
        {{"circle", "c.htm", "5", "x"}, "circle  c.htm  5,x",
         "<AREA SHAPE=circle  COORDS=\" 5, x\" HREF=\"c.htm\">", {"circle", "c.htm", "5", "x"}},
    };
    for (const MapLineCase &c : cases) {
        const TMapGrid grid = gridWith(1, c.row);
        SCOPED_TRACE(c.row.join(',').toStdString());
        // value() answers an empty string when there is no such line, so a text that is too short
        // fails the comparison instead of reading past the list.
        EXPECT_EQ(serverMapLines(grid).value(1), c.server);
        EXPECT_EQ(clientMapLines(grid, "m").value(1), c.area);
        EXPECT_EQ(coordFileLines(grid), c.coord);
    }
}

TEST(ImageMapText, LongPolygonLinesAreWhole)
{
    const QStringList row = longPoly();
    const TMapGrid grid = gridWith(1, row);
    const QString server = serverMapLines(grid).value(1);
    // The line has 6 characters for the shape and its blanks, 100 for the link, 2 blanks and 191
    // for 24 points of 7 characters with 23 blanks between them: 299 in all.
    EXPECT_GT(server.size(), 255);
    EXPECT_TRUE(server.startsWith("poly  " + row[1] + "  100,101 102,103"));
    EXPECT_TRUE(server.endsWith(" 146,147"));
    const QString area = clientMapLines(grid, "m").value(1);
    EXPECT_GT(area.size(), 255);
    // The link stands behind the coordinates here, so this ending also shows that the long
    // coordinate list did not push it out.
    EXPECT_TRUE(area.endsWith(" 146, 147\" HREF=\"" + row[1] + "\">"));
    EXPECT_EQ(coordFileLines(grid), row);
}

TEST(ImageMapText, WholeTextsOfOneRectangle)
{
    const TMapGrid grid = gridWith(1, {"rect", "a.htm", "10", "20", "30", "40"});
    // The server text has a line for each of the rows 1 to 19, used or not. An empty row still
    // gives the two blanks after the shape and the one after the link, hence three blanks.
    QStringList server{kServerMapComment, "rect  a.htm  10,20 30,40"};
    for (int i = 0; i < 18; ++i)
        server.append("   ");
    EXPECT_EQ(serverMapLines(grid), server);
    EXPECT_EQ(clientMapLines(grid, "m"),
              QStringList({"<MAP NAME=m>", "<AREA SHAPE=rect  COORDS=\" 10, 20, 30, 40\" HREF=\"a.htm\">",
                           "</MAP>"}));
    // The client text has no filler lines, so an empty grid leaves just the opening and closing
    // tags.
    EXPECT_EQ(clientMapLines(TMapGrid(), "m"), QStringList({"<MAP NAME=m>", "</MAP>"}));
}

TEST(ImageMapText, ClientMapStopsAtTheFirstRowWithoutShape)
{
    TMapGrid grid;
    setRow(grid, 1, {"rect", "a.htm", "1", "2", "3", "4"});
    // Row 2 is left empty on purpose. The client map ends there with 3 lines, its two tags and one
    // area, while the server map and the coordinate lines still reach row 3.
    setRow(grid, 3, {"default", "b.htm"});
    EXPECT_EQ(clientMapLines(grid, "m").size(), 3);
    EXPECT_EQ(serverMapLines(grid).value(3), "default  b.htm ");
    EXPECT_EQ(coordFileLines(grid), QStringList({"rect", "a.htm", "1", "2", "3", "4", "default", "b.htm"}));
}

TEST(ImageMapText, CoordinateFilesReadBackIntoTheirGrid)
{
    const QStringList rows[] = {{"rect", "a.htm", "10", "20", "30", "40"}, {"default", "a.htm"},
                                {"circle", "c.htm", "50", "50", "53", "54"}, longPoly()};
    for (const QStringList &row : rows) {
        TMapGrid grid = gridWith(1, row);
        // Reading into a fresh grid and comparing whole grids also catches cells that land in a
        // wrong row or column.
        TMapGrid read;
        readCoordLines(read, coordFileLines(grid));
        EXPECT_EQ(read, grid) << row.join(',').toStdString();
    }
    // Without a link the row comes back with its shape only; a gap closes up.
    TMapGrid grid;
    // The coordinate lines are rect, circle, c.htm, 1, 2, 3, 4. The numbers of the first row are
    // lost with its empty link, and nothing in the list marks the empty row 2, so the circle comes
    // back in row 2.
    setRow(grid, 1, {"rect", "", "10", "20", "30", "40"});
    setRow(grid, 3, {"circle", "c.htm", "1", "2", "3", "4"});
    TMapGrid read;
    readCoordLines(read, coordFileLines(grid));
    TMapGrid expected;
    setRow(expected, 1, {"rect"});
    setRow(expected, 2, {"circle", "c.htm", "1", "2", "3", "4"});
    EXPECT_EQ(read, expected);
}

TEST(ImageMapText, ReadingFillsCellByCellAndEmptiesTheRest)
{
    TMapGrid grid;
    // Old content in rows 0 to 5 shows which cells the reading replaces and which it clears.
    for (int r = 0; r <= 5; ++r)
        setRow(grid, r, {"poly", "x", "1", "2"});
    readCoordLines(grid, {"x.htm", "rect", "a", "default", "b"});
    TMapGrid expected;
    // A line ahead of the first shape word goes into row 0 and replaces just its own cell; the old
    // x, 1 and 2 remain. Each shape word then opens the next row, whose leftover cells are
    // emptied, as are rows 3 to 5.
    setRow(expected, 0, {"x.htm", "x", "1", "2"});
    setRow(expected, 1, {"rect", "a"});
    setRow(expected, 2, {"default", "b"});
    EXPECT_EQ(grid, expected);

    // With no lines at all, row 0 is emptied too.
    readCoordLines(grid, {});
    EXPECT_EQ(grid, TMapGrid());

    QStringList many;
    // Pair i belongs in row i + 1, so 18 lands in row 19. The pairs 19 and 20 have no row left and
    // must not overwrite it.
    for (int i = 0; i < 21; ++i)
        many << "rect" << QString::number(i);
    readCoordLines(grid, many);
    EXPECT_EQ(grid.cell(1, 19), "18");
    EXPECT_EQ(grid.cell(0, 0), "");

    QStringList sixty{"poly"};
    // A row takes 50 cells, so 49 ends row 1 and 50 starts row 2 although it is no shape word; 59
    // ends up in column 9.
    for (int i = 1; i < 60; ++i)
        sixty.append(QString::number(i));
    readCoordLines(grid, sixty);
    EXPECT_EQ(grid.cell(49, 1), "49");
    EXPECT_EQ(grid.cell(0, 2), "50");
    EXPECT_EQ(grid.cell(9, 2), "59");
    EXPECT_EQ(grid.cell(10, 2), "");
}

TEST(ImageMapText, CircleRadiusRoundsTheDistance)
{
    EXPECT_EQ(circleRadius(50, 50, 53, 54), 5);
    EXPECT_EQ(circleRadius(0, 0, 1, 1), 1);
    // The distance is the root of 13, about 3.61, and becomes 4, while 1.41 in the line above
    // becomes 1. Cutting off or rounding up would fail one of the two.
    EXPECT_EQ(circleRadius(0, 0, 2, 3), 4);
    EXPECT_EQ(circleRadius(7, 7, 7, 7), 0);
}

class ImageMapFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

TEST_F(ImageMapFile, LinesEndInCrLfAndEveryBreakReadsBack)
{
    const QString file = path("a.cor");
    const QString link(300, QLatin1Char('k'));
    // This letter is one byte, E9, in Latin-1 and would be two in UTF-8, so the byte comparison
    // fixes the encoding of the file as well as its line ends.
    const QString accented(QChar(0xe9));
    writeMapTextFile(file, {"rect", link, accented});
    EXPECT_EQ(fileBytes(file), "rect\r\n" + link.toLatin1() + "\r\n\xe9\r\n");
    EXPECT_EQ(readMapTextFile(file), QStringList({"rect", link, accented}));
    // The first text has no break at its end and the second has one; both give three lines, so a
    // closing break adds no empty line.
    for (const QByteArray &bytes : {QByteArray("rect\na\n1"), QByteArray("rect\ra\r1\r")}) {
        writeBytes(file, bytes);
        EXPECT_EQ(readMapTextFile(file), QStringList({"rect", "a", "1"}));
    }
}

TEST_F(ImageMapFile, FailuresNameTheFileAndKeepTheOldOne)
{
    const QString folder = path("sub");
    ASSERT_TRUE(QDir().mkdir(folder));
    try {
        writeMapTextFile(folder, {"x"});
        ADD_FAILURE() << "no error";
    } catch (const EInOutError &e) {
        EXPECT_EQ(e.message(), "Cannot create file " + folder);
    }
    // The failed write must leave what already stands at that path, here a folder.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    try {
        readMapTextFile(path("none.cor"));
        ADD_FAILURE() << "no error";
    } catch (const EInOutError &e) {
        EXPECT_EQ(e.message(), "Cannot open file " + path("none.cor"));
    }
}

TEST_F(ImageMapFile, AWriteCutShortKeepsTheOldFile)
{
    const QString file = path("a.map");
    writeBytes(file, "old\r\n");
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Lowering just the soft limit lets the process raise it again afterwards without special
    // rights.
    small.rlim_cur = 64;
    // The default action of this signal ends the process. Ignored, it lets the write past 64 bytes
    // fail with an error that the writer can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    bool failed = false;
    try {
        writeMapTextFile(file, {QString(1000, QLatin1Char('x'))});
    } catch (const EInOutError &e) {
        failed = e.message() == "Cannot create file " + file;
    }
    // The limit holds for the whole process, so it goes back before the checks, which may
    // themselves write output.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(fileBytes(file), "old\r\n");
}
