/*
 * Looks up a desktop entry by its id, reads its command line and builds the argument list for a
 * link. The order of the steps matters: escapes of the value are undone first, then quotes split
 * the line into words, and field codes are expanded last, one word at a time. The functions share
 * no state, and a failure comes back as an empty result.
 */
#include "platform/DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace lunet {
namespace {

// A string value of a desktop entry with its escapes undone.
QString unescaped(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case 's': text += u' '; break;
        case 'n': text += u'\n'; break;
        case 't': text += u'\t'; break;
        case 'r': text += u'\r'; break;
        // An unknown escape loses only its backslash; a doubled backslash becomes a single one the
        // same way.
        default: text += value[i]; break;
        }
    }
    return text;
}

// The words of an Exec line, quotes removed; none when a quote is left open.
std::optional<QStringList> execWords(const QString &exec)
{
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'"')
                quoted = false;
            else if (c == u'\\' && i + 1 < exec.size() && QStringView(u"\"`$\\").contains(exec[i + 1]))
                word += exec[++i];
            else
                word += c;
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                words << std::exchange(word, QString());
            inWord = false;
        } else {
            // An opening quote counts as a word even when nothing is inside it, so "" gives an
            // empty argument. A quote in mid-word does not split it: a"b c"d is the one word ab
            // cd.
            quoted = c == u'"';
            if (!quoted)
                word += c;
            inWord = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inWord)
        words << word;
    return words;
}

// The word with its field codes expanded; tookLink tells whether the link
// went in.
QString expanded(const QString &word, const QString &link, bool &tookLink)
{
    QString text;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] != u'%' || i + 1 == word.size()) {
            text += word[i];
            continue;
        }
        const QChar code = word[++i];
        if (QStringView(u"uUfF").contains(code)) {
            // The loop walks the word, not the result, so a % inside the link is never read as a
            // field code.
            text += link;
            tookLink = true;
        } else if (code == u'%') {
            text += u'%';
        }
    }
    return text;
}

} // namespace

QString desktopEntryFile(const QString &id)
{
    // With a slash the id would act as a path in the direct lookup below.
    if (id.isEmpty() || id.contains(u'/'))
        return {};
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QString direct = folder + u'/' + id;
        if (QFileInfo(direct).isFile())
            return direct;
        // Only reached when the folder has no file of that very name, so a kde-mail.desktop at the
        // top wins over kde/mail.desktop. Earlier folders win over later ones.
        QDirIterator entries(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString file = entries.next();
            if (QDir(folder).relativeFilePath(file).replace(u'/', u'-') == id)
                return file;
        }
    }
    return {};
}

QString desktopEntryExec(const QString &file)
{
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    bool inMainGroup = false;
    for (const QByteArray &raw : entry.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // The whole key must match, so TryExec or Exec[de] is passed over. The value is trimmed
        // before its escapes are undone, which keeps a final blank written as \s.
        if (inMainGroup && equals > 0 && QStringView(line).left(equals).trimmed() == QLatin1String("Exec"))
            return unescaped(line.mid(equals + 1).trimmed());
    }
    return {};
}

QStringList execCommand(const QString &exec, const QString &link)
{
    const std::optional<QStringList> words = execWords(exec);
    if (!words || words->isEmpty())
        return {};
    // The link never goes into the program's own name.
    bool tookLink = false;
    QStringList command{expanded(words->first(), QString(), tookLink)};
    if (command.first().isEmpty())
        return {};
    // A %u in the program's word sets the flag though no link went in; left set, it would stop the
    // link from being appended below.
    tookLink = false;
    for (const QString &word : words->mid(1)) {
        const QString text = expanded(word, link, tookLink);
        // A word of field codes that add nothing is left out, not passed empty.
        if (!text.isEmpty() || word.isEmpty())
            command << text;
    }
    // With the link mailto:a, "mail --to=%u" gives mail and --to=mailto:a, while "mail %i" drops
    // the empty word and gives mail and mailto:a.
    if (!tookLink)
        command << link;
    return command;
}

} // namespace lunet
