/*
 * Turns filter texts and mask lists into trimmed masks and compiles each mask once, on
 * construction, into a case-insensitive expression. A name matches when one expression fits it, so
 * a FileMask left without masks matches nothing.
 */
#include "platform/FileMask.h"

#include <algorithm>

namespace lunet {
namespace {

QRegularExpression wildcard(const QString &pattern)
{
    // The converted pattern is anchored at both ends, so a mask has to cover the whole name.
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
}

QStringList cleaned(const QStringList &masks)
{
    QStringList out;
    for (const QString &m : masks) {
        const QString t = m.trimmed();
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

} // namespace

QList<FileFilter> parseFilterText(const QString &text)
{
    QList<FileFilter> filters;
    const QStringList parts = text.split(u'|');
    // Steps by description and mask pairs; a last description without masks is dropped, so
    // "a|*.x|b" gives one entry.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append({parts[i], cleaned(parts[i + 1].split(u';'))});
    return filters;
}

FileMask::FileMask(const QString &masks) : FileMask(masks.split(u';')) {}

FileMask::FileMask(const QStringList &masks) : masks_(cleaned(masks))
{
    // "*.*" matches every name, with or without a dot, as it did there.
    for (const QString &mask : masks_)
        compiled_.append(wildcard(mask == QStringLiteral("*.*") ? QStringLiteral("*") : mask));
}

bool FileMask::matches(const QString &fileName) const
{
    return std::any_of(compiled_.begin(), compiled_.end(), [&](const QRegularExpression &mask) {
        return mask.match(fileName).hasMatch();
    });
}

} // namespace lunet
