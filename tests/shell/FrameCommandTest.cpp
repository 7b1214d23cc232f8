// The main window's Frame Creator command: the question, the modal frame
// creator, and the page it puts in the editor.
#include "tests/shell/MainWindowFixture.h"

#include "platform/Memo.h"
#include "tools/FrameAttrForm.h"
#include "tools/FrameForm.h"

using namespace lunet;
using lunet::test::user;

namespace {

class FrameCommandTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // As the main window's creation leaves it.
        Application::setScreenCursor(crHourGlass);
        CreateForm(FrameForm, Form1);
        cursorBeforeTheLast = Application::screenCursor();
        CreateForm(FrameAttrForm, Form1);
    }
    // Runs the command; answers the question, and on Yes acts in the window.
    void frameCreator(int answer, const std::function<void(TFrameForm &)> &act = {})
    {
        user().expectMessage("Clear current page to create Frame Structure?", answer);
        if (answer == mrYes)
            user().expect("modal", "FrameForm", [act](const Prompt &p) {
                act(*qobject_cast<TFrameForm *>(p.window));
                return QVariant();
            });
        Form1->FrameWiseGuy1->trigger();
        EXPECT_EQ(user().pending(), 0);
    }

    int cursorBeforeTheLast = crDefault;
};

TEST_F(FrameCommandTest, TheLastWindowOfTheStartEndsTheHourglass)
{
    EXPECT_EQ(cursorBeforeTheLast, crHourGlass);
    EXPECT_EQ(Application::screenCursor(), crDefault);
    EXPECT_TRUE(Form1->FrameWiseGuy1->isEnabled());
}

TEST_F(FrameCommandTest, ReturnAndInsertPutsTheFramesetInAnUnnamedPage)
{
    Form1->WebPage->setText("<title>Old</title>");
    PageFileName = "old.htm";
    PageModified = false;
    Form1->UpdateWebViewRequests = 0;
    frameCreator(mrYes, [](TFrameForm &form) { form.FramesOk->trigger(); });

    EXPECT_EQ(Form1->WebPage->logicalLines(), framesetPage(TFrameLayout(), "Page Title", true, FrameCells));
    EXPECT_TRUE(PageModified);
    EXPECT_TRUE(PageFileName.isEmpty());
    EXPECT_EQ(Form1->UpdateWebViewRequests, 1);
    EXPECT_EQ(Form1->windowTitle(), "Page Title");
    EXPECT_FALSE(FrameForm->isVisible());

    // The page has no file any more: Save asks for one.
    user().expect("save", "Save As", QVariant());
    Form1->Save1->trigger();
    EXPECT_EQ(user().pending(), 0);
}

TEST_F(FrameCommandTest, NoAndAbandonLeaveThePage)
{
    Form1->WebPage->setText("kept");
    PageFileName = "kept.htm";
    PageModified = false;
    frameCreator(mrNo);
    frameCreator(mrYes, [](TFrameForm &form) { form.ReturnandAbandon1->trigger(); });
    EXPECT_EQ(Form1->WebPage->Text(), "kept");
    EXPECT_EQ(PageFileName, "kept.htm");
    EXPECT_FALSE(PageModified);
}

} // namespace
