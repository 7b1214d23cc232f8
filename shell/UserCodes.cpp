/*
 * Turns the user-code file into a list of strings and back. Reading splits the raw bytes into
 * lines before decoding each one, and writing encodes each code and replaces the file in a single
 * step.
 */
#include "shell/UserCodes.h"

#include "platform/AnsiCodec.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/PageFile.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <QFileInfo>

using namespace lunet;

QString userCodesFile() { return Application::programFolder() + QStringLiteral("usercode.dat"); }

QStringList readUserCodes()
{
    const QString path = resolvePath(userCodesFile());
    // Whatever entry is found counts as the file, so a folder of that name
    // is reported, not passed over.
    if (!QFileInfo::exists(path))
        return {};
    const auto unreadable = [&](const QString &reason) {
        return EInOutError("Unable to read " + path + ": " + reason);
    };
    if (QFileInfo(path).isDir())
        throw unreadable(QStringLiteral("Is a directory"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable(file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll reports no failure of its own, so without this check a broken read would pass for a
    // shorter list.
    if (file.error() != QFileDevice::NoError)
        throw unreadable(file.errorString());
    QStringList codes;
    for (const QByteArray &line : splitLines(bytes))
        codes << ansi::decode(line);
    return codes;
}

void writeUserCodes(const QStringList &codes)
{
    // The codes "a" and "b" become a, CR LF, b, CR LF; an empty list gives an empty file.
    QByteArray bytes;
    for (const QString &code : codes)
        bytes += ansi::encode(code) + "\r\n";
    writeFileAtomically(userCodesFile(), bytes);
}
