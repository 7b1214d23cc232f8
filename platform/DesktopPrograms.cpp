#include "platform/DesktopPrograms.h"

#include "platform/DesktopEntry.h"
#include "platform/Launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <unistd.h>

namespace lunet {

DesktopPrograms::~DesktopPrograms() = default;

namespace {

QByteArray head(const QString &file, qint64 size)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(size) : QByteArray();
}

// The processes of this user, read from /proc: the executable each runs and
// the names it runs under (the kernel's command name, cut to 15 characters,
// and the file name of its first argument).
class ProcessTable {
public:
    // True when a process runs executable (a canonical path), or runs under
    // name when name is not empty.
    static bool runs(const QString &executable, const QString &name)
    {
        const QDir proc(QStringLiteral("/proc"));
        for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString folder = proc.filePath(pid);
            if (!isPid(pid) || QFileInfo(folder).ownerId() != ::geteuid())
                continue;
            // Kernel threads and finished processes have no executable.
            const QString running = runningExecutable(folder);
            if (running.isEmpty())
                continue;
            if (running == executable || (!name.isEmpty() && runsUnder(folder, name)))
                return true;
        }
        return false;
    }

private:
    static bool isPid(const QString &entry)
    {
        return std::all_of(entry.begin(), entry.end(), [](QChar c) { return c.isDigit(); });
    }
    static QString runningExecutable(const QString &folder)
    {
        QString target = QFile::symLinkTarget(folder + QStringLiteral("/exe"));
        // A program replaced on disk while it runs still counts as itself.
        if (target.endsWith(QLatin1String(" (deleted)")))
            target.chop(10);
        return target;
    }
    static bool runsUnder(const QString &folder, const QString &name)
    {
        constexpr int kCommandNameLength = 15;
        const QByteArray command = head(folder + QStringLiteral("/comm"), 64).trimmed();
        if (QFile::decodeName(command) == name.left(kCommandNameLength))
            return true;
        const QByteArray arguments = head(folder + QStringLiteral("/cmdline"), 4096);
        const QString first = QFile::decodeName(arguments.left(arguments.indexOf('\0')));
        return QFileInfo(first).fileName() == name;
    }
};

class Desktop : public DesktopPrograms {
public:
    bool isRunning(const QString &program) override
    {
        const QString file = Launcher::executable(program);
        if (file.isEmpty())
            return false;
        // A link to a script (an alternative, say) names the program by the script's own name.
        const QFileInfo target(QFileInfo(file).canonicalFilePath());
        const bool script = head(file, 2) == "#!";
        return ProcessTable::runs(target.filePath(), script ? target.fileName() : QString());
    }

    QStringList mailCommand(const QString &link) override
    {
        const QString file = desktopEntryFile(mailHandler());
        return file.isEmpty() ? QStringList() : execCommand(desktopEntryExec(file), link);
    }

private:
    // The id of the desktop entry that handles mailto links, as the desktop's
    // own tool names it; empty when there is none or no tool.
    static QString mailHandler()
    {
        constexpr int kWaitMs = 5000;
        QProcess query;
        query.start(QStringLiteral("xdg-mime"),
                    {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
        if (!query.waitForFinished(kWaitMs)) {
            query.kill();
            query.waitForFinished();
            return {};
        }
        if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
            return {};
        // The first of the ids it may list.
        const QString answer = QString::fromUtf8(query.readAllStandardOutput());
        return answer.section(u'\n', 0, 0).section(u';', 0, 0).trimmed();
    }
};

DesktopPrograms *installed = nullptr;

} // namespace

DesktopPrograms &DesktopPrograms::current()
{
    static Desktop desktop;
    return installed ? *installed : desktop;
}

void DesktopPrograms::install(DesktopPrograms *programs) { installed = programs; }

} // namespace lunet
