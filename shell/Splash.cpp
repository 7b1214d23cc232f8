/*
 * Builds a frameless window that stays on top, fits it to its picture and centres it whenever it
 * is shown, and closes it by timer after five seconds unless it has been deleted before then.
 */
#include "shell/Splash.h"

#include "platform/Guard.h"

#include <QGuiApplication>
#include <QScreen>

TSpash *Spash = nullptr;

static void initShellResources() { Q_INIT_RESOURCE(shell); }

TSpash::TSpash(QWidget *owner)
    : TForm(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    initShellResources();
    setObjectName(QStringLiteral("Spash"));
    auto *central = new QWidget;
    ui_.setupUi(central);
    adoptCentralForm(central);
    Image1 = ui_.Image1;
    Timer1.setInterval(5000);
    connect(&Timer1, &QTimer::timeout, this, lunet::guarded([this] { Timer1Timer(); }));
    Timer1.start();
}

void TSpash::FormShow()
{
    const QSize picture = Image1->pixmap().size();
    setClientWidth(picture.width());
    setClientHeight(picture.height());
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSpash::Timer1Timer()
{
    // A QTimer repeats by default, so without the stop it would fire again after the close.
    Timer1.stop();
    Close();
}
