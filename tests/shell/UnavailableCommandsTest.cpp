// The commands whose windows are not built yet leave the page and its file
// alone, even when their handler is reached.
#include "tests/shell/MainWindowFixture.h"

#include "platform/PageModel.h"
#include "shell/UnavailableCommands.h"

#include <QAbstractButton>
#include <QAction>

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
