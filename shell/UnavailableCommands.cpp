#include "shell/UnavailableCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

namespace lunet {

const QStringList &unavailableCommands()
{
    static const QStringList names = {
        // Element dialog.
        QStringLiteral("Heading1"), QStringLiteral("SpeedButton4"), QStringLiteral("Insert"),
        QStringLiteral("ListType1"), QStringLiteral("Image1"), QStringLiteral("SomeText1"),
        QStringLiteral("URLReference1"), QStringLiteral("SpeedButton9"),
        // Wizards.
        QStringLiteral("WiseGuy1"),
    };
    return names;
}

void disableUnavailableCommands(QWidget *window)
{
    for (const QString &name : unavailableCommands()) {
        if (auto *item = window->findChild<QAction *>(name))
            item->setEnabled(false);
        if (auto *button = window->findChild<QAbstractButton *>(name))
            button->setEnabled(false);
    }
}

} // namespace lunet
