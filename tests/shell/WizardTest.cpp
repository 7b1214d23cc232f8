// The wizards on the main window: its commands show the guide, Start runs New
// with the template, and the guide steps the real element dialog or the real
// web-form builder beside itself.
#include "tests/shell/MainWindowFixture.h"

#include "platform/PageModel.h"
#include "platform/Screen.h"
#include "platform/StringGrid.h"
#include "platform/TabSet.h"
#include "platform/WindowPlacement.h"
#include "tools/EffectsForm.h"
#include "tools/InitialValues.h"
#include "tools/NewPage.h"
#include "tools/WebForm.h"
#include "tools/WiseGuy.h"

#include <QSignalSpy>

using namespace lunet;
using lunet::test::user;

namespace {

// What a test reads of a driven window.
struct Driven {
    // Plain pointers into the global windows: a Driven owns nothing and can be made only after
    // SetUp has created them.
    TForm *window;
    TTabSet *tabs;
    QStackedWidget *notebook;
    QWidget *closeButton;
};

class Wizard : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        PageWizardOn = FormWizardOn = ViewerBusy = PageModified = false;
        // The base SetUp has to come first, because Form1 is passed to each of these windows.
        CreateForm(EffectsForm, Form1);
        CreateForm(WiseGuyForm, Form1);
        CreateForm(WebFormForm, Form1);
    }
    void TearDown() override
    {
        // The end of the program destroys the windows without closing them.
        MainWindowTest::TearDown();
        // A test may end with the guide still open. No close then clears these globals, so they
        // are cleared here for the next test.
        PageWizardOn = FormWizardOn = false;
    }

    TWiseGuyForm &guide() { return *WiseGuyForm; }
    TEffectsForm &effects() { return *EffectsForm; }
    TWebFormForm &builder() { return *WebFormForm; }
    Driven element() { return {EffectsForm, EffectsForm->TabSet1, EffectsForm->Notebook1, EffectsForm->CloseButton}; }
    Driven formBuilder()
    {
        return {WebFormForm, WebFormForm->FormTabs, WebFormForm->FormNotebook, WebFormForm->CloseButton};
    }
    QStringList page() const { return Form1->WebPage->logicalLines(); }

    // The menu command, Start, and OK on the template.
    void start(QAction *command)
    {
        command->trigger();
        ASSERT_TRUE(guide().isVisible());
        // New asks only about a modified page. A second start in the same test can meet a page
        // changed by the first, while an answer scripted for an unmodified page would stay
        // pending.
        if (PageModified)
            user().expectMessage("Close current page to create new page?", mrYes);
        // Start does not return until the initial values dialog has closed, so Button1 has to be
        // pressed from the callback that runs while the dialog is open.
        whileModal<TInitialValuesForm>("InitialValuesForm", [this] { guide().Start->Click(); },
                                       [](TInitialValuesForm *form) { form->Button1->Click(); });
    }

    struct Step {
        // "Start" or "Next"; anything else is taken as a click on the guide's previous button. The
        // members after times are the state expected once the last click is done.
        const char *step;
        int times;
        QString tab;
        bool prev, next, label2;
    };
    // Runs the steps, checking the state after each.
    void walk(QAction *command, const Driven &driven, const std::vector<Step> &steps)
    {
        for (const auto &s : steps) {
            // The repeated clicks run without checks between them: {"Next", 4, ...} looks only at
            // the page reached by the fourth.
            for (int i = 0; i < s.times; ++i) {
                if (QString(s.step) == "Start")
                    start(command);
                else
                    (QString(s.step) == "Next" ? guide().EffectsNext : guide().EffectsPrev)->Click();
            }
            const std::string name = s.step + (" to " + s.tab.toStdString());
            EXPECT_EQ(driven.tabs->Tabs().value(driven.tabs->TabIndex()), s.tab) << name;
            EXPECT_EQ(driven.notebook->currentIndex(), driven.tabs->TabIndex()) << name;
            EXPECT_EQ(guide().windowTitle(), "The Wize Guy - " + s.tab) << name;
            EXPECT_EQ(guide().EffectsPrev->isEnabled(), s.prev) << name;
            EXPECT_EQ(guide().EffectsNext->isEnabled(), s.next) << name;
            EXPECT_EQ(guide().Label2->isVisible(), s.label2) << name;
            EXPECT_TRUE(driven.window->isVisible()) << name;
            // While driven, the window keeps its tabs disabled and its close button hidden, so
            // pages change through the guide and not through the tabs.
            EXPECT_FALSE(driven.tabs->isEnabled()) << name;
            EXPECT_FALSE(driven.closeButton->isVisible()) << name;
        }
        expectBesideTheGuide(driven, "walk");
    }

    // The driven window stands 15 pixels right of the guide, tops level, when
    // it fits there in the screen's work area; else it is moved left (and
    // up) just enough to lie wholly inside it.
    void expectBesideTheGuide(const Driven &driven, const std::string &name)
    {
        const QRect beside = outerGeometry(&guide());
        const QRect frame = outerGeometry(driven.window);
        // The work area is that of the screen under the guide's centre, not the one the driven
        // window happens to be on.
        const QRect area = screenArea(beside.center());
        EXPECT_TRUE(area.contains(frame)) << name;
        // QRect::right() is left + width - 1, hence the + 1. With the guide at 100 and 300 wide,
        // the window goes to 415; if it is 700 wide in an area from 0 to 1023, the limit is 324
        // and that wins.
        EXPECT_EQ(frame.left(), std::min(beside.left() + beside.width() + 15, area.right() + 1 - frame.width())) << name;
        EXPECT_EQ(frame.top(), std::min(beside.top(), area.bottom() + 1 - frame.height())) << name;
    }
};

class WizardOnScreen : public Wizard, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override
    {
        // Set before the windows are created, so that they are set up for this screen size from
        // the start.
        setScreenSize(GetParam());
        Wizard::SetUp();
    }
};

TEST_P(WizardOnScreen, TheDrivenWindowStandsWhollyOnTheScreenBesideTheGuide)
{
    const struct {
        const char *name;
        QAction *command;
        Driven driven;
    } cases[] = {
        {"page", Form1->WiseGuy1, element()},
        {"form", Form1->FormWiseGuy1, formBuilder()},
    };
    for (const auto &c : cases) {
        start(c.command);
        expectBesideTheGuide(c.driven, c.name);
        // Ends the wizard before the next case, since the form command does not take over a guide
        // that is running the page wizard.
        guide().WiseGuyClose->Click();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WizardOnScreen, ::testing::Values(QSize(1024, 768), QSize(1920, 1080)),
                         [](const auto &info) {
                             // Names the runs 1024x768 and 1920x1080 in place of the default
                             // index. Test names may hold only letters, digits and underscores,
                             // which "x" respects.
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST_F(Wizard, BothCommandsAreAvailable)
{
    EXPECT_TRUE(Form1->WiseGuy1->isEnabled());
    EXPECT_TRUE(Form1->FormWiseGuy1->isEnabled());
}

TEST_F(Wizard, PageWizardStepsTheElementDialogsPages)
{
    QSignalSpy views(effects().ViewEffect, &QAbstractButton::clicked);
    // Start shows page 0, four Next reach page 4 and one more reaches page 5, the last, where Next
    // goes off. Five Prev lead back to page 0, where Prev is off.
    walk(Form1->WiseGuy1, element(),
         {
             {"Start", 1, "Headers", false, true, true},
             {"Next", 4, "Document Text", true, true, false},
             {"Next", 1, "References", true, false, true},
             {"Prev", 5, "Headers", false, true, true},
         });
    // The preview was rebuilt at each of the ten steps.
    EXPECT_GE(views.size(), 10);
    EXPECT_TRUE(PageWizardOn);
    EXPECT_FALSE(FormWizardOn);
}

TEST_F(Wizard, FormWizardStepsTheBuildersPages)
{
    // Prev stays off on page 1 as well, so the guide never returns to the general page: it comes
    // on at page 2, and one Prev from there turns it off again. Four Next from page 1 end on page
    // 5, the last.
    walk(Form1->FormWiseGuy1, formBuilder(),
         {
             {"Start", 1, "Gen. Form Info.", false, true, true},
             {"Next", 1, "Check Box", false, true, true},
             {"Next", 1, "Radio Group", true, true, true},
             {"Prev", 1, "Check Box", false, true, true},
             {"Next", 4, "Comment Boxes", true, false, false},
         });
    EXPECT_TRUE(FormWizardOn);
    EXPECT_FALSE(PageWizardOn);
}

TEST_F(Wizard, AFormBuiltWithTheGuideEndsWithItsCreditLineInsideTheForm)
{
    start(Form1->FormWiseGuy1);
    builder().AddToForm->Click();
    guide().EffectsNext->Click();
    // The first index is the column. Columns 1 and 2 of row 1 come out as NAME and VALUE, and the
    // value is repeated as the label behind the tag.
    builder().CBGrid->setCells(1, 1, "agree");
    builder().CBGrid->setCells(2, 1, "I agree");
    builder().AddToForm->Click();
    // Two steps lead from the check boxes past the radio groups to the edit boxes. Nothing is
    // added on the page between, so the expected text has no radio button.
    guide().EffectsNext->Click();
    guide().EffectsNext->Click();
    builder().EditGrid->setCells(0, 1, "name");
    builder().EditGrid->setCells(1, 1, "Name:");
    builder().EditGrid->setCells(2, 1, "20");
    builder().AddToForm->Click();
    // The page is read only after this close, so whatever the close inserts is part of the
    // comparison.
    guide().WiseGuyClose->Click();

    const QStringList lines = page();
    // Has to stop the test on a wrong size, because lines[1] to lines[3] are indexed below.
    ASSERT_EQ(lines.size(), 20);
    const QStringList expected = {
        "<HTML>", lines[1], lines[2], lines[3], "",
        R"(<FORM METHOD="POST" ACTION="mailto:" >)", "",
        R"(<INPUT TYPE="checkbox" NAME="agree" VALUE="I agree" >I agree<br>)", "",
        R"(Name:     <INPUT TYPE="text" NAME="name" SIZE=20><br><br>)", CreditLine, "",
        R"(<INPUT TYPE="submit" VALUE="Submit Form">)", R"(<INPUT TYPE="reset" VALUE="Reset Form">)", "</FORM>", "",
        CreditLine, "</BODY>", "</HTML>", ""};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(lines[1].startsWith("<TITLE>"));
    EXPECT_TRUE(PageModified);
    EXPECT_FALSE(ViewerBusy);
}

TEST_F(Wizard, ClosingTheGuideEndsEitherWizard)
{
    const struct {
        const char *name;
        QAction *command;
        Driven driven;
        bool tabsBack; // only the form wizard shows the builder: its tabs stay off
    } cases[] = {
        {"page", Form1->WiseGuy1, element(), true},
        {"form", Form1->FormWiseGuy1, formBuilder(), false},
    };
    for (const auto &c : cases) {
        start(c.command);
        guide().EffectsNext->Click();
        // Taken before the close, to show further down that reopening the guide brings back the
        // greeting but leaves the caption alone.
        const QString caption = guide().windowTitle();
        guide().close();
        EXPECT_FALSE(c.driven.window->isVisible()) << c.name;
        // The window is hidden here, so isVisible() would be false for the button in any case;
        // isVisibleTo() shows that the button itself was put back.
        EXPECT_TRUE(c.driven.closeButton->isVisibleTo(c.driven.window)) << c.name;
        EXPECT_EQ(c.driven.tabs->isEnabled(), c.tabsBack) << c.name;
        EXPECT_FALSE(FormWizardOn) << c.name;
        EXPECT_FALSE(PageWizardOn) << c.name;
        EXPECT_FALSE(ViewerBusy) << c.name;

        // Shown again: the greeting, under the last page's caption.
        c.command->trigger();
        EXPECT_EQ(guide().windowTitle(), caption) << c.name;
        EXPECT_TRUE(guide().Start->isVisible()) << c.name;
        guide().WiseGuyClose->Click();
    }
    // Once the wizard is over, an element command runs the dialog modally again.
    user().expect("modal", "EffectsForm", QVariant(mrCancel));
    // Were the page wizard still on, this command would only raise its windows and the scripted
    // answer would go unused.
    Form1->Heading1Click();
}

TEST_F(Wizard, ThePageWizardsPageHoldsTwoCreditLines)
{
    start(Form1->WiseGuy1);
    guide().WiseGuyClose->Click();
    // count() compares whole lines, so a credit line joined to other text would not be counted.
    EXPECT_EQ(page().count(CreditLine), 2);
}

TEST_F(Wizard, WhileDrivenTheWindowsCloseBoxDoesNotEndTheWizard)
{
    for (const Driven &driven : {element(), formBuilder()}) {
        start(driven.window == EffectsForm ? Form1->WiseGuy1 : Form1->FormWiseGuy1);
        // The close is refused: the window stays visible and the wizard stays on, and the guide
        // can still step it to page 1.
        driven.window->close();
        EXPECT_TRUE(driven.window->isVisible());
        EXPECT_TRUE(PageWizardOn || FormWizardOn);
        guide().EffectsNext->Click();
        EXPECT_EQ(driven.tabs->TabIndex(), 1);
        guide().WiseGuyClose->Click();
        EXPECT_FALSE(driven.window->isVisible());
    }
}

TEST_F(Wizard, DuringThePageWizardOtherCommandsOnlyBringItsWindowsToTheFront)
{
    start(Form1->WiseGuy1);
    guide().EffectsNext->Click();
    // No second, modal run of the dialog (the scripted user would be asked)
    // and no change of its page.
    Form1->Heading1Click();
    Form1->URLReference1Click();
    // Next had moved the dialog to page 1, so another index would mean that one of the commands
    // had changed the page.
    EXPECT_EQ(effects().TabSet1->TabIndex(), 1);
    EXPECT_TRUE(effects().isVisible());
    EXPECT_FALSE(effects().isModal());
    // Nor does the form command take the guide over.
    Form1->FormWiseGuy1->trigger();
    EXPECT_FALSE(FormWizardOn);
    EXPECT_TRUE(PageWizardOn);
    EXPECT_FALSE(builder().isVisible());
    // A visible Start button would mean that the guide had gone back to its greeting.
    EXPECT_FALSE(guide().Start->isVisible());
    guide().WiseGuyClose->Click();
}

TEST_F(Wizard, NoToNewsQuestionKeepsTheOldPageAndTheDrivenWindowStillShows)
{
    Form1->WebPage->setText("old page");
    // Without a modified page New would ask nothing, and the No below would never be used.
    ASSERT_TRUE(PageModified);
    // start() is not used here because it answers Yes and then waits for the initial values
    // dialog, which does not come after a No.
    Form1->FormWiseGuy1->trigger();
    user().expectMessage("Close current page to create new page?", mrNo);
    guide().Start->Click();
    EXPECT_EQ(page(), QStringList{"old page"});
    EXPECT_TRUE(builder().isVisible());
    guide().WiseGuyClose->Click();
}

TEST_F(Wizard, LeavingTheProgramWithTheGuideOpenInsertsNothing)
{
    start(Form1->FormWiseGuy1);
    // Taken after Start has built the new page, so only what leaving the program inserts could
    // make a difference.
    const QStringList before = page();
    user().expectMessage("Save page before leaving Lunet?", mrNo);
    Form1->Close();
    // Closing the guide itself adds text to the page; closing the main window with the guide open
    // must not.
    EXPECT_EQ(page(), before);
    // Nothing pending means that the question about saving was really asked.
    EXPECT_EQ(user().pending(), 0);
}

} // namespace
