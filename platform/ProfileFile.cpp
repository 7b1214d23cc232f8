/*
 * Keeps a settings file in memory as a list of parsed lines and answers reads and writes from that
 * list. The constructor splits the file and runs each line through parseLine, which sorts it and
 * marks where a key's value lies in its bytes. Lookups walk the list from the top through
 * findSection and findKey. Writes replace or insert single lines, parsed the same way, so later
 * reads see them at once. Nothing reaches the disk until UpdateFile joins the lines again.
 */
#include "platform/ProfileFile.h"

#include "platform/Exceptions.h"
#include "platform/Folders.h"
#include "platform/PageFile.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <optional>

namespace lunet {
namespace {

// A slash, backslash or colon makes the name a path, so "C:LUNET.INI" is not bare although it
// holds no folder.
bool isBareName(const QString &name)
{
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':');
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Accepts ASCII digits alone and gives -1 for any other character, which is what ends the number
// in leadingInteger.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The number the value begins with: an optional "-", then decimal digits or
// "0x" and hex digits. None when there is no number or it does not fit int.
std::optional<int> leadingInteger(const QString &value)
{
    qsizetype i = 0;
    const bool negative = value.startsWith(u'-');
    if (negative)
        ++i;
    int base = 10;
    // The prefix counts only when a hex digit follows. "0x1F" reads as 31, while "0xg" stays
    // decimal and reads as 0, stopping at the "x".
    if (value.mid(i, 2).compare(u"0x", Qt::CaseInsensitive) == 0 && i + 2 < value.size()
        && digitValue(value[i + 2], 16) >= 0) {
        base = 16;
        i += 2;
    }
    // One more than the largest int, so that the digits of -2147483648 pass before the sign is
    // applied. Checking after every digit also keeps number far from overflowing 64 bits, however
    // long the value is.
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 number = 0;
    const qsizetype first = i;
    for (; i < value.size(); ++i) {
        const int digit = digitValue(value[i], base);
        if (digit < 0)
            break;
        number = number * base + digit;
        if (number > limit)
            return std::nullopt;
    }
    // No digit was read, as for "", "-" or "abc".
    if (i == first)
        return std::nullopt;
    if (negative)
        number = -number;
    // Stops a positive 2147483648, which the limit in the loop lets through for the negative case.
    if (number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

} // namespace

ProfileFile::ProfileFile(const QString &fileName)
    : inWindowsFolder_(isBareName(fileName))
{
    // A bare name is joined to the Windows folder here, so fileName_ is the name that all later
    // disk access starts from.
    fileName_ = inWindowsFolder_ ? windowsFolder() + u'/' + fileName : fileName;
    QFile file(resolvePath(fileName_));
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &text : splitLines(file.readAll()))
        lines_.append(parseLine(text));
}

// Resolved anew on each call, so the answer follows the folder's present entries, such as a file
// created since the constructor ran.
QString ProfileFile::FileName() const { return resolvePath(fileName_); }

// Sorts one line and, for a key, records byte offsets into text rather than character positions,
// so WriteString can cut the raw UTF-8 bytes. For "Size = 12 " the "=" is at 5, valueStart is 7,
// valueEnd is 9 and value is "12".
ProfileFile::Line ProfileFile::parseLine(const QByteArray &text)
{
    Line line;
    line.text = text;
    const QString trimmed = QString::fromUtf8(text).trimmed();
    if (trimmed.startsWith(u';'))
        return line;
    // A line that begins with "[" never becomes a key, even if it holds "=". Without a "]" it
    // stays Other and is kept as plain text.
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = trimmed.mid(1, close - 1).trimmed();
        }
        return line;
    }
    // The first "=" divides the line, so a value may itself contain "=": "a=b=c" gives the value
    // "b=c".
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return line;
    line.name = QString::fromUtf8(text.left(equals)).trimmed();
    if (line.name.isEmpty())
        return line;
    line.kind = Kind::Key;
    const auto blank = [&text](qsizetype i) { return text[i] == ' ' || text[i] == '\t'; };
    line.valueStart = equals + 1;
    while (line.valueStart < text.size() && blank(line.valueStart))
        ++line.valueStart;
    line.valueEnd = text.size();
    // Stopping at valueStart keeps the range from turning negative; a value of blanks alone ends
    // up empty with both offsets equal.
    while (line.valueEnd > line.valueStart && blank(line.valueEnd - 1))
        --line.valueEnd;
    line.value = QString::fromUtf8(text.mid(line.valueStart, line.valueEnd - line.valueStart));
    return line;
}

qsizetype ProfileFile::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, section))
            return i;
    return -1;
}

qsizetype ProfileFile::sectionEnd(qsizetype index) const
{
    qsizetype end = index + 1;
    while (end < lines_.size() && lines_[end].kind != Kind::Section)
        ++end;
    return end;
}

// Searches only the first section of that name. Keys above the first section line, or in a second
// section of the same name, are not found.
qsizetype ProfileFile::findKey(const QString &section, const QString &ident) const
{
    const qsizetype start = findSection(section);
    if (start < 0)
        return -1;
    const qsizetype end = sectionEnd(start);
    for (qsizetype i = start + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Key && sameName(lines_[i].name, ident))
            return i;
    return -1;
}

QString ProfileFile::ReadString(const QString &section, const QString &ident,
                                const QString &defaultValue) const
{
    const qsizetype key = findKey(section, ident);
    // A key that is present with an empty value returns the empty string, not the default.
    return key < 0 ? defaultValue : lines_[key].value;
}

int ProfileFile::ReadInteger(const QString &section, const QString &ident, int defaultValue) const
{
    const qsizetype key = findKey(section, ident);
    if (key < 0)
        return defaultValue;
    return leadingInteger(lines_[key].value).value_or(defaultValue);
}

bool ProfileFile::ReadBool(const QString &section, const QString &ident, bool defaultValue) const
{
    const qsizetype key = findKey(section, ident);
    if (key < 0)
        return defaultValue;
    const std::optional<int> number = leadingInteger(lines_[key].value);
    // A value without a leading number, such as "true", gives the default.
    return number ? *number != 0 : defaultValue;
}

void ProfileFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    const qsizetype key = findKey(section, ident);
    if (key >= 0) {
        Line &line = lines_[key];
        // Swaps only the bytes between the offsets: writing "7" over "Size = 12 " gives "Size = 7
        // ". The result is parsed again because the value and its end offset have changed.
        line = parseLine(line.text.left(line.valueStart) + value.toUtf8()
                         + line.text.mid(line.valueEnd));
        return;
    }
    const Line newKey = parseLine(ident.toUtf8() + '=' + value.toUtf8());
    const qsizetype start = findSection(section);
    if (start >= 0) {
        // Without any key the new line goes right under the section line. Otherwise it follows the
        // last key, so blank lines and comments that close the section stay below it.
        qsizetype after = start + 1;
        for (qsizetype i = start + 1; i < sectionEnd(start); ++i)
            if (lines_[i].kind == Kind::Key)
                after = i + 1;
        lines_.insert(after, newKey);
        return;
    }
    if (!lines_.isEmpty() && !lines_.last().text.trimmed().isEmpty())
        lines_.append(parseLine({}));
    lines_.append(parseLine('[' + section.toUtf8() + ']'));
    lines_.append(newKey);
}

void ProfileFile::WriteInteger(const QString &section, const QString &ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void ProfileFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileFile::UpdateFile()
{
    // Every line gets CR LF, the last one included, whatever line ends the file had when it was
    // read.
    QByteArray bytes;
    for (const Line &line : lines_)
        bytes += line.text + "\r\n";
    if (inWindowsFolder_)
        QDir().mkpath(resolvePath(QFileInfo(fileName_).path()));
    try {
        writeFileAtomically(fileName_, bytes);
    } catch (const EInOutError &) {
        // Replaces the writer's own message with one that names the resolved file.
        throw EInOutError("Unable to write to " + FileName());
    }
}

} // namespace lunet
