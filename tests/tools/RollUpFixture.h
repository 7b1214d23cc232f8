// The main window and the five roll-ups, created the way the program creates
// them, in a temporary program folder, shown offscreen.
#pragma once

#include "platform/Application.h"
#include "platform/BitBtn.h"
#include "platform/Memo.h"
#include "shell/MainWindow.h"
#include "tests/support/ScriptedUser.h"
#include "tools/ListRollUps.h"
#include "tools/TextRollUps.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>


class RollUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lunet::Application::setProgramFolder(programFolder.path());
        lunet::CreateForm(Form1);
        lunet::Application::setMainWindow(Form1);
        Form1->move(40, 30);
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        createRollUps();
    }
    void createRollUps()
    {
        lunet::CreateForm(TextRollUp, Form1);
        lunet::CreateForm(HeadingRollUp, Form1);
        lunet::CreateForm(TableRollUp, Form1);
        lunet::CreateForm(ListRollUp, Form1);
        lunet::CreateForm(hrRollUp, Form1);
    }
    void TearDown() override
    {
        Form1->hide();
        delete Form1; // the roll-ups go with it
        Form1 = nullptr;
        lunet::Application::setMainWindow(nullptr);
    }

    static std::vector<TRollUpWindow *> rollUps()
    {
        return {TextRollUp, HeadingRollUp, TableRollUp, ListRollUp, hrRollUp};
    }

    // The page's lines, and the caret at a memo position.
    static void setPage(const QStringList &lines, int caret = 0)
    {
        Form1->WebPage->setText(lines.join("\r\n"));
        Form1->WebPage->setSelStart(caret);
    }
    static QString page() { return Form1->WebPage->Text(); }
    static int caret() { return Form1->WebPage->SelStart(); }
    // Typed into the focused control as the keyboard would.
    static void type(QWidget *w, const QString &text)
    {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // "Add" by a click, or by Enter in the given field.
    static void add(TRollUpWindow *w, QWidget *enterIn = nullptr)
    {
        w->Show();
        if (enterIn) {
            enterIn->setFocus();
            QTest::keyClick(enterIn, Qt::Key_Return);
        } else {
            QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        }
    }

    QTemporaryDir programFolder;
};
