// The image-map editor's grid as text: the server map file (*.MAP), the
// editor's own coordinate file (*.COR) and the client-side map that goes
// into the page. Rows 1 to 19 hold one area each: column 0 the shape, column
// 1 the link, columns 2 to 49 the points as x, y pairs.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lunet {

constexpr int kMapCols = 50;
constexpr int kMapRows = 20;
constexpr int kMapLastRow = kMapRows - 1;

// The cells of the map grid, all empty at first.
class TMapGrid {
public:
    TMapGrid();
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    bool operator==(const TMapGrid &) const = default;

private:
    QList<QStringList> rows_;
};

// The first line of a server map file.
inline const QString kServerMapComment =
    QStringLiteral("#This file should be pointed to by an entry in IMAGEMAP.CNF");

// A coordinate cell read as a whole number, as the spin edit reads one.
std::optional<int> mapCellNumber(const QString &text);
// The radius of the circle about (x1, y1) through (x2, y2), rounded.
int circleRadius(int x1, int y1, int x2, int y2);
// A line of the coordinate file that starts a new row.
bool startsMapRow(const QString &line);

// The comment line, then one line per row 1 to 19 (also for empty rows).
QStringList serverMapLines(const TMapGrid &grid);
// Per row 1 to 19 its cells from column 0, up to the first empty one.
QStringList coordFileLines(const TMapGrid &grid);
// "<MAP NAME=name>", an AREA line per row up to the first row without a
// shape, "</MAP>". A circle whose first four cells are numbers is given as
// centre and radius, as browsers read it.
QStringList clientMapLines(const TMapGrid &grid, const QString &name);
// Reads coordinate file lines into the grid, each into the next cell; a
// shape line starts a new row. What the file does not fill of a row it
// reads, and of the rows after the file's, is emptied; lines before the
// first shape line go into row 0 over the headings.
void readCoordLines(TMapGrid &grid, const QStringList &lines);

// Writes the lines, each ended by CR LF, replacing the file safely.
// Throws EInOutError("Cannot create file <name>"); the old file stays.
void writeMapTextFile(const QString &name, const QStringList &lines);
// The lines of a text file (CR LF, CR or LF end a line), whole.
// Throws EInOutError("Cannot open file <name>").
QStringList readMapTextFile(const QString &name);

} // namespace lunet
