/*
 * Moves a tool window to its start place, at once if the owner is already exposed, otherwise
 * through a watcher that filters the events of the owner and its native window. The watcher runs
 * the stored placement on the first exposure, then detaches and deletes itself.
 */
#include "platform/ToolWindow.h"

#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace lunet {
namespace {

bool exposed(const QWidget *w) { return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }

// Waits for the owner's first exposure, then runs the placement once.
class OwnerShownWatcher : public QObject {
public:
    OwnerShownWatcher(QWidget *owner, QObject *parent, std::function<void()> place)
        : QObject(parent), owner_(owner), place_(std::move(place))
    {
        owner->installEventFilter(this);
        watchWindow();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Expose events go to the native window, which may not exist yet at construction. By the
        // owner's Show it does, and installing the same filter again adds no duplicate.
        if (watched == owner_ && event->type() == QEvent::Show)
            watchWindow();
        else if (event->type() == QEvent::Expose && owner_ && exposed(owner_))
            finish();
        return false;
    }

private:
    void watchWindow()
    {
        if (owner_->windowHandle())
            owner_->windowHandle()->installEventFilter(this);
    }
    void finish()
    {
        // Once only: later exposures (restore, uncover) must not move it back.
        owner_->removeEventFilter(this);
        if (owner_->windowHandle())
            owner_->windowHandle()->removeEventFilter(this);
        auto place = std::move(place_);
        deleteLater();
        place();
    }

    QPointer<QWidget> owner_;
    std::function<void()> place_;
};

} // namespace

TToolWindow::TToolWindow(QWidget *owner) : TForm(owner, Qt::Tool | Qt::FramelessWindowHint) {}

bool TToolWindow::programPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void TToolWindow::placeOnceOwnerShown(std::function<QPoint()> where)
{
    QWidget *owner = parentWidget();
    if (!owner || !programPlacesWindows())
        return;
    auto place = [this, owner, where = std::move(where)] {
        QScreen *screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
        const QPoint wanted = where();
        // On an area 1920 wide starting at 0, a frame 300 wide wanted at x 1800 goes to 1620.
        move(screen ? keepInside(wanted, frameGeometry().size(), screen->availableGeometry()) : wanted);
    };
    // The watcher is this window's child, so it cannot outlive the window that the placement
    // moves.
    if (exposed(owner))
        place();
    else
        new OwnerShownWatcher(owner, this, std::move(place));
}

} // namespace lunet
