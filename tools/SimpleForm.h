// The "Image Mapping" window: the picture at its natural size above a panel
// with the map grid. Each grid row is one clickable area (shape, link,
// points); points come from clicks on the picture, areas are drawn over it,
// and the File menu saves a server map file, saves and loads the coordinate
// file, or hands the named client-side map back and closes. The window frees
// itself once closed.
#pragma once

#include "platform/FileDialogs.h"
#include "platform/Form.h"
#include "tools/ImageMapText.h"
#include "ui_SimpleForm.h"

#include <functional>

class TSimpleForm : public lunet::TForm, public Ui::TSimpleForm {
    Q_OBJECT
public:
    // The map's lines, handed back by "Save map to page and return".
    using MapReceiver = std::function<void(const QStringList &mapLines)>;

    TSimpleForm(QWidget *owner, const QString &pictureFile, MapReceiver saveMap = {});

    // Creates the editor on the picture, shows it modally and lets it free
    // itself. The screen cursor is the arrow afterwards, also when the
    // editor could not be created or shown.
    static void Execute(QWidget *owner, const QString &pictureFile, MapReceiver saveMap);

    void MultiImage1MouseMove(int x, int y);
    void MultiImage1MouseDown(Qt::MouseButton button, int x, int y);
    void MultiImage1Click();
    void CoordGridMouseDown(Qt::MouseButton button, int x, int y);
    void CoordGridDrawCell();
    void MapStyleChange();
    void BitBtn1Click();
    void Button1Click();
    void Button2Click();
    void Exit1Click();
    void SaveFileClick();
    void SaveReturnClick();
    void SaveCoordClick();
    void LoadCoordClick();

    // Drawing over the picture: a white rectangle, an inverted circle
    // through (x, y) about (x1, y1), a row's inverted polygon.
    void DrawRectangle(int x1, int y1, int x2, int y2);
    void DrawCircle(int x, int y, int x1, int y1);
    void DrawPolygon(int row);

    // The grid's cells as text, and back.
    lunet::TMapGrid mapGrid() const;
    void setMapGrid(const lunet::TMapGrid &grid);

    int CurrentMapRow = 1;
    int NextCoordCol = 2;
    bool CapturingPoints = false;
    bool FirstPointPending = true;
    QRect StyleCellRect;

    lunet::TSaveDialog *SaveDialog1;
    lunet::TOpenDialog *OpenDialog1;

protected:
    void FormCreate() override;
    void FormShow() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A coordinate cell as a whole number; throws the conversion error.
    int cellNumber(int col, int row) const;
    void drawRow(int row);
    void endCapture();
    void placePanel();

    const QString pictureFile_;
    const MapReceiver saveMap_;
};
