/*
 * Reads the help file anew on each call and shows it as UTF-8 HTML in one shared window.
 */
#include "platform/Help.h"

#include "platform/Dialogs.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace lunet {

void showHelpContents(const QString &helpFile)
{
    const QString path = resolvePath(helpFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageDlg(QStringLiteral("Cannot find the help file ") + helpFile + QLatin1Char('.'),
                   MsgDlgType::Error, mbOK);
        return;
    }
    // Closing the window deletes it, which resets this QPointer to null; the next call then builds
    // a new one, while an open window is reused.
    static QPointer<QTextBrowser> window;
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Lunet! Help"));
        window->resize(520, 480);
    }
    window->setHtml(QString::fromUtf8(file.readAll()));
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace lunet
