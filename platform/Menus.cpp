/*
 * Menu actions get handlers that run inside the guard, and a walk over the menu bar finds
 * shortcuts carried twice. The walk sees shortcuts as they stand at the call, so it belongs after
 * the menus are built.
 */
#include "platform/Menus.h"

#include "platform/Guard.h"

#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace lunet {

void bindMenuItem(QAction *item, std::function<void()> handler)
{
    QObject::connect(item, &QAction::triggered, item, [item, handler = std::move(handler)] {
        // Qt has already toggled a checkable item; undo it, the handler decides.
        if (item->isCheckable())
            item->setChecked(!item->isChecked());
        guard(handler);
    });
}

namespace {

void collect(const QList<QAction *> &actions, QList<QAction *> &out)
{
    for (QAction *action : actions) {
        // A submenu's own action is left out and its entries take its place, which keeps the list
        // in displayed order.
        if (action->menu())
            collect(action->menu()->actions(), out);
        else if (!action->isSeparator())
            out.append(action);
    }
}

} // namespace

void resolveShortcutClashes(QMenuBar *menuBar)
{
    QList<QAction *> items;
    collect(menuBar->actions(), items);
    QSet<QKeySequence> taken;
    for (QAction *item : items) {
        const QKeySequence key = item->shortcut();
        if (key.isEmpty())
            continue;
        if (taken.contains(key)) {
            // The cleared shortcut makes a later call skip this item, so its text gets the key
            // once.
            item->setShortcut(QKeySequence());
            item->setText(item->text() + QLatin1Char('\t') + key.toString(QKeySequence::NativeText));
        } else {
            taken.insert(key);
        }
    }
}

} // namespace lunet
