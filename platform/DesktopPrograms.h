// The programs of this desktop that a link can be handed to: whether one runs
// for this user, and the desktop's handler of mailto links. A browser or mail
// program given a link on its command line passes it to its instance already
// running, so the hand-off starts the program with the link once it runs.
// Tests install programs of their own.
#pragma once

#include <QString>
#include <QStringList>

namespace lunet {

class DesktopPrograms {
public:
    virtual ~DesktopPrograms();

    // True when a process of this user runs program (named as Launcher::start
    // takes it): its executable is the program's file, symbolic links
    // resolved; or, when that file is a script (it usually starts another
    // executable, as /usr/bin/firefox may), the process runs under the
    // script's own file name (links resolved).
    virtual bool isRunning(const QString &program) = 0;

    // The command of the desktop's handler of mailto links for link: the
    // program, then its arguments with the link among them (execCommand of
    // platform/DesktopEntry.h). Empty when the desktop names no handler or its
    // entry cannot be read.
    virtual QStringList mailCommand(const QString &link) = 0;

    // The programs in use: the desktop's unless others are installed.
    static DesktopPrograms &current();
    // Installs programs (not owned); nullptr brings back the desktop's.
    static void install(DesktopPrograms *programs);
};

} // namespace lunet
