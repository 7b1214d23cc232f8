// The wizards on the main window: its commands show the guide, Start runs New
// with the template, and the guide steps the real web-form builder.
#include "tests/shell/MainWindowFixture.h"

#include "platform/PageModel.h"
#include "platform/StringGrid.h"
#include "platform/TabSet.h"
#include "platform/WindowPlacement.h"
#include "tools/InitialValues.h"
#include "tools/NewPage.h"
#include "tools/WebForm.h"
#include "tools/WiseGuy.h"

using namespace lunet;
using lunet::test::user;

namespace {

class Wizard : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        PageWizardOn = FormWizardOn = ViewerBusy = PageModified = false;
        CreateForm(WiseGuyForm, Form1);
        CreateForm(WebFormForm, Form1);
    }
    void TearDown() override
    {
        // The end of the program destroys the windows without closing them.
        MainWindowTest::TearDown();
        PageWizardOn = FormWizardOn = false;
    }

    TWiseGuyForm &guide() { return *WiseGuyForm; }
    TWebFormForm &builder() { return *WebFormForm; }
    QStringList page() const { return Form1->WebPage->logicalLines(); }

    // The form command, Start, and OK on the template.
    void startFormWizard()
    {
        Form1->FormWiseGuy1->trigger();
        ASSERT_TRUE(guide().isVisible());
        if (PageModified)
            user().expectMessage("Close current page to create new page?", mrYes);
        whileModal<TInitialValuesForm>("InitialValuesForm", [this] { guide().Start->Click(); },
                                       [](TInitialValuesForm *form) { form->Button1->Click(); });
    }
};

TEST_F(Wizard, TheFormCommandIsAvailable)
{
    EXPECT_TRUE(Form1->FormWiseGuy1->isEnabled());
}

TEST_F(Wizard, FormWizardStepsTheBuildersPages)
{
    const struct {
        const char *step;
        int times;
        QString tab;
        bool prev, next;
    } steps[] = {
        {"Start", 1, "Gen. Form Info.", false, true},
        {"Next", 1, "Check Box", false, true},
        {"Next", 1, "Radio Group", true, true},
        {"Prev", 1, "Check Box", false, true},
        {"Next", 4, "Comment Boxes", true, false},
    };
    for (const auto &s : steps) {
        for (int i = 0; i < s.times; ++i) {
            if (QString(s.step) == "Start")
                startFormWizard();
            else
                (QString(s.step) == "Next" ? guide().EffectsNext : guide().EffectsPrev)->Click();
        }
        const std::string name = s.step + (" to " + s.tab.toStdString());
        EXPECT_EQ(builder().FormTabs->Tabs().value(builder().FormTabs->TabIndex()), s.tab) << name;
        EXPECT_EQ(builder().FormNotebook->currentIndex(), builder().FormTabs->TabIndex()) << name;
        EXPECT_EQ(guide().windowTitle(), "The Wize Guy - " + s.tab) << name;
        EXPECT_EQ(guide().EffectsPrev->isEnabled(), s.prev) << name;
        EXPECT_EQ(guide().EffectsNext->isEnabled(), s.next) << name;
        EXPECT_TRUE(builder().isVisible()) << name;
        EXPECT_FALSE(builder().FormTabs->isEnabled()) << name;
        EXPECT_FALSE(builder().CloseButton->isVisible()) << name;
        EXPECT_TRUE(FormWizardOn) << name;
    }
    EXPECT_FALSE(guide().Label2->isVisible());
    const QRect frame = outerGeometry(&guide());
    EXPECT_EQ(outerGeometry(&builder()).topLeft(), QPoint(frame.left() + frame.width() + 15, frame.top()));
}

TEST_F(Wizard, AFormBuiltWithTheGuideEndsWithItsCreditLineInsideTheForm)
{
    startFormWizard();
    builder().AddToForm->Click();
    guide().EffectsNext->Click();
    builder().CBGrid->setCells(1, 1, "agree");
    builder().CBGrid->setCells(2, 1, "I agree");
    builder().AddToForm->Click();
    guide().EffectsNext->Click();
    guide().EffectsNext->Click();
    builder().EditGrid->setCells(0, 1, "name");
    builder().EditGrid->setCells(1, 1, "Name:");
    builder().EditGrid->setCells(2, 1, "20");
    builder().AddToForm->Click();
    guide().WiseGuyClose->Click();

    const QStringList lines = page();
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

TEST_F(Wizard, ClosingTheGuideEndsTheFormWizard)
{
    startFormWizard();
    guide().EffectsNext->Click();
    guide().close();
    EXPECT_FALSE(builder().isVisible());
    EXPECT_TRUE(builder().CloseButton->isVisibleTo(&builder()));
    EXPECT_FALSE(FormWizardOn);
    EXPECT_FALSE(PageWizardOn);
    // Only the form wizard shows the builder; its tabs stay off.
    EXPECT_FALSE(builder().FormTabs->isEnabled());

    Form1->FormWiseGuy1->trigger();
    EXPECT_EQ(guide().windowTitle(), "The Wize Guy - Check Box");
    EXPECT_TRUE(guide().Start->isVisible());
    guide().WiseGuyClose->Click();
}

TEST_F(Wizard, TheBuildersCloseBoxDoesNotEndTheWizard)
{
    startFormWizard();
    builder().close();
    EXPECT_TRUE(builder().isVisible());
    EXPECT_TRUE(FormWizardOn);
    // The command only brings the guide to the front.
    Form1->FormWiseGuy1->trigger();
    EXPECT_FALSE(guide().Start->isVisible());
    EXPECT_EQ(guide().windowTitle(), "The Wize Guy - Gen. Form Info.");
    guide().WiseGuyClose->Click();
    EXPECT_FALSE(builder().isVisible());
}

TEST_F(Wizard, NoToNewsQuestionKeepsTheOldPageAndTheBuilderStillShows)
{
    Form1->WebPage->setText("old page");
    ASSERT_TRUE(PageModified);
    Form1->FormWiseGuy1->trigger();
    user().expectMessage("Close current page to create new page?", mrNo);
    guide().Start->Click();
    EXPECT_EQ(page(), QStringList{"old page"});
    EXPECT_TRUE(builder().isVisible());
    guide().WiseGuyClose->Click();
}

TEST_F(Wizard, LeavingTheProgramWithTheGuideOpenInsertsNothing)
{
    startFormWizard();
    const QStringList before = page();
    user().expectMessage("Save page before leaving Lunet?", mrNo);
    Form1->Close();
    EXPECT_EQ(page(), before);
    EXPECT_EQ(user().pending(), 0);
}

} // namespace
