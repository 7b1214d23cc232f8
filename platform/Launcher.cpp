#include "platform/Launcher.h"

#include "platform/PathResolver.h"

#include <QFileInfo>
#include <QProcess>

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
    // Either slash marks a path, which is resolved and checked here. A bare name is passed on as
    // it is, for the system to search the PATH.
    const bool hasFolder = program.contains(u'/') || program.contains(u'\\');
    const QString executable = hasFolder ? resolvePath(program) : program;
    if (executable.isEmpty())
        return false;
    if (hasFolder) {
        const QFileInfo info(executable);
        if (!info.isFile() || !info.isExecutable())
            return false;
    }
    // An empty folder stays empty, so the new process inherits the current one.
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

void Launcher::install(Starter starter) { standIn() = std::move(starter); }

// An empty function tests false, which sends start() back to the real launch.
void Launcher::uninstall() { standIn() = nullptr; }

} // namespace lunet
