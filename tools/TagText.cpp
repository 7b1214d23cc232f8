/*
 * Wraps a text between an opening and a closing tag by plain concatenation.
 */
#include "tools/TagText.h"

namespace lunet {

QString EncloseInTag(const QString &text, const QString &tag)
{
    return QLatin1Char('<') + tag + QLatin1Char('>') + text + QStringLiteral("</") + tag +
           QLatin1Char('>');
}

} // namespace lunet
