// The "Image Mapping" window on a generated 200 x 150 picture: its size, the
// panel, capturing points, drawing and its file commands.
#include "platform/Application.h"
#include "platform/Beep.h"
#include "platform/Screen.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUser.h"
#include "tools/ImageMapName.h"
#include "tools/SimpleForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace lunet;
using lunet::test::typeIntoFocus;
using lunet::test::user;

namespace {

// A picture where every pixel differs from its inverse and from white.
QImage makePicture(int width, int height)
{
    // The fixed blue of 60 keeps that promise: its inverse is 195 and white has 255, whatever red
    // and green are.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 200, y % 150, 60));
    return image;
}

} // namespace

// The window is opened by the tests and not by this SetUp, so a test can first set the screen size
// or write another picture. received starts with a marker, so that a callback that was not called
// differs from one that passed an empty list.
class SimpleFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        picture = dir.filePath("pic.bmp");
        ASSERT_TRUE(makePicture(200, 150).save(picture));
        setBeepHook([this] { ++beeps; });
    }
    void TearDown() override
    {
        // The hook captures this fixture and the screen size is global, so both are reset before
        // the next test. form may be null by now, which delete accepts.
        setBeepHook({});
        setScreenSize(std::nullopt);
        delete form;
    }

    TSimpleForm *open(const QString &file)
    {
        // Overwrites form without deleting the window before it, so a test that opens twice
        // deletes the first one itself. The hourglass is set before Show() so that tests can see
        // the window put the default cursor back.
        form = new TSimpleForm(nullptr, file, [this](const QStringList &lines) { received = lines; });
        form->create();
        Application::setScreenCursor(crHourGlass);
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }
    TSimpleForm *open() { return open(picture); }

    // Sets row's shape and starts capturing into it.
    void startCapture(int row, const QString &shape)
    {
        form->CoordGrid->setCells(0, row, shape);
        form->CoordGrid->setRow(row);
        // A left press on the shape cell sets this when the mouse is used. Here the cell is filled
        // directly, so the row to capture into has to be named by hand.
        form->CurrentMapRow = row;
        form->BitBtn1Click();
    }
    void click(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseMove(form->MultiImage1, QPoint(x, y));
        QTest::mouseClick(form->MultiImage1, button, {}, QPoint(x, y));
    }
    QStringList rowCells(int row, int from, int to) const
    {
        // Both ends count. Column 0 is the shape, column 1 the link, and the points follow as x
        // and y pairs from column 2, so (row, 2, 3) gives the first point.
        QStringList cells;
        for (int c = from; c <= to; ++c)
            cells << form->CoordGrid->Cells(c, row);
        return cells;
    }
    // The pixels that differ from the untouched picture.
    QList<QPoint> changed() const
    {
        // Compares pixel by pixel, so a drawn colour equal to the one beneath it would go unseen;
        // the colours chosen in makePicture rule that out for white and for inverted drawing.
        QList<QPoint> points;
        const QImage &a = form->MultiImage1->Picture();
        const QImage &b = form->MultiImage1->Shown();
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    points << QPoint(x, y);
        return points;
    }

    QTemporaryDir dir;
    QString picture;
    QPointer<TSimpleForm> form;
    QStringList received{"unchanged"};
    int beeps = 0;
};

TEST_F(SimpleFormTest, TheWindowFitsThePicture)
{
    open();
    EXPECT_EQ(form->windowTitle(), "Image Mapping");
    // The picture's 150 plus 116 for the panel; the 100 high picture further down gives 216 in the
    // same way.
    EXPECT_EQ(form->ClientHeight(), 266);
    EXPECT_EQ(form->MultiImage1->size(), QSize(200, 150));
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, 150, form->ClientWidth(), 116));
    EXPECT_EQ(Application::screenCursor(), crDefault);
    EXPECT_TRUE(ImageMapName.isEmpty());
    delete form;

    setScreenSize(QSize(1600, 1200));
    const QString wide = dir.filePath("wide.bmp");
    ASSERT_TRUE(makePicture(800, 100).save(wide));
    open(wide);
    EXPECT_EQ(form->ClientWidth(), 800);
    EXPECT_EQ(form->ClientHeight(), 216);
}

TEST_F(SimpleFormTest, AHugePictureScrollsAndKeepsPictureCoordinates)
{
    setScreenSize(QSize(1024, 768));
    const QString huge = dir.filePath("huge.bmp");
    ASSERT_TRUE(makePicture(5000, 4000).save(huge));
    open(huge);
    EXPECT_LE(form->frameGeometry().height(), 768 + 40);
    EXPECT_LE(form->ClientWidth(), 1024);
    EXPECT_EQ(form->Panel1->geometry().bottom() + 1, form->ClientHeight());
    // Scrolls the point into view first. The cells must then hold 4900 and 3900, the position in
    // the picture and not in the visible part.
    form->PictureArea->ensureVisible(4900, 3900);
    startCapture(1, "rect");
    click(4900, 3900);
    EXPECT_EQ(rowCells(1, 2, 3), QStringList({"4900", "3900"}));
    EXPECT_EQ(Application::screenCursor(), crDefault);
}

TEST_F(SimpleFormTest, LongPathsLoadAndUnreadablePicturesOpenEmpty)
{
    const QString folder = dir.filePath(QString(100, QLatin1Char('f')));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString longName = folder + "/pic.bmp";
    ASSERT_TRUE(makePicture(200, 150).save(longName));
    open(longName);
    EXPECT_EQ(form->MultiImage1->PictureWidth(), 200);
    delete form;

    const QString bad = dir.filePath("bad.bmp");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // Queued before open(), because the message comes up while the window is being opened;
    // pending() at 0 afterwards shows that it did.
    user().expectMessage("Cannot read picture " + bad);
    open(bad);
    EXPECT_EQ(user().pending(), 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ClientHeight(), 116);
    EXPECT_EQ(Application::screenCursor(), crDefault);
}

TEST_F(SimpleFormTest, ThePanelFollowsTheMouse)
{
    open();
    QTest::mouseMove(form->MultiImage1, QPoint(37, 12));
    EXPECT_EQ(form->Label1->text(), "37");
    EXPECT_EQ(form->Label2->text(), "12");
    EXPECT_EQ(form->Label2->x(), form->Label1->x() + form->Label1->width() + 5);
}

TEST_F(SimpleFormTest, TheShapeBoxFloatsOverTheShapeCell)
{
    open();
    TStringGrid *grid = form->CoordGrid;
    grid->setCells(0, 3, "rect");
    const auto press = [&](int row, Qt::MouseButton button) {
        // CellRect counts from the grid's corner but the mouse events go to its viewport, so the
        // viewport's offset is taken off.
        const QPoint at = grid->CellRect(0, row).center() - grid->viewport()->geometry().topLeft();
        QTest::mousePress(grid->viewport(), button, {}, at);
        QTest::mouseRelease(grid->viewport(), button, {}, at);
    };
    press(3, Qt::RightButton);
    press(0, Qt::LeftButton);
    EXPECT_FALSE(form->MapStyle->isVisible());
    press(3, Qt::LeftButton);
    ASSERT_TRUE(form->MapStyle->isVisible());
    // The box is placed in the grid's parent, so the cell's rectangle is shifted by the grid's
    // position.
    EXPECT_EQ(form->MapStyle->geometry(), grid->CellRect(0, 3).translated(grid->pos()));
    EXPECT_EQ(form->MapStyle->Text(), "rect");
    EXPECT_EQ(form->CurrentMapRow, 3);
    EXPECT_EQ(grid->Row(), 3);
    form->MapStyle->lineEdit()->selectAll();
    QTest::keyClicks(form->MapStyle->lineEdit(), "circle");
    EXPECT_EQ(grid->Cells(0, 3), "circle");
    // Choosing an item from code leaves the cell alone, unlike the typing above.
    form->MapStyle->setCurrentIndex(1);
    EXPECT_EQ(grid->Cells(0, 3), "circle");
    // Moving to row 4 empties the box to match that row's empty shape. Neither that nor the move
    // itself may write to a cell: row 3 keeps circle and row 4 stays empty.
    press(4, Qt::LeftButton);
    EXPECT_EQ(form->MapStyle->currentIndex(), -1);
    EXPECT_EQ(form->MapStyle->Text(), "");
    EXPECT_EQ(grid->Cells(0, 3), "circle");
    EXPECT_EQ(grid->Cells(0, 4), "");
    // Once the rows scroll, the box would float over another row's cell, so it has to hide.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + 2);
    EXPECT_FALSE(form->MapStyle->isVisible());
}

TEST_F(SimpleFormTest, TheFirstClickOnALinkCellTakesWhatIsTyped)
{
    const auto clickCell = [this](int col, int row) {
        TStringGrid *grid = form->CoordGrid;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->CellRect(col, row).center() - grid->viewport()->geometry().topLeft());
    };
    const auto pickShape = [this](int item) {
        // The arrow at the box's right end opens the list.
        TComboBox *box = form->MapStyle;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        QAbstractItemView *list = form->MapStyle->view();
        ASSERT_TRUE(list->isVisible());
        const QPoint at = list->visualRect(list->model()->index(item, 0)).center();
        QTest::mouseMove(list->viewport(), at);
        // The list takes no click until a double click on the arrow is over.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        ASSERT_FALSE(list->isVisible());
    };
    struct Case {
        const char *before;
        std::function<void()> steps;
        QString mapLine;
    };
    const Case cases[] = {
        {"a shape picked from the box's list",
         [&] {
             clickCell(0, 2);
             pickShape(1);
         },
         "poly  a.htm "},
        {"a shape typed into the box",
         [&] {
             clickCell(0, 2);
             QTest::mouseClick(form->MapStyle->lineEdit(), Qt::LeftButton);
             typeIntoFocus("circle");
         },
         "circle  a.htm "},
        {"another row's link typed",
         [&] {
             clickCell(1, 1);
             typeIntoFocus("b.htm");
         },
         "  a.htm "},
        {"a button clicked after the row was chosen",
         [&] {
             clickCell(0, 2);
             QTest::mouseClick(form->Button1, Qt::LeftButton);
         },
         "  a.htm "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        // A new window for each case, so no cell or focus of the last one carries over. It is
        // activated because typeIntoFocus types into whatever has the focus.
        delete form;
        open();
        form->activateWindow();
        c.steps();
        clickCell(1, 2);
        typeIntoFocus("a.htm");
        EXPECT_EQ(form->CoordGrid->Cells(1, 2), "a.htm");
        EXPECT_EQ(serverMapLines(form->mapGrid()).value(2), c.mapLine);
    }
}

TEST_F(SimpleFormTest, ARectangleTakesTwoClicksAndIsDrawnWhite)
{
    open();
    startCapture(1, "rect");
    EXPECT_TRUE(form->ChooseLoc->isVisible());
    click(10, 20);
    EXPECT_EQ(rowCells(1, 2, 3), QStringList({"10", "20"}));
    EXPECT_TRUE(changed().isEmpty());
    click(30, 40);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(rowCells(1, 2, 5), QStringList({"10", "20", "30", "40"}));
    EXPECT_FALSE(form->CapturingPoints);
    EXPECT_FALSE(form->ChooseLoc->isVisible());
    const QImage &shown = form->MultiImage1->Shown();
    for (const QPoint &p : changed()) {
        // The right and bottom edges are exclusive: corners (10, 20) and (30, 40) give columns 10
        // and 29, rows 20 and 39. This loop shows that nothing else changed, the next two that the
        // whole outline is white.
        EXPECT_TRUE(p.x() == 10 || p.x() == 29 || p.y() == 20 || p.y() == 39) << p.x() << "," << p.y();
        EXPECT_TRUE(QRect(10, 20, 20, 20).contains(p));
    }
    for (int x = 10; x < 30; ++x)
        for (int y : {20, 39})
            EXPECT_EQ(shown.pixel(x, y), qRgb(255, 255, 255));
    for (int y = 20; y < 40; ++y)
        for (int x : {10, 29})
            EXPECT_EQ(shown.pixel(x, y), qRgb(255, 255, 255));
    click(50, 50);
    EXPECT_EQ(beeps, 2);
}

TEST_F(SimpleFormTest, APolygonShowsAloneAndEndsAtItsLastPairOrARightClick)
{
    open();
    form->MultiImage1->setBrushSolid(false);
    // Drawn far from the polygon's line at y 10, so any pixel of it left over would fail the check
    // below.
    form->DrawRectangle(150, 100, 190, 140);
    startCapture(2, "poly");
    click(10, 10);
    click(40, 10);
    // Two points are already a line; the rectangle is wiped.
    QList<QPoint> line = changed();
    EXPECT_FALSE(line.isEmpty());
    for (const QPoint &p : line)
        EXPECT_EQ(p.y(), 10);
    click(40, 40);
    EXPECT_TRUE(form->CapturingPoints);
    // The right click ends the polygon without adding its own position, so it makes no beep; the
    // count at the end relies on that.
    click(5, 5, Qt::RightButton);
    EXPECT_FALSE(form->CapturingPoints);

    startCapture(2, "poly");
    for (int i = 0; i < 25; ++i)
        click(10 + i, 10 + 2 * i);
    // Point n, from 0, sits in columns 2 + 2n and 3 + 2n, so the 24th, n = 23, fills 48 and 49
    // with 10 + 23 = 33 and 10 + 46 = 56. The 25th click finds capture over and makes no beep.
    EXPECT_EQ(form->CoordGrid->Cells(48, 2), "33");
    EXPECT_EQ(form->CoordGrid->Cells(49, 2), "56");
    EXPECT_FALSE(form->CapturingPoints);
    EXPECT_EQ(beeps, 3 + 24);
}

TEST_F(SimpleFormTest, AClickWithoutAMoveStoresItsOwnPosition)
{
    open();
    QTest::mouseMove(form->MultiImage1, QPoint(5, 5));
    startCapture(1, "circle");
    // Not click(), which moves the mouse first: the position must come from the press, not from
    // the last move to (5, 5).
    QTest::mouseClick(form->MultiImage1, Qt::LeftButton, {}, QPoint(70, 80));
    EXPECT_EQ(rowCells(1, 2, 3), QStringList({"70", "80"}));
}

TEST_F(SimpleFormTest, DefaultAndEmptyRowsCaptureNothingAndLoseTheirPoints)
{
    open();
    for (const QString shape : {"default", ""}) {
        // A leftover x, to show that starting a capture on such a row clears it.
        form->CoordGrid->setCells(2, 1, "7");
        startCapture(1, shape);
        EXPECT_FALSE(form->CapturingPoints);
        EXPECT_EQ(form->CoordGrid->Cells(2, 1), "");
        click(10, 10);
        EXPECT_EQ(beeps, 0);
    }
}

TEST_F(SimpleFormTest, InvertedDrawingsUndoThemselves)
{
    open();
    const QList<QPoint> square{{20, 20}, {80, 20}, {80, 80}, {20, 80}};
    // A polygon before any rectangle or circle fills its inside.
    form->MultiImage1->Polygon(R2_NOT, square);
    // R2_NOT inverts what it covers, so the same call made twice gives the picture back.
    EXPECT_TRUE(changed().contains(QPoint(50, 50)));
    form->MultiImage1->Polygon(R2_NOT, square);
    EXPECT_TRUE(changed().isEmpty());
    form->DrawCircle(60, 50, 50, 50);
    EXPECT_FALSE(changed().isEmpty());
    form->DrawCircle(60, 50, 50, 50);
    EXPECT_TRUE(changed().isEmpty());
    form->MultiImage1->Polygon(R2_NOT, square);
    // Since a circle was drawn, the polygon is outline only: its middle (50, 50) is unchanged,
    // while (50, 20) on its top edge is inverted.
    EXPECT_FALSE(changed().contains(QPoint(50, 50)));
    EXPECT_TRUE(changed().contains(QPoint(50, 20)));
    // Two points show their line, not cancelled out.
    form->MultiImage1->Repaint();
    form->MultiImage1->Polygon(R2_NOT, {{10, 10}, {20, 10}});
    // The pixels from x 10 to x 20, both ends counted. Drawing back to the first point would
    // invert them again.
    EXPECT_EQ(changed().size(), 11);
}

TEST_F(SimpleFormTest, RefreshStopsAtARowWithoutItsPoints)
{
    open();
    TMapGrid grid;
    grid.setCell(0, 1, "rect");
    const QStringList circle{"circle", "", "50", "50", "60", "50"};
    for (int c = 0; c < circle.size(); ++c)
        grid.setCell(c, 2, circle[c]);
    form->setMapGrid(grid);
    user().expectMessage("'' is not a valid integer value");
    form->Button1->click();
    EXPECT_EQ(user().pending(), 0);
    // The refresh stops at row 1, whose x is empty, so the complete circle in row 2 is not drawn
    // either.
    EXPECT_TRUE(changed().isEmpty());
    // With its shape emptied, row 1 is passed over and the circle appears.
    grid.setCell(0, 1, "");
    form->setMapGrid(grid);
    form->Button1->click();
    EXPECT_FALSE(changed().isEmpty());
}

// Adds an open window with one finished rectangle in row 1 and the two headings in row 0, the
// state each command test starts from.
class SimpleFormCommands : public SimpleFormTest {
protected:
    void SetUp() override
    {
        SimpleFormTest::SetUp();
        open();
        TMapGrid grid;
        const QStringList rect{"rect", "a.htm", "10", "20", "30", "40"};
        for (int c = 0; c < rect.size(); ++c)
            grid.setCell(c, 1, rect[c]);
        grid.setCell(0, 0, "Map Type");
        grid.setCell(1, 0, "Link To:");
        form->setMapGrid(grid);
    }
    QByteArray bytes(const QString &path) const
    {
        QFile file(path);
        // A file that cannot be opened reads as a word, so it is not taken for an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    }
    void run(QAction *item) { item->trigger(); }
};

TEST_F(SimpleFormCommands, BothSavesWriteTheirFilesAndLoadingReadsThemBack)
{
    const QString map = dir.filePath("a.MAP");
    user().expect("save", "", map);
    run(form->SaveFile);
    QByteArray expected = "#This file should be pointed to by an entry in IMAGEMAP.CNF\r\n"
                          "rect  a.htm  10,20 30,40\r\n";
    // Row 1 is written above; the other 18 rows are empty, and each still gives its separators,
    // two spaces and then one.
    for (int i = 0; i < 18; ++i)
        expected += "   \r\n";
    EXPECT_EQ(bytes(map), expected);
    EXPECT_EQ(form->SaveDialog1->FilterIndex, 1);

    const QString cor = dir.filePath("a.COR");
    user().expect("save", "", cor);
    run(form->SaveCoord);
    // One cell to a line; the empty cells after the last filled one are not written.
    EXPECT_EQ(bytes(cor), "rect\r\na.htm\r\n10\r\n20\r\n30\r\n40\r\n");
    EXPECT_EQ(form->SaveDialog1->FilterIndex, 2);

    const TMapGrid saved = form->mapGrid();
    // The headings are not in the coordinate file, so they are set again here; the comparison with
    // saved covers row 0 as well.
    TMapGrid headings;
    headings.setCell(0, 0, "Map Type");
    headings.setCell(1, 0, "Link To:");
    form->setMapGrid(headings);
    user().expect("open", "", cor);
    run(form->LoadCoord);
    EXPECT_EQ(form->OpenDialog1->FilterIndex, 2);
    EXPECT_EQ(form->mapGrid(), saved);

    // Cancel changes nothing.
    user().expect("save", "", QVariant());
    run(form->SaveCoord);
    user().expect("open", "", QVariant());
    // Cleared first, so that a load that went ahead in spite of Cancel would show.
    form->setMapGrid(TMapGrid());
    run(form->LoadCoord);
    EXPECT_EQ(form->mapGrid(), TMapGrid());
    EXPECT_EQ(bytes(cor), "rect\r\na.htm\r\n10\r\n20\r\n30\r\n40\r\n");
}

TEST_F(SimpleFormCommands, FileErrorsAreShownAndChangeNothing)
{
    const QString folder = dir.filePath("sub");
    ASSERT_TRUE(QDir().mkdir(folder));
    // A folder cannot be opened for writing as a file, which makes the save fail.
    user().expect("save", "", folder);
    user().expectMessage("Cannot create file " + folder);
    run(form->SaveFile);
    const TMapGrid before = form->mapGrid();
    const QString missing = dir.filePath("none.COR");
    user().expect("open", "", missing);
    user().expectMessage("Cannot open file " + missing);
    run(form->LoadCoord);
    EXPECT_EQ(form->mapGrid(), before);
    EXPECT_EQ(user().pending(), 0);
}

TEST_F(SimpleFormCommands, ReturningNeedsAName)
{
    user().expectMessage("You must give your map a name first.  Click the button \"Map Name\" to assign it a "
                         "name.");
    run(form->SaveReturn);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(received, QStringList{"unchanged"});

    user().expect("input", "Map Name", QString("m"));
    form->Button2->click();
    // Cancelling this second prompt must keep the name given in the first.
    user().expect("input", "Map Name", QVariant());
    form->Button2->click();
    EXPECT_EQ(ImageMapName, "m");
    run(form->SaveReturn);
    EXPECT_EQ(received, QStringList({"<MAP NAME=m>",
                                     "<AREA SHAPE=rect  COORDS=\" 10, 20, 30, 40\" HREF=\"a.htm\">", "</MAP>"}));
    // The window is deleted through a posted event, and no event loop runs here to deliver it, so
    // it is sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(SimpleFormCommands, AbandonWritesNothingBack)
{
    run(form->Exit1);
    EXPECT_EQ(received, QStringList{"unchanged"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST(SimpleFormExecute, RunsModallyAndHandsTheMapBack)
{
    const QTemporaryDir dir;
    const QString picture = dir.filePath("pic.bmp");
    ASSERT_TRUE(makePicture(200, 150).save(picture));
    QStringList received;
    // Execute's window is handed to this function, which shows it and triggers the command itself.
    user().expect("modal", "SimpleForm", [](const Prompt &p) {
        auto *editor = static_cast<TSimpleForm *>(p.window);
        editor->Show();
        // Sets the global directly, without the name prompt; SaveReturn refuses to go back while
        // the map has no name.
        ImageMapName = "m";
        editor->SaveReturn->trigger();
        return QVariant();
    });
    Application::setScreenCursor(crHourGlass);
    TSimpleForm::Execute(nullptr, picture, [&](const QStringList &lines) { received = lines; });
    // The grid holds no shapes, so only the enclosing tags come back.
    EXPECT_EQ(received, QStringList({"<MAP NAME=m>", "</MAP>"}));
    EXPECT_EQ(Application::screenCursor(), crDefault);
}
