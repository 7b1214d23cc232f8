#include "platform/Launcher.h"

#include "platform/PathResolver.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace lunet {
namespace {

Launcher::Starter &standIn()
{
    static Launcher::Starter starter;
    return starter;
}

bool startDetached(const QString &program, const QStringList &arguments,
                   const QString &workingFolder)
{
    const QString executable = Launcher::executable(program);
    if (executable.isEmpty())
        return false;
    const QString folder = workingFolder.isEmpty() ? QString() : resolvePath(workingFolder);
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return false;
    return QProcess::startDetached(executable, arguments, folder);
}

} // namespace

bool Launcher::start(const QString &program, const QStringList &arguments,
                     const QString &workingFolder)
{
    if (standIn())
        return standIn()(program, arguments, workingFolder);
    return startDetached(program, arguments, workingFolder);
}

QString Launcher::executable(const QString &program)
{
    // Either kind of slash makes the name a path: "tool" is searched on the PATH, "bin\tool" goes
    // to resolvePath.
    if (!program.contains(u'/') && !program.contains(u'\\'))
        return program.isEmpty() ? QString() : QStandardPaths::findExecutable(program);
    const QString path = resolvePath(program);
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable() ? path : QString();
}

void Launcher::install(Starter starter) { standIn() = std::move(starter); }

void Launcher::uninstall() { standIn() = nullptr; }

} // namespace lunet
