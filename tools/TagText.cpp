/*
 * Wraps text in a pair of tags and decides whether a file name may stand in a quoted tag value,
 * with a message to the user when it may not.
 */
#include "tools/TagText.h"

#include "platform/AnsiCodec.h"
#include "platform/Dialogs.h"

#include <QList>
#include <algorithm>

namespace lunet {

QString EncloseInTag(const QString &text, const QString &tag)
{
    return QLatin1Char('<') + tag + QLatin1Char('>') + text + QStringLiteral("</") + tag +
           QLatin1Char('>');
}

bool fitsInTag(const QString &path)
{
    if (path.contains(QLatin1Char('"')))
        return false;
    // Works on whole code points, since a character beyond 16 bits would otherwise be tested as
    // two surrogate halves. An empty path passes.
    const QList<uint> chars = path.toUcs4();
    return std::all_of(chars.begin(), chars.end(), [](uint ch) { return ansi::fromUnicode(ch) >= 0; });
}

bool acceptedForTag(const QString &path)
{
    if (fitsInTag(path))
        return true;
    ShowMessage(QStringLiteral("This file name cannot be put into a tag: ") + path);
    return false;
}

} // namespace lunet
