// A main window created the way the program creates it, in a temporary
// program folder, shown offscreen.
#pragma once

#include "platform/Application.h"
#include "shell/MainWindow.h"
#include "tests/support/ScriptedUser.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lunet::Application::setProgramFolder(programFolder.path());
        lunet::CreateForm(Form1);
        // The start's hourglass ends with its last tool window, which is not made here.
        lunet::Application::setScreenCursor(lunet::crDefault);
        lunet::Application::setMainWindow(Form1);
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }
    void TearDown() override
    {
        // Leave without questions: whatever the test did to the page.
        Form1->hide();
        delete Form1;
        Form1 = nullptr;
        lunet::Application::setMainWindow(nullptr);
    }

    QTemporaryDir programFolder;
};

// Runs command, which opens the window named name modally; body acts on the
// window (shown) while it is up.
template <typename T>
void whileModal(const QString &name, const std::function<void()> &command,
                const std::function<void(T *)> &body)
{
    bool opened = false;
    lunet::test::user().expect("modal", name, [&](const lunet::Prompt &p) {
        auto *form = qobject_cast<T *>(p.window);
        EXPECT_NE(form, nullptr);
        if (!form)
            return QVariant();
        opened = true;
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        body(form);
        return QVariant();
    });
    command();
    EXPECT_TRUE(opened) << name.toStdString();
}
