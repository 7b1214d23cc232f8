// The program's main block: the splash, the main window and the tool
// windows in their order, then the message loop until the main window closes.
#include "platform/Application.h"
#include "shell/MainWindow.h"
#include "shell/Splash.h"
#include "tools/EffectsForm.h"
#include "tools/EvaluateForm.h"
#include "tools/FrameAttrForm.h"
#include "tools/FrameForm.h"
#include "tools/ListRollUps.h"
#include "tools/TextRollUps.h"
#include "tools/WebForm.h"
#include "tools/WiseGuy.h"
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
    // The main window is the editor host of every tool window. The order:
    // Form1, EffectsForm, WiseGuyForm, WebFormForm, EvaluateForm, the five
    // roll-ups, FrameForm, FrameAttrForm.
    CreateForm(EffectsForm, Form1);
    CreateForm(WiseGuyForm, Form1);
    CreateForm(WebFormForm, Form1);
    CreateForm(EvaluateForm, Form1);
    CreateForm(TextRollUp, Form1);
    CreateForm(HeadingRollUp, Form1);
    CreateForm(TableRollUp, Form1);
    CreateForm(ListRollUp, Form1);
    CreateForm(hrRollUp, Form1);
    CreateForm(FrameForm, Form1);
    CreateForm(FrameAttrForm, Form1);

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
