// Starts external programs (the browser): always with an argument list and
// never through a shell, so no character of a path is ever read as shell
// syntax. Tests install a stand-in that records what would be started.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace lunet {

class Launcher {
public:
    using Starter = std::function<bool(const QString &program, const QStringList &arguments,
                                       const QString &workingFolder)>;

    // Starts program, detached, with exactly these arguments in workingFolder
    // (the current folder when empty). A program named with a folder is found
    // through the path resolver, a bare name on the PATH. False when it cannot
    // start: missing, not executable, or the working folder is missing.
    static bool start(const QString &program, const QStringList &arguments,
                      const QString &workingFolder);

    // The file start() runs for program: a name with a folder through the
    // path resolver, a bare name found on the PATH; empty when there is no
    // such executable file.
    static QString executable(const QString &program);

    // Installs a stand-in; every later start() goes to it instead.
    static void install(Starter starter);
    static void uninstall();
};

} // namespace lunet
