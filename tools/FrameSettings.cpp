/*
 * Turns the frame creator's layout and cells into a frameset page, and into a pair of files and
 * back. Saving builds a record per cell with frameRecord and the bars' text with
 * frameSettingsText, then hands both to one paired write. Loading runs settingsValues, layoutOf
 * and then frameCellAt for each record, and throws at the first bad value, so a caller never gets
 * a half-filled result. The page comes from framesetPage, which relies on frameSizeList cutting
 * panes at the same limit of 98 as its own tests. The functions work on their arguments alone and
 * leave the two globals defined here untouched.
 */
#include "tools/FrameSettings.h"

#include "platform/AnsiCodec.h"
#include "platform/Exceptions.h"
#include "platform/PageFile.h"
#include "platform/PathResolver.h"

#include <QtEndian>

namespace lunet {

TFrameCells FrameCells;
qint16 CurrentFrameCell = 1;

namespace {

// Field offsets of a record.
constexpr int kSrcName = 0;
// Each offset follows from the sizes before it: a name takes 1 length byte and 80 characters, so
// the first number starts at 81, and the second name at 91 ends just before 172. The last field,
// at 174, closes the 175 bytes. frameRecord and frameCellAt share these values, so moving one
// makes stored files read wrongly.
constexpr int kPixelWidth = 81;
constexpr int kPixelHeight = 83;
constexpr int kMarginWidth = 85;
constexpr int kMarginHeight = 87;
constexpr int kUsePixelWidth = 89;
constexpr int kUsePixelHeight = 90;
constexpr int kFrameName = 91;
constexpr int kScrolling = 172;
constexpr int kAllowResize = 174;

// The record must arrive filled with zeros, since nothing past the name's last byte is written
// here.
void putName(QByteArray &record, int at, const QString &name)
{
    // The cut comes after encoding, so it counts bytes as the record does, and the length always
    // fits its single byte.
    const QByteArray bytes = ansi::encode(name).left(kFrameNameLength);
    record[at] = char(bytes.size());
    std::copy(bytes.begin(), bytes.end(), record.begin() + at + 1);
}

void putNumber(QByteArray &record, int at, qint16 value)
{
    // The low byte goes first on any machine: 258 is stored as 02 01.
    qToLittleEndian(value, record.data() + at);
}

QString nameAt(const char *record, int at, const QString &file, int cell)
{
    // Read unsigned, so that a byte of 200 is seen as 200 and refused below; as a signed char it
    // would be -56 and pass the test.
    const int length = quint8(record[at]);
    if (length > kFrameNameLength)
        throw EInOutError(QStringLiteral("%1, record %2: a name length of %3 is above %4")
                              .arg(file).arg(cell).arg(length).arg(kFrameNameLength));
    return ansi::decode(record + at + 1, length);
}

qint16 numberAt(const char *record, int at) { return qFromLittleEndian<qint16>(record + at); }

// The settings line of each value, counted from 1: orientation, then bar 2
// before bar 1 for MainRows and the three rows.
constexpr int kSettingsLines = 9;
// More than nine lines of numbers could ever fill; the lines after the ninth
// are not read.
constexpr qsizetype kSettingsReadLimit = 64 * 1024;

std::array<int, kSettingsLines> settingsValues(const QByteArray &bytes, const QString &name)
{
    const QList<QByteArray> lines = splitLines(bytes);
    // Checked before the loop, which indexes the first nine lines without looking at the count
    // again.
    if (lines.size() < kSettingsLines)
        throw EInOutError(QStringLiteral("%1: %2 lines where %3 are needed")
                              .arg(name).arg(lines.size()).arg(kSettingsLines));
    std::array<int, kSettingsLines> values{};
    for (int i = 0; i < kSettingsLines; ++i) {
        const QString text = ansi::decode(lines[i]);
        bool ok = false;
        // Blanks around a number are accepted, but an empty line is not a number and throws. The
        // message quotes the line untrimmed.
        values[i] = text.trimmed().toInt(&ok, 10);
        if (!ok)
            throw EConvertError(QStringLiteral("%1, line %2: '%3' is not a valid integer value")
                                    .arg(name).arg(i + 1).arg(text));
    }
    return values;
}

TFrameLayout layoutOf(const std::array<int, kSettingsLines> &values, const QString &name)
{
    TFrameLayout layout;
    layout.orientation = values[0];
    if (layout.orientation != 0 && layout.orientation != 1)
        throw EConvertError(QStringLiteral("%1, line 1: the orientation %2 is neither 0 nor 1")
                                .arg(name).arg(layout.orientation));
    for (int s = 0; s < 4; ++s) {
        const int bar2 = values[1 + 2 * s];
        const int bar1 = values[2 + 2 * s];
        if (bar1 < 0 || bar1 >= bar2 || bar2 > 100)
            throw EConvertError(QStringLiteral("%1, lines %2 and %3: the bars %4 and %5 are not "
                                               "0 <= bar 1 < bar 2 <= 100")
                                    .arg(name).arg(3 + 2 * s).arg(2 + 2 * s).arg(bar1).arg(bar2));
        layout.bars[s] = {bar1, bar2};
    }
    return layout;
}

} // namespace

QByteArray frameRecord(const TFrameCell &cell)
{
    // The zeros fill the unused tail of both names, so equal cells give equal bytes.
    QByteArray record(kFrameRecordSize, '\0');
    putName(record, kSrcName, cell.SrcName);
    putNumber(record, kPixelWidth, cell.PixelWidth);
    putNumber(record, kPixelHeight, cell.PixelHeight);
    putNumber(record, kMarginWidth, cell.MarginWidth);
    putNumber(record, kMarginHeight, cell.MarginHeight);
    record[kUsePixelWidth] = char(cell.UsePixelWidth);
    record[kUsePixelHeight] = char(cell.UsePixelHeight);
    putName(record, kFrameName, cell.FrameName);
    putNumber(record, kScrolling, cell.Scrolling);
    record[kAllowResize] = char(cell.AllowResize);
    return record;
}

// Nothing here checks the length of bytes: the caller must make sure that a whole record lies at
// offset, as loadFrameSettings does. The file and cell arguments serve only the error text.
TFrameCell frameCellAt(const QByteArray &bytes, qsizetype offset, const QString &file, int cell)
{
    const char *record = bytes.constData() + offset;
    TFrameCell c;
    c.SrcName = nameAt(record, kSrcName, file, cell);
    c.PixelWidth = numberAt(record, kPixelWidth);
    c.PixelHeight = numberAt(record, kPixelHeight);
    c.MarginWidth = numberAt(record, kMarginWidth);
    c.MarginHeight = numberAt(record, kMarginHeight);
    c.UsePixelWidth = record[kUsePixelWidth] != 0;
    c.UsePixelHeight = record[kUsePixelHeight] != 0;
    c.FrameName = nameAt(record, kFrameName, file, cell);
    c.Scrolling = numberAt(record, kScrolling);
    c.AllowResize = record[kAllowResize] != 0;
    return c;
}

// The middle pane takes "*", so the browser gives it whatever the others leave. Bars 33 and 66
// give "33%,*,34%", 40 and 98 give "40%,*", and 98 and 99 give "100%". The first bar is tested
// first because it drops both panes behind it.
QString frameSizeList(int a, int b)
{
    if (a >= 98)
        return QStringLiteral("100%");
    if (b >= 98)
        return QStringLiteral("%1%,*").arg(a);
    return QStringLiteral("%1%,*,%2%").arg(a).arg(100 - b);
}

// SRC is written even when empty; the other attributes appear only when they differ from the
// browser's default. A Scrolling value other than 1 or 2 adds nothing, which leaves scrolling
// automatic.
QString frameTag(const TFrameCell &cell)
{
    const auto quoted = [](const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); };
    QString tag = QStringLiteral("<FRAME SRC=") + quoted(cell.SrcName);
    if (!cell.FrameName.isEmpty())
        tag += QStringLiteral(" NAME=") + quoted(cell.FrameName);
    if (cell.MarginWidth > 0)
        tag += QStringLiteral(" MARGINWIDTH=") + quoted(QString::number(cell.MarginWidth));
    if (cell.MarginHeight > 0)
        tag += QStringLiteral(" MARGINHEIGHT=") + quoted(QString::number(cell.MarginHeight));
    if (!cell.AllowResize)
        tag += QStringLiteral(" NORESIZE");
    if (cell.Scrolling == 1)
        tag += QStringLiteral(" SCROLLING=\"YES\"");
    else if (cell.Scrolling == 2)
        tag += QStringLiteral(" SCROLLING=\"NO\"");
    return tag + QLatin1Char('>');
}

QStringList framesetPage(const TFrameLayout &layout, const QString &title, bool noFrames,
                         const TFrameCells &cells)
{
    // The rows split the other way from the main frameset: with orientation 1 the outer one lists
    // COLS and each inner one ROWS.
    const QString outer = layout.orientation == 1 ? QStringLiteral("COLS") : QStringLiteral("ROWS");
    const QString inner = layout.orientation == 1 ? QStringLiteral("ROWS") : QStringLiteral("COLS");
    const auto frameset = [](const QString &kind, int a, int b) {
        return QStringLiteral("<FRAMESET ") + kind + QStringLiteral("=\"") + frameSizeList(a, b) +
               QStringLiteral("\">");
    };
    QStringList page{QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"),
                     QStringLiteral("<TITLE>") + title + QStringLiteral("</TITLE>"),
                     QStringLiteral("</HEAD>")};
    const auto &[a, b] = layout.bars[0];
    page << frameset(outer, a, b);
    // A row is one frame when its first bar drops the others.
    const auto addRow = [&](int row) {
        const auto &[r1, r2] = layout.bars[row];
        // Row 2 starts at index 3, which is cell 4 in the numbering from 1.
        const int first = 3 * (row - 1);
        // The number of FRAME lines must match the entries frameSizeList gives for the same bars.
        // A single entry needs no inner FRAMESET, so the frame stands directly in the outer one.
        if (r1 >= 98) {
            page << frameTag(cells[first]);
            return;
        }
        page << frameset(inner, r1, r2) << frameTag(cells[first]) << frameTag(cells[first + 1]);
        if (r2 < 98)
            page << frameTag(cells[first + 2]);
        page << QStringLiteral("</FRAMESET>");
    };
    addRow(1);
    // Bar 1 lies below bar 2 in a loaded layout, so when a is 98 or more b is too, and only the
    // first row is written.
    if (a < 98)
        addRow(2);
    if (b < 98)
        addRow(3);
    page << QStringLiteral("</FRAMESET>");
    if (noFrames)
        page << QStringLiteral("<NOFRAMES>") << QStringLiteral("<BODY >")
             << QStringLiteral("This site heavily uses frames.<br>")
             << QStringLiteral("For your viewing pleasure you should use NETSCAPE.<br>")
             << QStringLiteral("<A HREF=\"https://www.mozilla.org/firefox/\" target=\"_top\">GO TO NETSCAPE</A>")
             << QStringLiteral("</BODY>") << QStringLiteral("</NOFRAMES>");
    page << QStringLiteral("</HTML>");
    return page;
}

QString frameCompanionName(const QString &name)
{
    // A dot inside a folder name must not count as the extension: "a.b/site" becomes
    // "a.b/site.par", while "site.txt" becomes "site.par". With neither dot nor folder both
    // positions are -1, and the suffix is appended.
    const qsizetype folderEnd = std::max({name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'), name.lastIndexOf(u':')});
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot > folderEnd ? name.left(dot) : name) + QStringLiteral(".par");
}

bool isOwnFrameCompanion(const QString &name)
{
    // "x.PAR" has the companion "x.par", so the settings text and the records would be meant for
    // one file. saveFrameSettings does not ask this itself.
    return resolvePath(frameCompanionName(name)).compare(resolvePath(name), Qt::CaseInsensitive) == 0;
}

QByteArray frameSettingsText(const TFrameLayout &layout)
{
    QByteArray text = QByteArray::number(layout.orientation) + "\r\n";
    // Bar 2 goes before bar 1, the order layoutOf reads. The default layout gives 0, then 66 and
    // 33 four times.
    for (const auto &[bar1, bar2] : layout.bars)
        text += QByteArray::number(bar2) + "\r\n" + QByteArray::number(bar1) + "\r\n";
    return text;
}

void saveFrameSettings(const QString &name, const TFrameLayout &layout, const TFrameCells &cells)
{
    QByteArray records;
    for (const TFrameCell &cell : cells)
        records += frameRecord(cell);
    // Both contents are complete before the write begins, so no encoding work happens between the
    // two files.
    writeFilePairAtomically(frameCompanionName(name), records, name, frameSettingsText(layout));
}

TFrameSettings loadFrameSettings(const QString &name)
{
    TFrameSettings settings;
    settings.layout = layoutOf(settingsValues(readFileBytes(name, kSettingsReadLimit), name), name);
    const QString companion = frameCompanionName(name);
    // Nine records of 175 bytes make 1575.
    const qsizetype needed = qsizetype(kFrameRecordSize) * qsizetype(settings.cells.size());
    const QByteArray records = readFileBytes(companion, needed);
    // This has to come before the loop, because frameCellAt reads at its offset unchecked.
    if (records.size() < needed)
        throw EInOutError(QStringLiteral("%1: %2 bytes where %3 are needed")
                              .arg(companion).arg(records.size()).arg(needed));
    // Records follow one another without separators: the third cell, k = 2, starts at byte 350 and
    // is called record 3 in messages.
    for (int k = 0; k < int(settings.cells.size()); ++k)
        settings.cells[k] = frameCellAt(records, qsizetype(k) * kFrameRecordSize, companion, k + 1);
    return settings;
}

} // namespace lunet
