#include "platform/PageFile.h"

#include "platform/AnsiCodec.h"
#include "platform/Exceptions.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace lunet {

QString PageText::text() const
{
    QString out = lines.join(u'\n');
    if (endsWithBreak)
        out += u'\n';
    return out;
}

QStringList PageText::editorLines() const
{
    return endsWithBreak ? lines + QStringList{QString()} : lines;
}

PageText PageText::fromText(const QString &text)
{
    PageText page;
    // Splitting an empty string would give one empty line instead of none.
    if (text.isEmpty())
        return page;
    page.lines = text.split(u'\n');
    page.endsWithBreak = text.endsWith(u'\n');
    // The split leaves an empty piece behind a final break: "A\n" gives {A, ""} and becomes {A},
    // while "\n" becomes one empty line.
    if (page.endsWithBreak)
        page.lines.removeLast();
    return page;
}

QList<QByteArray> splitLines(const QByteArray &bytes, bool *endsWithBreak)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype end = bytes.size();
    for (qsizetype i = 0; i < end; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        // Stepping over the LF makes CR LF one break; otherwise it would add an empty line.
        if (c == '\r' && i + 1 < end && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // With "A\r\n", start and end are both 3, so no line is added. Empty input gives no lines and
    // no final break.
    const bool brokenAtEnd = end > 0 && start == end;
    if (!brokenAtEnd && end > 0)
        lines.append(bytes.mid(start));
    if (endsWithBreak)
        *endsWithBreak = brokenAtEnd;
    return lines;
}

PageText parsePageText(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    PageText page;
    const QList<QByteArray> lines = splitLines(nul < 0 ? bytes : bytes.left(nul), &page.endsWithBreak);
    for (const QByteArray &line : lines)
        page.lines.append(ansi::decode(line));
    return page;
}

QByteArray pageBytes(const PageText &page)
{
    QByteArray out;
    for (qsizetype i = 0; i < page.lines.size(); ++i) {
        if (i > 0)
            out += "\r\n";
        out += ansi::encode(page.lines[i]);
    }
    if (page.endsWithBreak)
        out += "\r\n";
    return out;
}

QByteArray readFileBytes(const QString &name, qsizetype maxBytes)
{
    const QString path = resolvePath(name);
    if (!QFileInfo(path).isFile())
        throw EInOutError("Can't locate file: " + name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError("Unable to read " + path + ": " + file.errorString());
    const QByteArray bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        throw EInOutError("Unable to read " + path + ": " + file.errorString());
    return bytes;
}

PageText readPageFile(const QString &name)
{
    // Read one byte past the limit, so a file that grows or reports no size
    // is refused too.
    const QByteArray bytes = readFileBytes(name, kMaxPageFileSize + 1);
    if (bytes.size() > kMaxPageFileSize)
        throw pageTextTooLong();
    return parsePageText(bytes);
}

void writePageFile(const QString &name, const PageText &page)
{
    writeFileAtomically(name, pageBytes(page));
}

void writePageFile(const QString &name, const QStringList &lines, bool endsWithBreak)
{
    writePageFile(name, PageText{lines, endsWithBreak});
}

void writeFileAtomically(const QString &name, const QByteArray &bytes)
{
    const QString path = resolvePath(name);
    // fail throws every time, so the code after a call to it runs only when that check passed.
    const auto fail = [&path](const QString &reason) {
        throw EInOutError("Unable to write to " + path + ": " + reason);
    };
    // Renaming would replace a read-only file that a direct write may not
    // touch; keep the file's protection.
    const QFileInfo info(path);
    if (info.exists() && !info.isDir() && !info.isWritable())
        fail(QStringLiteral("the file is read-only"));

    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    // Unbuffered, so a short write (a full disk, a size limit) shows here;
    // through the buffer it would be committed as success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        // The reason is read first because cancelWriting sets an error of its own.
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("only part of the text could be written");
        file.cancelWriting();
        fail(reason);
    }
    if (!file.commit())
        fail(file.errorString());
}

void writeFilePairAtomically(const QString &first, const QByteArray &firstBytes, const QString &second,
                             const QByteArray &secondBytes)
{
    const QString firstPath = resolvePath(first);
    std::optional<QByteArray> old;
    if (QFileInfo(firstPath).isFile()) {
        QFile file(firstPath);
        if (!file.open(QIODevice::ReadOnly))
            throw EInOutError("Unable to read " + firstPath + ": " + file.errorString());
        old = file.readAll();
    }
    writeFileAtomically(first, firstBytes);
    try {
        writeFileAtomically(second, secondBytes);
    } catch (...) {
        // The second file's failure is the one reported, whatever the undo meets.
        try {
            if (old)
                writeFileAtomically(firstPath, *old);
            else
                QFile::remove(firstPath);
        } catch (...) {
        }
        throw;
    }
}

} // namespace lunet
