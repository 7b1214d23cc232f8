#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>

namespace lunet {

TForm::TForm(QWidget *owner, Qt::WindowFlags flags) : QMainWindow(owner, flags)
{
    // Tool tips of this window pass through its filter, so ShowHint can stop them.
    qApp->installEventFilter(this);
}

TForm::~TForm()
{
    if (modalLoop_)
        modalLoop_->quit();
}

void TForm::create()
{
    guard([this] { Loaded(); });
    guard([this] { FormCreate(); });
}

void TForm::Show()
{
    show();
    raise();
    activateWindow();
}

int TForm::ShowModal()
{
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    Prompt prompt{QStringLiteral("modal"), objectName(), this};
    const QVariant answer = UserSeam::ask(prompt, [this] {
        QEventLoop loop;
        modalLoop_ = &loop;
        Show();
        if (modalResult_ == mrNone && isVisible())
            loop.exec();
        modalLoop_ = nullptr;
        return QVariant(modalResult_);
    });
    if (UserSeam::scripted()) {
        // The scripted user acted on the shown form; its answer, if any, is the result.
        if (answer.isValid() && modalResult_ == mrNone)
            modalResult_ = answer.toInt();
        if (isVisible())
            hide();
    }
    setWindowModality(Qt::NonModal);
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;
    return modalResult_;
}

void TForm::Close() { close(); }

void TForm::setModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone && isModal())
        close();
}

int TForm::ClientWidth() const { return centralWidget() ? centralWidget()->width() : width(); }
int TForm::ClientHeight() const { return centralWidget() ? centralWidget()->height() : height(); }
void TForm::setClientWidth(int w) { resize(width() + (w - ClientWidth()), height()); }
void TForm::setClientHeight(int h) { resize(width(), height() + (h - ClientHeight())); }

void TForm::setShowHint(bool on) { showHint_ = on; }

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !showHint_) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        guard([this] { FormShow(); });
}

void TForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guard([this] { FormActivate(); });
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (closing_) {
        event->ignore();
        return;
    }
    closing_ = true;
    bool canClose = true;
    // An error in the close query keeps the window open.
    if (!guard([&] { FormCloseQuery(canClose); }))
        canClose = false;
    if (canClose)
        guard([this] { FormClose(); });
    closing_ = false;
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    if (this == Application::mainWindow()) {
        // Closing the main window ends the program.
        Application::setTerminated(true);
        QApplication::quit();
    }
    if (modalLoop_)
        modalLoop_->quit();
    if (releaseOnClose_)
        deleteLater();
}

void TForm::setUpDialogForm(const QString &name, const std::function<void(QWidget *)> &setupUi)
{
    setObjectName(name);
    auto *central = new QWidget;
    setupUi(central);
    adoptCentralForm(central);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    setFont(arial);
}

void TForm::adoptCentralForm(QWidget *central)
{
    setWindowTitle(central->windowTitle());
    const QSize size = central->size();
    setCentralWidget(central);
    resize(size);
}

} // namespace lunet
