// Message boxes and the window they are raised from.
#include "platform/Dialogs.h"

#include "tests/support/ScriptedUser.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

using namespace lunet;

TEST(MessageBoxes, TheWindowABoxCameFromIsActiveAgainAfterIt)
{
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
    test::user().expect("message", "Cannot find \"x\".", [&](const Prompt &) {
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        return QVariant(mrOk);
    });
    ShowMessage("Cannot find \"x\".");
    EXPECT_EQ(test::user().pending(), 0);
    // The next Enter goes to the window the user was typing in.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&find, 1000));
}
