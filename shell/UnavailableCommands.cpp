/*
 * Disables commands by object name, taking the names from one shared list; an empty list leaves
 * the window untouched.
 */
#include "shell/UnavailableCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

namespace lunet {

const QStringList &unavailableCommands()
{
    static const QStringList names = {
    };
    return names;
}

void disableUnavailableCommands(QWidget *window)
{
    for (const QString &name : unavailableCommands()) {
        // Each lookup gives null when nothing matches, so a name may belong to an action, a
        // button, both or neither.
        if (auto *item = window->findChild<QAction *>(name))
            item->setEnabled(false);
        if (auto *button = window->findChild<QAbstractButton *>(name))
            button->setEnabled(false);
    }
}

} // namespace lunet
