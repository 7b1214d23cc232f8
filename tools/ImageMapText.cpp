/*
 * Converts the image-map grid into server map, coordinate file and client map lines, and reads
 * coordinate lines back into it. The conversions work on string lists, and only writeMapTextFile
 * and readMapTextFile touch the disk, so saving runs a converter and then the writer, and loading
 * runs the reader and then readCoordLines. Row 0 holds headings, so the converters start at row 1.
 * Empty cells act as end marks: a row's points stop at the first gap.
 */
#include "tools/ImageMapText.h"

#include "platform/AnsiCodec.h"
#include "platform/Exceptions.h"
#include "platform/PageFile.h"
#include "platform/PathResolver.h"
#include "platform/SpinEdit.h"

#include <QFile>
#include <cmath>

namespace lunet {

TMapGrid::TMapGrid()
{
    QStringList row;
    for (int c = 0; c < kMapCols; ++c)
        row.append(QString());
    // The rows share one list's data until setCell writes to one of them, which then gets its own
    // copy.
    for (int r = 0; r < kMapRows; ++r)
        rows_.append(row);
}

QString TMapGrid::cell(int col, int row) const
{
    // A position outside the grid reads as empty, and setCell ignores it, so neither can index
    // past the lists.
    if (row < 0 || row >= kMapRows || col < 0 || col >= kMapCols)
        return QString();
    return rows_[row][col];
}

void TMapGrid::setCell(int col, int row, const QString &text)
{
    if (row >= 0 && row < kMapRows && col >= 0 && col < kMapCols)
        rows_[row][col] = text;
}

std::optional<int> mapCellNumber(const QString &text)
{
    return TSpinEdit::parse(text);
}

int circleRadius(int x1, int y1, int x2, int y2)
{
    // Widening before the subtraction keeps far-apart coordinates from overflowing int. From (0,
    // 0) to (3, 4) the radius is 5.
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    return int(std::lround(std::sqrt(dx * dx + dy * dy)));
}

bool startsMapRow(const QString &line)
{
    // "circle" too, so that the program's own files read back.
    return line == QLatin1String("rect") || line == QLatin1String("poly") ||
           line == QLatin1String("default") || line == QLatin1String("circle");
}

QStringList serverMapLines(const TMapGrid &grid)
{
    QStringList lines{kServerMapComment};
    for (int r = 1; r <= kMapLastRow; ++r) {
        QString line = grid.cell(0, r) + QStringLiteral("  ") + grid.cell(1, r) + QLatin1Char(' ');
        // Points go in pairs, the last in columns 48 and 49, and an empty x ends the row. A rect
        // linked to a.htm with 1, 2, 3, 4 gives "rect  a.htm  1,2 3,4".
        for (int c = 2; c + 1 < kMapCols && !grid.cell(c, r).isEmpty(); c += 2)
            line += QLatin1Char(' ') + grid.cell(c, r) + QLatin1Char(',') + grid.cell(c + 1, r);
        lines.append(line);
    }
    return lines;
}

QStringList coordFileLines(const TMapGrid &grid)
{
    QStringList lines;
    // No mark is written between rows; readCoordLines finds each start by the shape word in column
    // 0.
    for (int r = 1; r <= kMapLastRow; ++r)
        for (int c = 0; c < kMapCols && !grid.cell(c, r).isEmpty(); ++c)
            lines.append(grid.cell(c, r));
    return lines;
}

namespace {

// The values of a row's COORDS, from column 2 up to the first empty cell.
QStringList areaCoords(const TMapGrid &grid, int r)
{
    QStringList values;
    for (int c = 2; c < kMapCols && !grid.cell(c, r).isEmpty(); ++c)
        values.append(grid.cell(c, r));
    // A circle cell row holds the centre and a point on the rim. With 10, 10, 13, 14 the result is
    // 10, 10, 5. With fewer than four values, or one that is not a number, the cells go out as
    // they stand.
    if (grid.cell(0, r) != QLatin1String("circle") || values.size() < 4)
        return values;
    std::optional<int> n[4];
    for (int i = 0; i < 4; ++i)
        if (!(n[i] = mapCellNumber(values[i])))
            return values;
    // A client-side circle is its centre and its radius.
    return {QString::number(*n[0]), QString::number(*n[1]),
            QString::number(circleRadius(*n[0], *n[1], *n[2], *n[3]))};
}

} // namespace

QStringList clientMapLines(const TMapGrid &grid, const QString &name)
{
    QStringList lines{QStringLiteral("<MAP NAME=") + name + QLatin1Char('>')};
    // Unlike the server map, this stops at the first row without a shape, so rows after a gap do
    // not reach the page.
    for (int r = 1; r <= kMapLastRow && !grid.cell(0, r).isEmpty(); ++r) {
        QString line = QStringLiteral("<AREA SHAPE=") + grid.cell(0, r) + QLatin1Char(' ');
        if (grid.cell(0, r) != QLatin1String("default")) {
            QStringList values = areaCoords(grid, r);
            for (QString &v : values)
                v.prepend(QLatin1Char(' '));
            line += QStringLiteral(" COORDS=\"") + values.join(QLatin1Char(',')) + QLatin1Char('"');
        }
        line += QStringLiteral(" HREF=\"") + grid.cell(1, r) + QStringLiteral("\">");
        lines.append(line);
    }
    lines.append(QStringLiteral("</MAP>"));
    return lines;
}

void readCoordLines(TMapGrid &grid, const QStringList &lines)
{
    // r and c name the next cell to fill. Starting in row 0 lets the first shape line step to row
    // 1. After the last line they mark where the emptying begins: at row 3, column 6, it clears
    // the rest of row 3 and then rows 4 to 19.
    int r = 0;
    int c = 0;
    for (const QString &line : lines) {
        // A shape word starts a row whatever column is next. The test on r keeps the headings in
        // row 0 from being cleared here.
        if (startsMapRow(line)) {
            // A row read ends here: what it held before must not stay with it.
            for (int rest = c; r > 0 && rest < kMapCols; ++rest)
                grid.setCell(rest, r, QString());
            ++r;
            c = 0;
            if (r > kMapLastRow)
                return;
        }
        grid.setCell(c, r, line);
        if (++c == kMapCols) {
            ++r;
            c = 0;
            if (r > kMapLastRow)
                return;
        }
    }
    // The grid holds exactly the file's rows.
    for (; r <= kMapLastRow; ++r, c = 0)
        for (; c < kMapCols; ++c)
            grid.setCell(c, r, QString());
}

void writeMapTextFile(const QString &name, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        ansi::encodeAppend(bytes, line);
        bytes += "\r\n";
    }
    try {
        // The bytes are complete by now. Only an EInOutError is reworded, so other exceptions pass
        // through unchanged.
        writeFileAtomically(name, bytes);
    } catch (const EInOutError &) {
        throw EInOutError(QStringLiteral("Cannot create file ") + name);
    }
}

QStringList readMapTextFile(const QString &name)
{
    QFile file(resolvePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file ") + name);
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading fails, so without this test a broken read
    // would look like a shorter file.
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot open file ") + name);
    QStringList lines;
    for (const QByteArray &line : splitLines(bytes))
        lines.append(ansi::decode(line));
    return lines;
}

} // namespace lunet
