#include "tools/LinkHandOff.h"

#include "platform/AnsiCodec.h"
#include "platform/Dialogs.h"
#include "platform/ForeignWindows.h"

#include <QPoint>

using namespace lunet;

namespace {

// The main window of the target program: found by its class, its title
// beginning with the target's first 8 characters, case and all. No window of
// the class is reported; another program's window is passed over in silence.
ForeignWindow targetWindow(TForeignWindows &windows, const QByteArray &className, const QByteArray &title,
                           const QString &program)
{
    const ForeignWindow frame = windows.find(className);
    if (frame == NoWindow) {
        ShowMessage(program + QStringLiteral(" is not currently running or we just could not find it."));
        return NoWindow;
    }
    const QByteArray shown = windows.title(frame);
    return shown.size() >= 8 && shown.left(8) == title.left(8) ? frame : NoWindow;
}

void toMailProgram(const QString &item, TForeignWindows &windows)
{
    ForeignWindow field = targetWindow(windows, "UIW_MDIFRAME", "PC Eudora", QStringLiteral("Eudora"));
    if (field == NoWindow)
        return;
    // Each hop takes whatever comes back, the window itself included.
    for (const QPoint hop : {QPoint(0, 0), QPoint(0, 0), QPoint(0, 29), QPoint(84, 0)})
        field = windows.childAt(field, hop.x(), hop.y());
    windows.setText(field, ansi::encode(item.mid(7)));
}

void toBrowser(const QString &item, TForeignWindows &windows)
{
    const ForeignWindow frame = targetWindow(windows, "AfxFrameOrView", "Netscape", QStringLiteral("Netscape"));
    if (frame == NoWindow)
        return;
    const ForeignWindow bar = windows.childAt(frame, 0, 46);
    if (bar == NoWindow || bar == frame)
        return;
    windows.setText(windows.childAt(bar, 64, 5), ansi::encode(item));
}

} // namespace

void handOffLink(const QString &item, TForeignWindows &windows)
{
    if (item.contains(QLatin1String("mailto:")))
        toMailProgram(item, windows);
    else
        toBrowser(item, windows);
}
