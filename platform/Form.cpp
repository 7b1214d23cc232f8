#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QTextDocument>
#include <QToolTip>

namespace lunet {

TComponent::TComponent(TForm *owner) : QObject(owner) {}

TForm *TComponent::Owner() const { return qobject_cast<TForm *>(parent()); }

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
    keepLabelsPlain();
    guard([this] {
        for (TComponent *component : findChildren<TComponent *>(Qt::FindDirectChildrenOnly))
            component->Loaded();
        Loaded();
    });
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
    // A scripted user's modal run is modal too: a result ends it.
    modalScripted_ = UserSeam::scripted();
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
    modalScripted_ = false;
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

// The window's own layout places the client area. A hidden window gets no
// resize events, so its layout is brought up to date by hand.
void TForm::placeClient() const
{
    if (!isVisible())
        layout()->invalidate();
    layout()->activate();
}

int TForm::ClientWidth() const
{
    if (!centralWidget())
        return width();
    placeClient();
    return centralWidget()->width();
}

int TForm::ClientHeight() const
{
    if (!centralWidget())
        return height();
    placeClient();
    return centralWidget()->height();
}

bool TForm::hasMainMenu() const
{
    const auto *bar = qobject_cast<const QMenuBar *>(menuWidget());
    return bar && !bar->actions().isEmpty();
}

void TForm::setClientWidth(int w) { resize(width() + (w - ClientWidth()), height()); }
void TForm::setClientHeight(int h) { resize(width(), height() + (h - ClientHeight())); }

void TForm::setShowHint(bool on) { showHint_ = on; }

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            if (!showHint_)
                return true;
            // A hint is shown as written, even one that holds a tag.
            const QString hint = widget->toolTip();
            if (Qt::mightBeRichText(hint)) {
                const auto *help = static_cast<QHelpEvent *>(event);
                QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(hint, Qt::WhiteSpacePre), widget);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm::keepLabelsPlain()
{
    // A label's text is shown as written ("<hr>" is three characters, not a
    // rule), unless its form asks for rich text.
    for (QLabel *label : findChildren<QLabel *>())
        if (label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
}

void TForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    keepLabelsPlain();
    if (event->spontaneous())
        return;
    if (position_ == poScreenCenter)
        move(screenArea(pos()).center() - rect().center());
    guard([this] { FormShow(); });
}

bool TForm::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        guard([this] { FormActivate(); });
    return handled;
}

void TForm::closeEvent(QCloseEvent *event)
{
    // A second close request can arrive while a handler has a message box open; it is refused so
    // the handlers do not nest.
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
    // Deletion waits for the event loop because this object is still handling its own close event.
    if (releaseOnClose_)
        deleteLater();
}

void TForm::setPixelFont(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    setFont(font);
}

void TForm::adoptCentralForm(QWidget *central)
{
    setWindowTitle(central->windowTitle());
    // Read before the window's layout takes over the widget's geometry.
    const QSize size = central->size();
    setCentralWidget(central);
    resize(size);
}

} // namespace lunet
