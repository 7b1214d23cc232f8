/*
 * Turns value structs into HTML by joining strings, and keeps nothing between calls. The optional
 * alignment wrapper goes through justified, while link targets and the page's picture names go
 * through lowerAscii. Tables and all lists but definition lists ask a callback for each item's
 * text, and put a numbered placeholder where it gives none.
 */
#include "tools/ElementFragments.h"

#include "tools/TagText.h"

#include <algorithm>

namespace lunet {
namespace {

QString justified(const QString &line, const QString &justify)
{
    // An empty justify counts as "none", so the line is never wrapped in a tag without a name.
    return justify.isEmpty() || justify == QLatin1String("none") ? line : EncloseInTag(line, justify);
}

// The opening and closing tag names of a list kind that is not a definition list.
const char *listTag(int kind)
{
    // Only a child list can arrive here as lkDefinition, because listLines finishes an outer
    // definition list before it asks for a tag. lkOrdered and any unknown number give "ol".
    switch (kind) {
    case lkUnOrder: return "ul";
    case lkDefinition: return "dl";
    case lkDirectory: return "dir";
    case lkMenu: return "menu";
    default: return "ol";
    }
}

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace

QString lowerAscii(const QString &text)
{
    QString lower = text;
    for (QChar &c : lower)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return lower;
}

QStringList headerLines(int level, const QString &text, const QString &justify)
{
    const QString heading = EncloseInTag(text, QStringLiteral("h%1").arg(std::clamp(level, 1, 6)));
    return {justified(heading, justify), QString()};
}

QStringList tableLines(const TableValues &t)
{
    // Each attribute brings its own trailing space, so any of them can be left out. The defaults
    // of TableValues give border, align=left and cellspacing=2.
    QString open = QStringLiteral("<table ");
    if (t.border)
        open += QStringLiteral("border ");
    if (t.width > 0)
        open += QStringLiteral("width=%1% ").arg(t.width);
    open += QStringLiteral("align=") + t.justify + QLatin1Char(' ');
    if (t.padding != 1)
        open += QStringLiteral("cellpadding=%1 ").arg(t.padding);
    if (t.spacing != 1)
        open += QStringLiteral("cellspacing=%1 ").arg(t.spacing);
    QStringList lines{open + QLatin1Char('>')};
    if (!t.caption.isEmpty())
        lines << QStringLiteral("<caption align=") + t.captionLocation + QStringLiteral("><h%1>").arg(t.captionSize) +
                     t.caption + QStringLiteral("</h%1></caption>").arg(t.captionSize);
    for (int row = 1; row <= t.rows; ++row) {
        lines << QStringLiteral("<tr>");
        for (int col = 1; col <= t.columns; ++col) {
            // Calling an empty std::function would throw, so a missing callback counts as empty
            // text. The callback takes the column first, the placeholder prints the row first: row
            // 2, column 1 calls cell(1, 2) and falls back to Cell:2,1.
            const QString text = t.cell ? t.cell(col, row) : QString();
            lines << (text.isEmpty() ? QStringLiteral("<td>Cell:%1,%2</td>").arg(row).arg(col)
                                     : QStringLiteral("<td>") + text + QStringLiteral("</td>"));
        }
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>");
    return lines;
}

QStringList listLines(const ListValues &l)
{
    QStringList lines;
    // A definition list uses only the parent count; item, children and childType are not read.
    if (l.type == lkDefinition) {
        lines << QStringLiteral("<dl>");
        for (int i = 1; i <= l.parents; ++i)
            lines << QStringLiteral("<dt> Line:%1 <dd>Line %1's definition").arg(i);
        lines << QStringLiteral("</dl>");
        return lines;
    }
    // One counter runs through parents and children, because the callback numbers items by grid
    // row. With 2 parents of 2 children each, the parents ask for rows 1 and 4, the children for
    // 2, 3, 5 and 6. Child numbers in the fallback texts restart at 1 under each parent.
    int row = 1;
    const auto item = [&](const QString &fallback) {
        const QString text = l.item ? l.item(row) : QString();
        ++row;
        return QStringLiteral("<li>") + (text.isEmpty() ? fallback : text);
    };
    const QString outer = QLatin1String(listTag(l.type));
    const QString child = QLatin1String(listTag(l.childType));
    lines << QLatin1Char('<') + outer + QLatin1Char('>');
    for (int i = 1; i <= l.parents; ++i) {
        lines << item(QStringLiteral(" Line:%1").arg(i));
        if (l.children <= 0)
            continue;
        lines << QLatin1Char('<') + child + QLatin1Char('>');
        for (int j = 1; j <= l.children; ++j)
            lines << item(QStringLiteral(" Child Line:%1").arg(j));
        lines << QStringLiteral("</") + child + QLatin1Char('>');
    }
    lines << QStringLiteral("</") + outer + QLatin1Char('>');
    return lines;
}

QStringList imagePreviewLines(const ImageValues &image)
{
    const QString line = QStringLiteral("sample<img src=") + quoted(image.file) + QStringLiteral(" alt=") +
                         quoted(image.alt) + QStringLiteral(" align=") + image.location + QStringLiteral(">text");
    return {image.center ? EncloseInTag(line, QStringLiteral("center")) : line, QString()};
}

QString folderPart(const QString &file)
{
    // lastIndexOf gives -1 for a separator that is absent, so a bare name yields cut + 1 = 0 and
    // an empty folder. In C:\pics\Dog.GIF the last separator is at index 7, and the first 8
    // characters are the folder.
    const int cut = std::max({file.lastIndexOf(QLatin1Char(':')), file.lastIndexOf(QLatin1Char('\\')),
                              file.lastIndexOf(QLatin1Char('/'))});
    return file.left(cut + 1);
}

QString namePart(const QString &file) { return file.mid(folderPart(file).size()); }

QString imageLine(const ImageValues &image, ImageMapKind map, const QString &mapName)
{
    QString line = QStringLiteral("<img ");
    if (map == imServer)
        line += QStringLiteral(" ISMAP ");
    line += QStringLiteral("src=") + quoted(lowerAscii(namePart(image.file))) + QStringLiteral(" alt=") +
            quoted(image.alt) + QStringLiteral(" align=") + image.location;
    if (map == imClient)
        line += QStringLiteral(" USEMAP=") + quoted(QLatin1Char('#') + mapName);
    line += QLatin1Char('>');
    return image.center ? EncloseInTag(line, QStringLiteral("center")) : line;
}

QStringList docTextLines(const QStringList &text, const bool (&styles)[dsStyleCount])
{
    // The order must match DocStyle, whose values index both this table and styles.
    static const char *const tags[dsStyleCount] = {"code", "cite", "var", "blockquote", "blink", "address",
                                                   "tt",   "p",    "u",   "i",          "b",     "center"};
    QStringList lines = text;
    // Wrapping starts with the last style, so the first one ends up outermost. With dsCode and
    // dsBold set, the b pair goes on first and the code pair around it.
    for (int s = dsStyleCount - 1; s >= 0; --s)
        if (styles[s]) {
            lines.prepend(QStringLiteral("<%1>").arg(QLatin1String(tags[s])));
            lines.append(QStringLiteral("</%1>").arg(QLatin1String(tags[s])));
        }
    return lines;
}

QStringList referenceLines(const QString &url, const QString &text, bool anchor, const QString &justify)
{
    // Links and anchors are lowered alike, so a link to #Top and an anchor Top still match, as
    // #top and top.
    const QString line = (anchor ? QStringLiteral("<a name=") : QStringLiteral("<a href=")) +
                         quoted(lowerAscii(url)) + QLatin1Char('>') + text + QStringLiteral("</a>");
    return {justified(line, justify), QString()};
}

} // namespace lunet
