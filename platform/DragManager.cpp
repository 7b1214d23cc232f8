/*
 * Runs a drag as an event filter on the whole application, from BeginDrag until end() takes the
 * filter off again. Moves and left releases look up the registered control under the cursor and
 * ask its hook; the other input is swallowed on its way to the widgets. The drop, Esc, a lost
 * focus and a vanished source all finish through end(), which undoes what BeginDrag set up.
 */
#include "platform/DragManager.h"

#include "platform/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace lunet {

TDragManager &TDragManager::instance()
{
    static TDragManager manager;
    return manager;
}

void TDragManager::setTarget(QWidget *control, DragOver over, DragDrop drop)
{
    targets_.append({control, std::move(over), std::move(drop)});
    // The dying control's address is only compared here, never followed.
    connect(control, &QObject::destroyed, this, [this, control] {
        targets_.removeIf([control](const Target &t) { return t.control == control; });
    });
}

void TDragManager::BeginDrag(QWidget *source)
{
    if (Dragging())
        CancelDrag();
    // Set before moved() below, which passes the source to the hooks and so shows the right cursor
    // without waiting for a mouse move.
    source_ = source;
    connect(source, &QObject::destroyed, this, &TDragManager::end);
    source->installEventFilter(this); // its hiding
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::ForbiddenCursor);
    cursorShown_ = true;
    moved(QCursor::pos());
}

void TDragManager::CancelDrag()
{
    // When the source is destroyed its QPointer is already null, so the cursor flag is what still
    // tells of a drag to clean up.
    if (Dragging() || cursorShown_)
        end();
}

void TDragManager::end()
{
    if (source_) {
        disconnect(source_, &QObject::destroyed, this, &TDragManager::end);
        source_->removeEventFilter(this);
    }
    source_ = nullptr;
    qApp->removeEventFilter(this);
    // Override cursors form a stack. The flag makes a second call harmless, where another restore
    // would take off a cursor that someone else had set.
    if (cursorShown_) {
        cursorShown_ = false;
        QApplication::restoreOverrideCursor();
    }
}

const TDragManager::Target *TDragManager::targetAt(const QPoint &global) const
{
    // Climbs from the innermost widget, so the nearest registered ancestor wins. It stops at the
    // window, since a dialog's parent widget is its owner, which lies behind it. The pointer
    // returned is good only until targets_ changes.
    for (QWidget *w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
        for (const Target &t : targets_)
            if (t.control == w)
                return &t;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool TDragManager::accepts(const Target *target, const QPoint &global) const
{
    if (!target || !target->over)
        return false;
    // The hook gets the registered control's own coordinates, even over a child: with its corner
    // at screen (100, 50), a cursor at (130, 90) gives (30, 40).
    const QPoint at = target->control->mapFromGlobal(global);
    bool accepted = false;
    guard([&] { accepted = target->over(source_, at.x(), at.y()); });
    return accepted;
}

void TDragManager::moved(const QPoint &global)
{
    QApplication::changeOverrideCursor(accepts(targetAt(global), global) ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
}

void TDragManager::released(const QPoint &global)
{
    const Target *target = targetAt(global);
    if (!accepts(target, global) || !target->drop) {
        end();
        return;
    }
    // The drop runs once the drag has ended, so a box it shows finds no drag.
    QWidget *source = source_;
    QWidget *control = target->control;
    // A copy, because the handler may register targets or destroy the control, and either changes
    // the list that target points into.
    const DragDrop drop = target->drop;
    end();
    const QPoint at = control->mapFromGlobal(global);
    guard([&] { drop(source, at.x(), at.y()); });
}

bool TDragManager::eventFilter(QObject *watched, QEvent *event)
{
    if (!Dragging())
        return false;
    switch (event->type()) {
    case QEvent::Hide:
        if (watched == source_.data())
            end();
        return false;
    case QEvent::WindowBlocked:      // a modal window took the mouse
    case QEvent::ApplicationDeactivate: // another program did
        end();
        return false;
    case QEvent::WindowDeactivate:
        if (watched == source_->window())
            end();
        return false;
    default:
        break;
    }
    // Input is taken where it reaches a control: the window before it keeps
    // its own account of the buttons held, so no grab outlives the drag.
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        moved(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            released(mouse->globalPosition().toPoint());
        // Swallowed even after the drop has ended the drag, so the control under the cursor never
        // sees a release without its press.
        return true;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            end();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

} // namespace lunet
