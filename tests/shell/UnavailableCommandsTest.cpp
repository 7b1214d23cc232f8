// The commands whose windows are not built yet leave the page and its file
// alone, even when their handler is reached.
#include "tests/shell/MainWindowFixture.h"

#include "platform/PageModel.h"
#include "shell/UnavailableCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

using lunet::test::user;

TEST_F(MainWindowTest, UnavailableCommandsAreDisabledAndLeaveThePage)
{
    const QString page = QStringLiteral("<html>\r\n<b>kept</b>\r\n</html>");
    for (const bool modified : {false, true}) {
        for (const QString &name : lunet::unavailableCommands()) {
            SCOPED_TRACE(name.toStdString() + (modified ? " (modified)" : ""));
            Form1->WebPage->setText(page);
            Form1->WebPage->setSelStart(9);
            Form1->WebPage->setSelLength(4);
            PageModified = modified;
            const QString fileName = PageFileName;
            auto *item = Form1->findChild<QAction *>(name);
            auto *button = Form1->findChild<QAbstractButton *>(name);
            ASSERT_TRUE(item || button) << "no such command";
            if (item) {
                EXPECT_FALSE(item->isEnabled());
                emit item->triggered(item->isChecked()); // its handler, as a click would run it
            } else {
                EXPECT_FALSE(button->isEnabled());
                emit button->clicked(false);
            }
            EXPECT_EQ(Form1->WebPage->Text(), page);
            EXPECT_EQ(PageModified, modified);
            EXPECT_EQ(PageFileName, fileName);
            EXPECT_EQ(user().pending(), 0);
        }
    }
}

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

// Every command the user can reach runs a handler: one whose window is not
// built yet is on the list above and so disabled, never a live item that
// does nothing.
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
