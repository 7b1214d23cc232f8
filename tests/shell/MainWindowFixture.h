// A main window created the way the program creates it, in a temporary
// program folder, shown offscreen.
#pragma once

#include "platform/Application.h"
#include "shell/MainWindow.h"
#include "tests/support/ScriptedUser.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lunet::Application::setProgramFolder(programFolder.path());
        lunet::CreateForm(Form1);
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
