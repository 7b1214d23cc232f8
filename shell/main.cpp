// The program's main block: the splash, the main window and the tool
// windows in their order, then the message loop until the main window closes.
#include "platform/Application.h"
#include "shell/MainWindow.h"
#include "shell/Splash.h"
#include "shell/ToolWindows.h"
#include "viewer/Document.h"
#include "viewer/ImageLoading.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

using namespace lunet;

int main(int argc, char **argv)
{
    // On a Wayland desktop X11 (XWayland) lets the tool windows place
    // themselves; a platform the user chose stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    InitHtmlsubs();
    BindImageLibrary();

    CreateForm(Spash);
    Spash->show();
    Spash->repaint();
    QApplication::processEvents();
    QElapsedTimer shown;
    shown.start();

    Application::setTitle(QStringLiteral("Lunet!"));
    Application::setHelpFile(QStringLiteral("LUNET.HLP"));

    CreateForm(Form1);
    Application::setMainWindow(Form1);
    CreateToolWindows();

    // A start-up this quick would only flash the splash; let it be seen.
    const int seen = 800 - int(shown.elapsed());
    if (seen > 0) {
        QEventLoop wait;
        QTimer::singleShot(seen, &wait, &QEventLoop::quit);
        wait.exec();
    }
    Spash->hide();
    delete Spash;
    Spash = nullptr;

    Form1->show();
    const int result = Application::run();
    delete Form1;
    Form1 = nullptr;
    DoneHtmlsubs();
    return result;
}
