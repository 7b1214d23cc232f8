// The main window's "Evaluate..." command and the evaluator created as the
// program creates it.
#include "platform/Application.h"
#include "platform/Header.h"
#include "platform/Memo.h"
#include "shell/MainWindow.h"
#include "tests/support/ScriptedUser.h"
#include "tools/EvaluateForm.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lunet;
using lunet::test::user;

namespace {

// Activates a shown window as the window manager does; the offscreen
// platform does not activate a window that is mapped later or uncovered.
bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

class EvaluateCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application::setProgramFolder(programFolder.path());
        CreateForm(Form1);
        Application::setMainWindow(Form1);
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        CreateForm(EvaluateForm, Form1);
    }
    void TearDown() override
    {
        Form1->hide();
        delete Form1; // the evaluator goes with it
        Form1 = nullptr;
        Application::setMainWindow(nullptr);
    }

    QTemporaryDir programFolder;
};

TEST_F(EvaluateCommand, AFindingOfAWrappedLineLeadsToThatLogicalLine)
{
    EXPECT_EQ(EvaluateForm->parentWidget(), Form1);
    // Line 4: 400 characters of links split by the wrap at their blank, and
    // one at column 300.
    QString line4;
    while (line4.size() < 288)
        line4 += R"(<a href="s.htm">)";
    line4 += QString(12, 'x') + R"(<a href="far.htm">)";
    line4 += QString(400 - line4.size(), 'y');
    Form1->WebPage->setLogicalLines({"<html>", "<body>", "<p>", line4, "</html>"});
    Form1->resize(420, Form1->height());
    QApplication::processEvents();
    bool split = false;
    for (int row = 3; row < Form1->WebPage->Lines.Count(); ++row)
        split = split || Form1->WebPage->Lines[row].trimmed().endsWith("<a");
    ASSERT_TRUE(split) << "the wrap splits a tag";

    user().expect("modal", "EvaluateForm", [](const Prompt &p) {
        auto *form = qobject_cast<TEvaluateForm *>(p.window);
        form->Show();
        EXPECT_TRUE(activate(form));
        const QStringList details = form->WebDetails->logicalLines();
        EXPECT_EQ(details.count("4: s.htm(Did not locate.)"), 18);
        const int far = int(details.indexOf("4: far.htm(Did not locate.)"));
        EXPECT_GE(far, 0);
        form->WebDetails->setSelStart(form->WebDetails->LogicalLineIndex(far));
        QTest::mouseDClick(form->WebDetails->viewport(), Qt::LeftButton, {},
                           form->WebDetails->cursorRect().center() + QPoint(3, 0));
        EXPECT_FALSE(form->isVisible());
        return QVariant();
    });
    Form1->Evaluate1->trigger();
    EXPECT_EQ(user().pending(), 0);

    const int start = Form1->WebPage->LogicalLineIndex(3);
    EXPECT_EQ(Form1->WebPage->SelStart(), start);
    // The main window is active again once the evaluator has closed.
    ASSERT_TRUE(activate(Form1));
    EXPECT_EQ(Form1->Header1->section(1), "Row: 4");
}

} // namespace
