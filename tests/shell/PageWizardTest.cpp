// The page wizard on the main window: it steps the real element dialog
// beside the guide, and the element commands leave the dialog to it.
#include "tests/shell/MainWindowFixture.h"

#include "platform/PageModel.h"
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

// Creates the effects dialog, the guide and the web form on top of the main window. Tests start
// the wizard through the menu command, then press buttons on the guide and check the effects
// dialog, which is never stepped directly.
class PageWizard : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // These flags belong to the program and not to a form, so an earlier test could have left
        // them set. With PageModified false, startPageWizard() also expects no question about
        // closing the page.
        PageWizardOn = FormWizardOn = ViewerBusy = PageModified = false;
        CreateForm(EffectsForm, Form1);
        CreateForm(WiseGuyForm, Form1);
        CreateForm(WebFormForm, Form1);
    }
    void TearDown() override
    {
        // The flags are cleared after the base teardown, so nothing it does can leave them set for
        // the next test.
        MainWindowTest::TearDown();
        PageWizardOn = FormWizardOn = false;
    }

    TWiseGuyForm &guide() { return *WiseGuyForm; }
    TEffectsForm &effects() { return *EffectsForm; }

    void startPageWizard()
    {
        Form1->WiseGuy1->trigger();
        ASSERT_TRUE(guide().isVisible());
        // The answer has to be scripted before Start is pressed, because the question comes up
        // inside that click.
        if (PageModified)
            user().expectMessage("Close current page to create new page?", mrYes);
        // Start opens a modal form and does not return until it closes, so the second function
        // presses Button1 while the form is up.
        whileModal<TInitialValuesForm>("InitialValuesForm", [this] { guide().Start->Click(); },
                                       [](TInitialValuesForm *form) { form->Button1->Click(); });
    }
};

TEST_F(PageWizard, TheCommandIsAvailable) { EXPECT_TRUE(Form1->WiseGuy1->isEnabled()); }

TEST_F(PageWizard, StepsWalkTheElementDialogsPages)
{
    QSignalSpy views(effects().ViewEffect, &QAbstractButton::clicked);
    const struct {
        const char *step;
        int times;
        QString tab;
        // Each row goes on from where the one before stopped: Start shows index 0, four Next lead
        // to 4, one more to 5, and five Prev return to 0. Label2 is expected only at the two ends.
        bool prev, next, label2;
    } steps[] = {
        {"Start", 1, "Headers", false, true, true},
        {"Next", 4, "Document Text", true, true, false},
        {"Next", 1, "References", true, false, true},
        {"Prev", 5, "Headers", false, true, true},
    };
    for (const auto &s : steps) {
        const qsizetype before = views.size();
        for (int i = 0; i < s.times; ++i) {
            if (QString(s.step) == "Start")
                startPageWizard();
            else
                (QString(s.step) == "Next" ? guide().EffectsNext : guide().EffectsPrev)->Click();
        }
        const std::string name = s.step + (" to " + s.tab.toStdString());
        EXPECT_EQ(effects().TabSet1->Tabs().value(effects().TabSet1->TabIndex()), s.tab) << name;
        EXPECT_EQ(effects().Notebook1->currentIndex(), effects().TabSet1->TabIndex()) << name;
        EXPECT_EQ(guide().windowTitle(), "The Wize Guy - " + s.tab) << name;
        EXPECT_EQ(guide().EffectsPrev->isEnabled(), s.prev) << name;
        EXPECT_EQ(guide().EffectsNext->isEnabled(), s.next) << name;
        EXPECT_EQ(guide().Label2->isVisible(), s.label2) << name;
        EXPECT_TRUE(effects().isVisible()) << name;
        EXPECT_FALSE(effects().TabSet1->isEnabled()) << name;
        EXPECT_FALSE(effects().CloseButton->isVisible()) << name;
        // Every Next or Prev must click ViewEffect at least once, so four Next raise the count by
        // 4 or more.
        if (QString(s.step) != "Start")
            EXPECT_GE(views.size() - before, s.times) << name;
    }
    const QRect frame = outerGeometry(&guide());
    // The dialog sits 15 pixels right of the guide with the tops level: a guide at left 100 and
    // 300 wide puts it at 415.
    EXPECT_EQ(outerGeometry(&effects()).topLeft(), QPoint(frame.left() + frame.width() + 15, frame.top()));
}

TEST_F(PageWizard, ElementCommandsOnlyBringTheDrivenDialogToTheFront)
{
    startPageWizard();
    // One step on leaves index 1, so a command that started the wizard over would show.
    guide().EffectsNext->Click();
    // No second, modal run (the scripted user would be asked) and no tab change.
    Form1->Heading1Click();
    Form1->URLReference1Click();
    EXPECT_EQ(effects().TabSet1->TabIndex(), 1);
    EXPECT_TRUE(effects().isVisible());
    EXPECT_FALSE(effects().isModal());
    // Nor does the form command take over the guide.
    Form1->FormWiseGuy1->trigger();
    EXPECT_FALSE(FormWizardOn);
    EXPECT_TRUE(PageWizardOn);
    EXPECT_FALSE(WebFormForm->isVisible());
    guide().WiseGuyClose->Click();
}

TEST_F(PageWizard, TheDialogsCloseBoxDoesNotEndTheWizard)
{
    startPageWizard();
    effects().close();
    EXPECT_TRUE(effects().isVisible());
    EXPECT_TRUE(PageWizardOn);
    guide().EffectsNext->Click();
    EXPECT_EQ(effects().TabSet1->TabIndex(), 1);
    guide().WiseGuyClose->Click();
}

TEST_F(PageWizard, ClosingTheGuideClosesTheDialogAndGivesItsTabsBack)
{
    startPageWizard();
    guide().EffectsNext->Click();
    guide().close();
    EXPECT_FALSE(effects().isVisible());
    // The dialog is hidden by now, so isVisible() would be false for any child; isVisibleTo()
    // tells whether the button would show with its dialog.
    EXPECT_TRUE(effects().CloseButton->isVisibleTo(&effects()));
    EXPECT_TRUE(effects().TabSet1->isEnabled());
    EXPECT_FALSE(PageWizardOn);
    EXPECT_FALSE(FormWizardOn);
    EXPECT_FALSE(ViewerBusy);
    EXPECT_EQ(Form1->WebPage->logicalLines().count(CreditLine), 2);
    // The element commands run the dialog modally again.
    user().expect("modal", "EffectsForm", QVariant(mrCancel));
    Form1->Heading1Click();
}

} // namespace
