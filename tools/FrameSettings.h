// The frame creator's data without its windows: the nine frame cells, the
// layout the splitters hold, the frameset page built from both, and the pair
// of files that store a layout (a settings text and its ".par" companion of
// cell records).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace lunet {

// One frame of the page. Numbers are the record's signed 16-bit fields.
struct TFrameCell {
    QString SrcName;   // at most kFrameNameLength characters, lower case
    qint16 PixelWidth = 0;  // kept and stored, not used in the page
    qint16 PixelHeight = 0;
    qint16 MarginWidth = 0; // written to the page when above 0
    qint16 MarginHeight = 0;
    bool UsePixelWidth = false; // kept and stored, not used
    bool UsePixelHeight = false;
    QString FrameName;
    qint16 Scrolling = 0; // 0 automatic, 1 yes, 2 no
    bool AllowResize = false;

    bool operator==(const TFrameCell &) const = default;
};

// Cells 1-3 are the first row, 4-6 the second, 7-9 the third: cell k is
// FrameCells[k - 1].
using TFrameCells = std::array<TFrameCell, 9>;
extern TFrameCells FrameCells;
// The cell (1..9) the attribute dialog edits.
extern qint16 CurrentFrameCell;

// The characters a name field of a record holds.
constexpr int kFrameNameLength = 80;
constexpr int kFrameRecordSize = 175;

// A cell as its 175 bytes: a length byte and 80 characters for each name
// (the bytes past the length written 0), signed 16-bit little-endian numbers,
// Booleans as 0 or 1.
QByteArray frameRecord(const TFrameCell &cell);
// The cell that the 175 bytes at offset hold; a Boolean byte other than 0
// reads as true. Throws EInOutError (naming file and cell) for a name length
// above 80.
TFrameCell frameCellAt(const QByteArray &bytes, qsizetype offset, const QString &file, int cell);

// The splitter bars of a layout: splitter 0 is MainRows, 1-3 the rows;
// bars[s][0] is bar 1, bars[s][1] bar 2.
struct TFrameLayout {
    int orientation = 0; // 0 "By Rows", 1 "By Columns"
    std::array<std::array<int, 2>, 4> bars{{{33, 66}, {33, 66}, {33, 66}, {33, 66}}};

    bool operator==(const TFrameLayout &) const = default;
};

// The sizes of a frameset for bars at a and b: a bar at 98 or more drops the
// pane behind it.
QString frameSizeList(int a, int b);
// The FRAME line of a cell.
QString frameTag(const TFrameCell &cell);
// The whole frameset page.
QStringList framesetPage(const TFrameLayout &layout, const QString &title, bool noFrames,
                         const TFrameCells &cells);

// The companion of a settings file: its extension (from the last "." after
// the last "/", "\" or ":") replaced by ".par", or ".par" appended.
QString frameCompanionName(const QString &name);
// Whether a settings file of this name would be its own companion (the
// resolver ignores letter case).
bool isOwnFrameCompanion(const QString &name);

// The settings text: nine decimal lines, each ended by CR LF.
QByteArray frameSettingsText(const TFrameLayout &layout);

struct TFrameSettings {
    TFrameLayout layout;
    TFrameCells cells;
};

// Writes both files or neither: a failure throws EInOutError and leaves both
// old files as they were.
void saveFrameSettings(const QString &name, const TFrameLayout &layout, const TFrameCells &cells);
// Reads and checks both files whole: nine whole numbers, orientation 0 or 1,
// 0 <= bar 1 < bar 2 <= 100 for each splitter, nine records with name
// lengths of at most 80. Throws EConvertError or EInOutError naming the file
// (and line) otherwise.
TFrameSettings loadFrameSettings(const QString &name);

} // namespace lunet
