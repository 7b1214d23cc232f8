// The program's main block: the splash, the main window and the tool
// windows in their order, then the message loop until the main window closes.
#include "platform/Application.h"
#include "shell/MainWindow.h"
#include "shell/Splash.h"
#include "viewer/ImageLoading.h"

#include <QApplication>

using namespace lunet;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BindImageLibrary();

    CreateForm(Spash);
    Spash->show();
    Spash->repaint();
    QApplication::processEvents();

    Application::setTitle(QStringLiteral("Lunet!"));
    Application::setHelpFile(QStringLiteral("LUNET.HLP"));

    CreateForm(Form1);
    Application::setMainWindow(Form1);

    Spash->hide();
    delete Spash;
    Spash = nullptr;

    Form1->show();
    const int result = Application::run();
    delete Form1;
    Form1 = nullptr;
    return result;
}
