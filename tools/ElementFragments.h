// The HTML of the element dialog's six pages, built from the values of its
// controls: the lines its preview shows and Add inserts, and the image line
// Add builds for the page. Field texts go in as the user typed them; nothing
// is cut, whatever the length.
#pragma once

#include <QStringList>
#include <functional>

namespace lunet {

// ASCII capitals to small letters; every other character stays ("É" too).
QString lowerAscii(const QString &text);

// A heading at level 1 to 6 (a level out of range counts as the nearest),
// wrapped in the justify item's tag unless it is "none"; then an empty line.
QStringList headerLines(int level, const QString &text, const QString &justify);

struct TableValues {
    bool border = true;
    int columns = 2;
    int rows = 2;
    int padding = 1;
    int spacing = 2;
    int width = 0;
    QString justify = QStringLiteral("left");
    QString caption;
    QString captionLocation = QStringLiteral("Top");
    int captionSize = 5;
    // The text typed for the cell in column col and row row (both from 1).
    std::function<QString(int col, int row)> cell;
};
QStringList tableLines(const TableValues &table);

// The list types, as the list pages number them.
enum ListKind { lkOrdered, lkUnOrder, lkDefinition, lkDirectory, lkMenu };

struct ListValues {
    int type = lkOrdered;
    int parents = 4;
    int children = 0;
    int childType = lkOrdered;
    // The item text typed into grid row row (from 1); "" for none.
    std::function<QString(int row)> item;
};
QStringList listLines(const ListValues &list);

struct ImageValues {
    QString file;
    QString alt;
    QString location = QStringLiteral("middle");
    bool center = false;
};
// The preview: the picture between the words sample and text, then an empty line.
QStringList imagePreviewLines(const ImageValues &image);
// The folder part of a file name: up to its last ":", "\" or "/", included.
QString folderPart(const QString &file);
// What follows the folder part.
QString namePart(const QString &file);
// The line the page gets: the picture by its lower-cased name alone, " ISMAP "
// for a server-side map, the USEMAP reference for a client-side map named
// mapName.
enum ImageMapKind { imNone, imServer, imClient };
QString imageLine(const ImageValues &image, ImageMapKind map, const QString &mapName);

// The text styles of the Document Text page, from the outermost pair inward.
enum DocStyle {
    dsCode, dsCitation, dsVariable, dsQuote, dsBlink, dsAddress, dsTypewriter,
    dsParagraph, dsUnderline, dsItalics, dsBold, dsCenter, dsStyleCount
};
// The text's lines inside one opening and closing line per style set.
QStringList docTextLines(const QStringList &text, const bool (&styles)[dsStyleCount]);

// A link (or, for an anchor, a named place) with a lower-cased target,
// wrapped in the justify item's tag unless it is "none"; then an empty line.
QStringList referenceLines(const QString &url, const QString &text, bool anchor, const QString &justify);

} // namespace lunet
