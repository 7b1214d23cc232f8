// Every command of the main window runs a handler.
#include "tests/shell/MainWindowFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Reads how many handlers a signal has; QObject keeps that protected.
struct SignalPeek : QObject {
    static int handlers(const QObject *object, const char *signal)
    {
        return (object->*(&SignalPeek::receivers))(signal);
    }
};

// The handlers of an item's click, leaving out the menus that show it (each
// menu listens to its items itself).
int itemHandlers(const QAction *item)
{
    int menus = 0;
    for (const QObject *shownIn : item->associatedObjects())
        menus += qobject_cast<const QMenu *>(shownIn) || qobject_cast<const QMenuBar *>(shownIn);
    return SignalPeek::handlers(item, SIGNAL(triggered(bool))) - menus +
           SignalPeek::handlers(item, SIGNAL(toggled(bool)));
}

} // namespace

// Every command the user can reach runs a handler: no live item does nothing.
TEST_F(MainWindowTest, EveryEnabledCommandHasAHandler)
{
    ASSERT_GT(itemHandlers(Form1->Exit1), 0);
    QStringList silent;
    for (QAction *item : Form1->findChildren<QAction *>()) {
        if (item->objectName().isEmpty() || item->isSeparator() || item->menu() || !item->isEnabled())
            continue;
        if (itemHandlers(item) == 0)
            silent << item->objectName();
    }
    for (QAbstractButton *button : Form1->findChildren<QAbstractButton *>()) {
        if (button->objectName().isEmpty() || !button->isEnabled() || button->isHidden() ||
            !button->objectName().startsWith(QStringLiteral("SpeedButton")))
            continue;
        if (SignalPeek::handlers(button, SIGNAL(clicked(bool))) + SignalPeek::handlers(button, SIGNAL(toggled(bool))) == 0)
            silent << button->objectName();
    }
    EXPECT_TRUE(silent.isEmpty()) << silent.join(QStringLiteral(", ")).toStdString();
}
