#include "tools/LinkHandOff.h"

#include "platform/Dialogs.h"
#include "platform/DesktopPrograms.h"
#include "platform/Launcher.h"
#include "platform/PageModel.h"

using namespace lunet;

namespace {

// Starts the command (program, then arguments) in the page's folder when its
// program runs already.
bool handedTo(const QStringList &command, DesktopPrograms &programs)
{
    return !command.isEmpty() && programs.isRunning(command.first()) &&
           Launcher::start(command.first(), command.mid(1), PageFolder);
}

} // namespace

void handOffLink(const QString &item, const QString &browser, DesktopPrograms &programs)
{
    const bool mail = item.contains(QLatin1String("mailto:"));
    QStringList command;
    if (!item.startsWith(u'-')) {
        if (mail)
            command = programs.mailCommand(QStringLiteral("mailto:") + item.mid(7));
        else if (!browser.isEmpty())
            command = QStringList{browser, item};
    }
    if (!handedTo(command, programs))
        ShowMessage((mail ? QStringLiteral("Eudora") : QStringLiteral("Netscape")) +
                    QStringLiteral(" is not currently running or we just could not find it."));
}
