// Message boxes and the window they are raised from.
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"

#include "tests/support/ScriptedUser.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace lunet;

TEST(MessageBoxes, TheWindowABoxCameFromIsActiveAgainAfterIt)
{
    TSaveDialog save;
    save.Title = "Save settings";
    const struct {
        const char *kind, *text;
        std::function<void()> ask;
    } cases[] = {
        {"message", "Cannot find \"x\".", [] { ShowMessage("Cannot find \"x\"."); }},
        {"save", "Save settings", [&] { save.Execute(); }},
    };
    for (const auto &c : cases) {
        QWidget main;
        main.setGeometry(0, 0, 300, 200);
        QDialog find;
        find.setGeometry(50, 50, 100, 80);
        main.show();
        find.show();
        find.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&find));
        // Closing the box may hand the activation to another window (the main
        // one, whose activation puts the keys into the editor).
        test::user().expect(c.kind, c.text, [&](const Prompt &) {
            main.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
            return QVariant();
        });
        c.ask();
        EXPECT_EQ(test::user().pending(), 0);
        // The next key goes to the window the user was typing in.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&find, 1000)) << c.kind;
    }
}
