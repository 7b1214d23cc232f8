/*
 * Edits an image map over a picture, with CoordGrid as the one store of the map: column 0 holds
 * the shape, column 1 the link, and the columns from 2 on hold x, y pairs. A click in column 0
 * picks a row and its shape, BitBtn1Click starts capturing, and clicks on the picture then fill
 * the pairs. Saving and loading go through a TMapGrid copy of the cells. CurrentMapRow,
 * NextCoordCol and the two capture flags carry the state from one event to the next, so the
 * handlers depend on the order in which the user works.
 */
#include "tools/SimpleForm.h"

#include "platform/Application.h"
#include "platform/Beep.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Guard.h"
#include "platform/InputBox.h"
#include "platform/Menus.h"
#include "platform/Screen.h"
#include "tools/ImageMapName.h"

#include <QScopeGuard>
#include <QSignalBlocker>
#include <QScrollBar>

// Global, so the name outlives the window, which frees itself on closing. FormShow empties it,
// Button2Click sets it and SaveReturnClick insists on it.
QString ImageMapName;

using namespace lunet;

namespace {

// Used both to size the window and to lay it out; the two uses must agree, or the picture area
// gets the wrong height.
constexpr int kPanelHeight = 116;
const QStringList kShapes{QStringLiteral("rect"), QStringLiteral("poly"), QStringLiteral("default")};

} // namespace

TSimpleForm::TSimpleForm(QWidget *owner, const QString &pictureFile, MapReceiver saveMap)
    : TForm(owner, Qt::Dialog), pictureFile_(pictureFile), saveMap_(std::move(saveMap))
{
    setObjectName(QStringLiteral("SimpleForm"));
    setupUi(this);
    keepLabelsPlain();
    // Execute relies on this: it creates the editor and never deletes it.
    setReleaseOnClose(true);
    SaveDialog1 = new TSaveDialog(this);
    // The filter is made of description and pattern pairs, and FilterIndex counts the pairs from
    // 1. The handlers set 1 or 2 by number, so the order here must not change on its own.
    SaveDialog1->Filter = QStringLiteral("External Map Files|*.MAP|Lunet! Coordinate Files|*.COR");
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->Filter = QStringLiteral("Graphics|*.JPG;*.GIF|Lunet! Coordinate Files|*.COR");

    Panel1->setColor(clNavy);
    for (QLabel *label : {Label1, Label2, ChooseLoc}) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, Qt::yellow);
        label->setPalette(colours);
    }
    ChooseLoc->hide();
    MapStyle->hide();
    MapStyle->setItems(kShapes);
    PictureArea->setBackgroundRole(QPalette::Window);

    CoordGrid->setColCount(kMapCols);
    CoordGrid->setRowCount(kMapRows);
    CoordGrid->setDefaultRowHeight(20);
    CoordGrid->setColWidths(QList<int>(kMapCols, 64));
    CoordGrid->setFixedRows(1);
    CoordGrid->setFixedCols(1);

    MultiImage1->OnMouseMove = [this](int x, int y) { MultiImage1MouseMove(x, y); };
    MultiImage1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { MultiImage1MouseDown(b, x, y); };
    MultiImage1->OnClick = [this] { MultiImage1Click(); };
    CoordGrid->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { CoordGridMouseDown(b, x, y); };
    CoordGrid->OnScroll = [this] { CoordGridDrawCell(); };
    MapStyle->OnChange = [this] { MapStyleChange(); };
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    bindMenuItem(Exit1, [this] { Exit1Click(); });
    bindMenuItem(SaveFile, [this] { SaveFileClick(); });
    bindMenuItem(SaveReturn, [this] { SaveReturnClick(); });
    bindMenuItem(SaveCoord, [this] { SaveCoordClick(); });
    bindMenuItem(LoadCoord, [this] { LoadCoordClick(); });
}

void TSimpleForm::Execute(QWidget *owner, const QString &pictureFile, MapReceiver saveMap)
{
    // The caller set the hourglass; the arrow comes back on every path.
    const auto arrow = qScopeGuard([] { Application::setScreenCursor(crDefault); });
    // The picture's path is only stored here and is read in FormShow. The pointer must not be used
    // once ShowModal has returned, since closing releases the window.
    auto *editor = new TSimpleForm(owner, pictureFile, std::move(saveMap));
    editor->create();
    editor->ShowModal();
}

void TSimpleForm::FormCreate()
{
    CoordGrid->setCells(0, 0, QStringLiteral("Map Type"));
    CoordGrid->setCells(1, 0, QStringLiteral("Link To:"));
    CoordGrid->setCurrentCell(1, 1);
    CapturingPoints = false;
    FirstPointPending = true;
}

void TSimpleForm::FormShow()
{
    {
        const auto arrow = qScopeGuard([] { Application::setScreenCursor(crDefault); });
        MultiImage1->LoadPicture(pictureFile_);
    }
    // Row 1 is the first one below the fixed heading row, so there is a valid target before the
    // user has picked a row.
    CurrentMapRow = 1;
    ImageMapName.clear();

    const int width = MultiImage1->PictureWidth();
    const int height = MultiImage1->PictureHeight();
    MultiImage1->resize(width, height);
    // A picture larger than the screen scrolls in its area above the panel.
    const QRect area = screenArea(geometry().center());
    const SystemMetrics &m = systemMetrics();
    const int menu = menuBar()->sizeHint().height();
    const int maxWidth = area.width() - 2 * m.cxFrame;
    const int maxHeight = area.height() - m.cyCaption - 2 * m.cyFrame - menu;
    int clientWidth = ClientWidth();
    if (width > Panel1->width())
        clientWidth = std::max(clientWidth, width);
    // The width grows to a wide picture but stays within the screen, and the limit never falls
    // below the panel's own width. With 992 pixels available and a narrower panel, a picture 1600
    // wide gives a client width of 992. A picture 300 high asks for 300 + 116 = 416; where only
    // 700 fit, a tall one is left 584 above the panel.
    setClientWidth(std::min(clientWidth, std::max(maxWidth, Panel1->width())));
    setClientHeight(std::min(height + kPanelHeight, maxHeight));
    // Called directly as well, because no resize event comes when the new size equals the old one.
    placePanel();
}

void TSimpleForm::resizeEvent(QResizeEvent *event)
{
    TForm::resizeEvent(event);
    placePanel();
}

void TSimpleForm::placePanel()
{
    const int clientHeight = centralWidget()->height();
    const int clientWidth = centralWidget()->width();
    // The panel sticks to the bottom edge and the picture area takes the rest. In a window lower
    // than the panel that rest would be negative, hence the floor of 0.
    Panel1->setGeometry(0, clientHeight - kPanelHeight, clientWidth, kPanelHeight);
    PictureArea->setGeometry(0, 0, clientWidth, std::max(0, clientHeight - kPanelHeight));
}

TMapGrid TSimpleForm::mapGrid() const
{
    // Copies the whole grid, heading row included, so setMapGrid can put a changed copy back cell
    // for cell.
    TMapGrid grid;
    for (int r = 0; r < kMapRows; ++r)
        for (int c = 0; c < kMapCols; ++c)
            grid.setCell(c, r, CoordGrid->Cells(c, r));
    return grid;
}

void TSimpleForm::setMapGrid(const TMapGrid &grid)
{
    for (int r = 0; r < kMapRows; ++r)
        for (int c = 0; c < kMapCols; ++c)
            CoordGrid->setCells(c, r, grid.cell(c, r));
}

void TSimpleForm::MultiImage1MouseMove(int x, int y)
{
    // The labels are more than a display: MultiImage1Click takes the point's coordinates from
    // their text. Label2 is moved after Label1 has been fitted to its number, so a long x does not
    // run into y: with Label1 at 10 and 21 wide, Label2 starts at 36.
    Label1->setText(QString::number(x));
    Label1->adjustSize();
    Label2->move(Label1->x() + Label1->width() + 5, Label2->y());
    Label2->setText(QString::number(y));
    Label2->adjustSize();
}

void TSimpleForm::MultiImage1MouseDown(Qt::MouseButton button, int, int)
{
    // A right click ends a polygon before its last point.
    if (button == Qt::RightButton)
        endCapture();
}

void TSimpleForm::endCapture()
{
    // Points already written stay in the grid; only further clicks on the picture are ignored.
    CapturingPoints = false;
    ChooseLoc->hide();
}

void TSimpleForm::MultiImage1Click()
{
    if (!CapturingPoints)
        return;
    Beep();
    // One click adds one pair to the current row. For a rect the first click fills columns 2 and 3
    // and the second 4 and 5; NextCoordCol is then 6, which ends the capture, and the shape is
    // drawn.
    const int row = CurrentMapRow;
    CoordGrid->setCells(NextCoordCol, row, Label1->text());
    CoordGrid->setCells(NextCoordCol + 1, row, Label2->text());
    NextCoordCol += 2;
    const QString shape = CoordGrid->Cells(0, row);
    // A poly goes on until the right button or the last column stops it; the column test keeps the
    // next pair from being written outside the grid.
    if ((shape != QLatin1String("poly") && NextCoordCol > 5) || NextCoordCol >= kMapCols)
        endCapture();
    // One point makes no shape yet, so drawing starts with the second click.
    if (FirstPointPending) {
        FirstPointPending = false;
        return;
    }
    // The polygon is drawn by inverting, so a second pass over the same edges would turn them
    // back. The picture is repainted before the longer outline goes on.
    if (shape == QLatin1String("poly"))
        MultiImage1->Repaint();
    drawRow(row);
}

void TSimpleForm::CoordGridMouseDown(Qt::MouseButton button, int x, int y)
{
    const QPoint cell = CoordGrid->MouseCoord(x, y);
    // Only the shape cells below the heading open the box; a click elsewhere in the grid changes
    // nothing here.
    if (button != Qt::LeftButton || cell.x() != 0 || cell.y() < 1)
        return;
    CoordGrid->setRow(cell.y());
    CurrentMapRow = cell.y();
    // Remembered so that CoordGridDrawCell can tell whether the cell has moved since the box was
    // placed over it.
    StyleCellRect = CoordGrid->CellRect(0, cell.y());
    MapStyle->setGeometry(QRect(CoordGrid->pos() + StyleCellRect.topLeft(), StyleCellRect.size()));
    {
        // No item chosen, by code: nothing fires.
        const QSignalBlocker quiet(MapStyle);
        MapStyle->setCurrentIndex(-1);
    }
    MapStyle->setText(CoordGrid->Cells(0, cell.y()));
    MapStyle->show();
    MapStyle->raise();
}

void TSimpleForm::CoordGridDrawCell()
{
    // The grid scrolled the shape cell away from under the box.
    if (CoordGrid->CellRect(0, CurrentMapRow).top() != StyleCellRect.top())
        MapStyle->hide();
}

void TSimpleForm::MapStyleChange()
{
    // Writes to the row that CoordGridMouseDown stored, which is the row the box was opened for.
    CoordGrid->setCells(0, CurrentMapRow, MapStyle->Text());
}

void TSimpleForm::BitBtn1Click()
{
    const QString shape = CoordGrid->Cells(0, CurrentMapRow);
    // An empty shape or "default" takes no points, so the capture is switched off instead of on.
    if (!shape.isEmpty() && shape != QLatin1String("default")) {
        CapturingPoints = true;
        FirstPointPending = true;
        ChooseLoc->show();
    } else {
        endCapture();
    }
    CurrentMapRow = CoordGrid->Row();
    // Old points are cleared before new ones come in. DrawPolygon reads up to the first empty
    // cell, so leftovers from a longer polygon would otherwise be joined to a shorter one.
    NextCoordCol = 2;
    for (int c = 2; c < kMapCols; ++c)
        CoordGrid->setCells(c, CurrentMapRow, QString());
}

void TSimpleForm::Button1Click()
{
    // Wipes first, since inverted shapes drawn twice would cancel out. A coordinate that does not
    // convert throws from drawRow and ends the loop, leaving the later rows undrawn.
    MultiImage1->Repaint();
    for (int r = 1; r <= kMapLastRow; ++r)
        drawRow(r);
}

void TSimpleForm::Button2Click()
{
    ImageMapName = InputBox(QStringLiteral("Map Name"), QStringLiteral("Name of map:"), ImageMapName);
}

void TSimpleForm::Exit1Click() { Close(); }

int TSimpleForm::cellNumber(int col, int row) const
{
    const QString text = CoordGrid->Cells(col, row);
    if (const auto n = mapCellNumber(text))
        return *n;
    throw EConvertError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value"));
}

void TSimpleForm::drawRow(int row)
{
    // The pairs are passed in different orders: a circle's first pair is its centre and its second
    // a point on the rim, while DrawCircle takes the rim point first. An empty, "default" or
    // unknown shape draws nothing.
    const QString shape = CoordGrid->Cells(0, row);
    if (shape == QLatin1String("rect"))
        DrawRectangle(cellNumber(2, row), cellNumber(3, row), cellNumber(4, row), cellNumber(5, row));
    else if (shape == QLatin1String("circle"))
        DrawCircle(cellNumber(4, row), cellNumber(5, row), cellNumber(2, row), cellNumber(3, row));
    else if (shape == QLatin1String("poly"))
        DrawPolygon(row);
}

void TSimpleForm::DrawRectangle(int x1, int y1, int x2, int y2)
{
    MultiImage1->setBrushSolid(false);
    MultiImage1->Rectangle(R2_WHITE, x1, y1, x2, y2);
}

void TSimpleForm::DrawCircle(int x, int y, int x1, int y1)
{
    const int r = circleRadius(x1, y1, x, y);
    MultiImage1->setBrushSolid(false);
    // Ellipse takes the corners of the enclosing box: radius 50 about (100, 100) gives (50, 50) to
    // (150, 150).
    MultiImage1->Ellipse(R2_NOT, x1 - r, y1 - r, x1 + r, y1 + r);
}

void TSimpleForm::DrawPolygon(int row)
{
    QList<QPoint> points;
    // Stops at the first empty x cell or when no full pair is left. The cells 10, 10, 50, 10, 50,
    // 40 followed by an empty one give three points; fewer than two draw nothing.
    for (int c = 2; c + 1 < kMapCols && !CoordGrid->Cells(c, row).isEmpty(); c += 2)
        points.append(QPoint(cellNumber(c, row), cellNumber(c + 1, row)));
    if (points.size() >= 2)
        MultiImage1->Polygon(R2_NOT, points);
}

void TSimpleForm::SaveFileClick()
{
    SaveDialog1->FilterIndex = 1;
    if (SaveDialog1->Execute())
        writeMapTextFile(SaveDialog1->FileName, serverMapLines(mapGrid()));
}

void TSimpleForm::SaveCoordClick()
{
    SaveDialog1->FilterIndex = 2;
    if (SaveDialog1->Execute())
        writeMapTextFile(SaveDialog1->FileName, coordFileLines(mapGrid()));
}

void TSimpleForm::LoadCoordClick()
{
    OpenDialog1->FilterIndex = 2;
    if (!OpenDialog1->Execute())
        return;
    // An unreadable file leaves the grid as it was.
    const QStringList lines = readMapTextFile(OpenDialog1->FileName);
    // The lines are read into a copy, and the grid is written only after that has succeeded.
    TMapGrid grid = mapGrid();
    readCoordLines(grid, lines);
    setMapGrid(grid);
}

void TSimpleForm::SaveReturnClick()
{
    if (ImageMapName.isEmpty()) {
        ShowMessage(QStringLiteral("You must give your map a name first.  Click the button \"Map Name\" "
                                   "to assign it a name."));
        return;
    }
    // The receiver may be left out in the constructor, and calling an empty std::function would
    // throw. If the receiver itself throws, Close is not reached and the window stays open with
    // its map.
    if (saveMap_)
        saveMap_(clientMapLines(mapGrid(), ImageMapName));
    Close();
}
