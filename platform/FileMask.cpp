/*
 * Turns filter texts and mask lists into case-insensitive regular expressions and tests file names
 * against them. The constructor cleans and compiles each mask once; matches then tries them in
 * order and stops at the first hit, so an empty list matches nothing.
 */
#include "platform/FileMask.h"

namespace lunet {
namespace {

QRegularExpression wildcard(const QString &pattern)
{
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
}

bool isPlainExtension(const QString &ext)
{
    return ext.size() == 3 && !ext.contains(u'*') && !ext.contains(u'?') && !ext.contains(u'[');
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
    // Parts are taken in pairs, so a last description without a mask part is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append({parts[i], cleaned(parts[i + 1].split(u';'))});
    return filters;
}

FileMask::FileMask(const QString &masks) : FileMask(masks.split(u';')) {}

FileMask::FileMask(const QStringList &masks) : masks_(cleaned(masks))
{
    for (const QString &mask : masks_) {
        Compiled c;
        // "*.*" matches every name, with or without a dot, as it did there.
        c.whole = wildcard(mask == QStringLiteral("*.*") ? QStringLiteral("*") : mask);
        const qsizetype dot = mask.lastIndexOf(u'.');
        // *.htm is kept as base * and extension htm; *.* and *.jpeg get no extension and match by
        // the whole pattern alone.
        if (dot >= 0 && isPlainExtension(mask.mid(dot + 1))) {
            c.base = wildcard(mask.left(dot));
            c.extension = mask.mid(dot + 1);
        }
        compiled_.append(c);
    }
}

bool FileMask::matches(const QString &fileName) const
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    for (const Compiled &c : compiled_) {
        if (c.whole.match(fileName).hasMatch())
            return true;
        if (c.extension.isEmpty() || dot < 0)
            continue;
        const QString ext = fileName.mid(dot + 1);
        // For *.htm and page.html the whole pattern fails, but html is longer than three letters
        // and starts with htm, and the base * matches page, so the name is accepted.
        if (ext.size() > 3 && ext.startsWith(c.extension, Qt::CaseInsensitive) &&
            c.base.match(fileName.left(dot)).hasMatch())
            return true;
    }
    return false;
}

} // namespace lunet
