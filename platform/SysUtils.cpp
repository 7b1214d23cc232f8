/*
 * Lowers A-Z by arithmetic on the character codes and converts decimal text to an int, where
 * overflow fails like any other text that is no number.
 */
#include "platform/SysUtils.h"

#include "platform/Exceptions.h"

namespace lunet {

QString LowerCase(const QString &text)
{
    QString lower = text;
    for (QChar &c : lower)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    return lower;
}

int StrToInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value"));
    return value;
}

} // namespace lunet
