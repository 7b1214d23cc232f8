// The guide on a bare editor host, driving stand-ins for the element dialog
// and the web-form builder; New runs the real template dialog modally.
#include "platform/BitBtn.h"
#include "platform/EditorHost.h"
#include "platform/Exceptions.h"
#include "platform/Label.h"
#include "platform/Memo.h"
#include "platform/WindowPlacement.h"
#include "tests/support/ScriptedUser.h"
#include "tools/InitialValues.h"
#include "tools/NewPage.h"
#include "tools/WiseGuy.h"

#include <QAction>
#include <QFontInfo>
#include <QTest>
#include <gtest/gtest.h>

using namespace lunet;
using lunet::test::user;

namespace {

// A host with just a memo and a New command. New follows the path the guide relies on: it asks
// about a modified page, clears it and runs the template dialog modally, so the triggering call
// returns only once that dialog is closed. On No it returns early with the page untouched.
class GuideHost : public TEditorHost {
public:
    GuideHost()
    {
        WebPage = &memo;
        New1 = &newItem;
        // Through this a text set by a test counts as an edit and marks the page modified.
        memo.OnChange = [this] { WebPageChange(); };
        QObject::connect(&newItem, &QAction::triggered, [this] {
            // An unmodified page is cleared without a question, so tests expect the message only
            // when PageModified is set.
            if (PageModified && MessageDlg("Close current page to create new page?", MsgDlgType::Confirmation,
                                           mbYesNo) == mrNo)
                return;
            memo.Clear();
            // Comes after Clear, so that a change reported by the clearing itself does not leave
            // the new page marked as modified.
            PageModified = false;
            TInitialValuesForm form(this);
            form.create();
            form.ShowModal();
        });
    }

    void UpdateWebView() override {}
    void Cut1Click() override {}
    QWidget *HostWindow() override { return nullptr; }
    int EditorPaneBottom() override { return 0; }

    TMemo memo;
    QAction newItem;
    void InsertLines(int row, const QStringList &lines) override
    {
        if (failInsertion)
            throw EOutOfResources("Text greater than 32K");
        TEditorHost::InsertLines(row, lines);
    }

    bool failInsertion = false;
};

// A window with a tab set and a hidden close button, as the guide sees the
// element dialog and the builder. Its own close handler, like the element
// dialog's, enables its tabs and clears the page wizard's flag.
class StandIn : public TForm, public TWizardDriven {
public:
    explicit StandIn(QStringList tabs) : TForm(nullptr, Qt::Dialog), tabs_(std::move(tabs))
    {
        resize(200, 150);
    }

    TForm *Window() override { return this; }
    QStringList Tabs() override { return tabs_; }
    int TabIndex() override { return index; }
    void setTabIndex(int i) override { index = i; }
    void FirstPage() override { index = 0; }
    void setTabsEnabled(bool on) override { tabsEnabled = on; }
    void setCloseButtonVisible(bool on) override { closeVisible = on; }
    void ViewEffect() override { ++views; }

    // Starts away from page 0, so a wizard that failed to go to the first page would be noticed.
    int index = 3;
    bool tabsEnabled = true;
    bool closeVisible = true;
    bool clearsPageWizard = false;
    // Counts the preview calls; tests compare it before and after a step.
    int views = 0;

protected:
    void FormClose() override
    {
        if (clearsPageWizard) {
            PageWizardOn = false;
            tabsEnabled = true;
        }
    }

private:
    QStringList tabs_;
};

const QStringList kElementTabs{"Headers", "Tables", "List Types", "Images", "Document Text", "References"};
const QStringList kFormTabs{"Gen. Form Info.", "Check Box", "Radio Group", "Data Entry", "List Box",
                            "Comment Boxes"};

class WiseGuy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These flags are globals that outlive a test, so each test starts by clearing them,
        // before the guide exists.
        PageWizardOn = FormWizardOn = ViewerBusy = PageModified = false;
        effects.clearsPageWizard = true;
        CreateForm(WiseGuyForm, &host);
        WiseGuyForm->PageDriven = &effects;
        WiseGuyForm->FormDriven = &builder;
    }
    void TearDown() override
    {
        // The program's end destroys the guide without closing it.
        delete WiseGuyForm;
        // Deleting the guide does not run its closing steps, so a wizard still active at the end
        // would leave its flag set.
        PageWizardOn = FormWizardOn = false;
    }

    TWiseGuyForm &guide() { return *WiseGuyForm; }

    // The menu command, then Start with OK on the template.
    void start(bool &flag, int templateAnswer = mrOk)
    {
        // Sets the given flag when the guide is hidden. When it is already on view, the call just
        // raises it, which lets a test show the greeting first and then call start().
        guide().ShowFor(flag);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&guide()));
        // New asks before clearing a modified page, and its question comes before the template, so
        // it is scripted first. This is the usual case for a second wizard in one test, because
        // closing the first one wrote the credit line.
        if (PageModified)
            user().expectMessage("Close current page to create new page?", mrYes);
        // Runs while the template is open. The help text and its position have to be captured
        // here, as the guide replaces them as soon as the dialog is closed.
        user().expect("modal", "InitialValuesForm", [this, templateAnswer](const Prompt &p) {
            // The template's help is on view while its dialog is open.
            duringTemplate = guide().Label1->text();
            duringTemplateLeft = guide().Label1->x();
            expectStacked("template");
            if (templateAnswer == mrOk)
                static_cast<TInitialValuesForm *>(p.window)->Button1->Click();
            return QVariant(templateAnswer);
        });
        guide().Start->Click();
        // Nothing pending means that the question, if one was due, and the template dialog both
        // came up.
        EXPECT_EQ(user().pending(), 0);
    }

    // Label2 and Label3 sit 2 pixels below the label above, each as high as
    // its text wraps at its width.
    void expectStacked(const std::string &where)
    {
        // A fixed height would cut off a longer text or leave a gap, so the height must match the
        // wrapping at the label's present width.
        for (TLabel *label : {guide().Label1, guide().Label2, guide().Label3})
            EXPECT_EQ(label->height(), label->heightForWidth(label->width())) << where;
        EXPECT_EQ(guide().Label2->y(), guide().Label1->y() + guide().Label1->height() + 2) << where;
        EXPECT_EQ(guide().Label3->y(), guide().Label2->y() + guide().Label2->height() + 2) << where;
    }

    GuideHost host;
    StandIn effects{kElementTabs};
    StandIn builder{kFormTabs};
    QString duringTemplate;
    // Stays -1 if the template never opened, which no expected position matches.
    int duringTemplateLeft = -1;
};

TEST_F(WiseGuy, TheLabelsAreArialThirteenPixels)
{
    // QFontInfo tells the font really in use, here the metric-compatible substitute for Arial,
    // while font() gives the one asked for.
    EXPECT_EQ(QFontInfo(guide().Label1->font()).family(), "Liberation Sans");
    EXPECT_EQ(guide().Label1->font().pixelSize(), 13);
}

// The rows run in order on one guide, each starting from the page the row before left. The form
// wizard's Prev stops at "Check Box", page 1, while the page wizard goes back to page 0. From page
// 1, four steps of Next reach page 5, and a fifth click changes nothing because the button is
// disabled.
TEST_F(WiseGuy, StepsWalkTheDrivenWindowsPages)
{
    enum Step { Start, Next, Prev };
    const struct {
        bool form;
        Step step;
        int times;
        QString tab;
        bool prev, next;
        bool label2;
    } steps[] = {
        {true, Start, 1, "Gen. Form Info.", false, true, true},
        {true, Next, 1, "Check Box", false, true, true},
        {true, Next, 1, "Radio Group", true, true, true},
        {true, Prev, 1, "Check Box", false, true, true},
        {true, Next, 4, "Comment Boxes", true, false, false},
        {true, Next, 1, "Comment Boxes", true, false, false},
        {false, Start, 1, "Headers", false, true, true},
        {false, Next, 4, "Document Text", true, true, false},
        {false, Next, 1, "References", true, false, true},
        {false, Prev, 5, "Headers", false, true, true},
    };
    for (const auto &s : steps) {
        StandIn &window = s.form ? builder : effects;
        const std::string name = (s.form ? "form: " : "page: ") + s.tab.toStdString();
        const int viewsBefore = effects.views;
        for (int i = 0; i < s.times; ++i) {
            if (s.step == Start) {
                // A visible guide would merely be raised by ShowFor, so the form wizard has to be
                // closed before the page wizard can start.
                if (guide().isVisible())
                    guide().WiseGuyClose->Click();
                start(s.form ? FormWizardOn : PageWizardOn);
            } else {
                (s.step == Next ? guide().EffectsNext : guide().EffectsPrev)->Click();
            }
        }
        EXPECT_EQ(window.Tabs()[window.index], s.tab) << name;
        EXPECT_EQ(guide().windowTitle(), "The Wize Guy - " + s.tab) << name;
        EXPECT_EQ(guide().EffectsPrev->isEnabled(), s.prev) << name;
        EXPECT_EQ(guide().EffectsNext->isEnabled(), s.next) << name;
        EXPECT_EQ(guide().Label2->isVisible(), s.label2) << name;
        EXPECT_TRUE(guide().Label3->isVisible()) << name;
        EXPECT_TRUE(window.isVisible()) << name;
        // With tabs and close button taken away, the page can be changed and the window closed
        // through the guide alone.
        EXPECT_FALSE(window.tabsEnabled) << name;
        EXPECT_FALSE(window.closeVisible) << name;
        // The element dialog's preview follows every page-wizard step and
        // every form-wizard Prev.
        const bool views = s.step == Prev || (!s.form && s.step == Next);
        EXPECT_EQ(effects.views - viewsBefore, views ? s.times : 0) << name;
        expectStacked(name);
    }
}

TEST_F(WiseGuy, StartShowsTheTemplatesHelpThenTheDrivenWindowBesideTheGuide)
{
    guide().ShowFor(PageWizardOn);
    // The text starts at 103 while the picture is on view, and moves to 10 once the template's
    // help hides the picture.
    EXPECT_EQ(guide().Label1->x(), 103);
    EXPECT_TRUE(guide().WiseGuyBMP->isVisible());
    EXPECT_TRUE(guide().Start->isVisible());
    EXPECT_FALSE(guide().EffectsNext->isVisible());
    expectStacked("greeting");
    start(PageWizardOn);
    EXPECT_TRUE(duringTemplate.startsWith("Type in the title of you web page first."));
    EXPECT_EQ(duringTemplateLeft, 10);
    EXPECT_FALSE(guide().WiseGuyBMP->isVisible());
    EXPECT_FALSE(guide().Start->isVisible());
    EXPECT_TRUE(guide().WiseGuyClose->isVisible());
    // value() gives an empty string when the page is shorter, so a missing template fails the
    // check instead of reading past the list.
    EXPECT_EQ(host.memo.logicalLines().value(5), CreditLine);

    EXPECT_EQ(guide().pos(), QPoint(10, 50));
    const QRect frame = outerGeometry(&guide());
    // Left plus width is used because QRect::right() is one less than that. The driven window
    // stands 15 pixels beyond the guide's frame, level with its top.
    EXPECT_EQ(outerGeometry(&effects).topLeft(), QPoint(frame.left() + frame.width() + 15, frame.top()));
}

TEST_F(WiseGuy, NoToNewsQuestionKeepsThePageAndStillDrives)
{
    host.memo.setText("old page");
    ASSERT_TRUE(PageModified);
    guide().ShowFor(FormWizardOn);
    // No template prompt is scripted, because New returns at the refusal; the guide goes on to the
    // driven window all the same.
    user().expectMessage("Close current page to create new page?", mrNo);
    guide().Start->Click();
    EXPECT_EQ(host.memo.Text(), "old page");
    EXPECT_TRUE(builder.isVisible());
    EXPECT_EQ(guide().windowTitle(), "The Wize Guy - Gen. Form Info.");
}

TEST_F(WiseGuy, ACloseOnTheGreetingPutsTheCreditLineAboveTheCaretsLine)
{
    host.memo.setText("one\r\ntwo");
    // "one" and its line end take 5 characters, so 6 is behind the "t". The credit line still goes
    // above the whole line and does not split it.
    host.memo.setSelStart(6); // in "two"
    // Setting the text has marked the page modified. Cleared here, the flag can be set again only
    // by the credit line.
    PageModified = false;
    guide().ShowFor(PageWizardOn);
    guide().WiseGuyClose->Click();
    EXPECT_FALSE(guide().isVisible());
    EXPECT_EQ(host.memo.Text(), "one\r\n" + CreditLine + "\r\ntwo");
    EXPECT_TRUE(PageModified);
    EXPECT_FALSE(ViewerBusy);
    EXPECT_FALSE(PageWizardOn);
}

TEST_F(WiseGuy, AFailedInsertionStillReleasesThePreview)
{
    guide().ShowFor(PageWizardOn);
    // Set after the greeting is up, so that the failure hits the credit line written on closing.
    // The guide must still close and lower ViewerBusy.
    host.failInsertion = true;
    user().expectMessage("Text greater than 32K", mrOk);
    guide().close();
    EXPECT_FALSE(ViewerBusy);
    EXPECT_FALSE(guide().isVisible());
}

TEST_F(WiseGuy, ClosingEndsTheWizardAndTheNextShowGreetsAgain)
{
    for (const bool form : {false, true}) {
        StandIn &window = form ? builder : effects;
        start(form ? FormWizardOn : PageWizardOn);
        guide().EffectsNext->Click();
        // The caption of the last page is kept, as the greeting of the next show leaves the window
        // title alone.
        const QString caption = guide().windowTitle();
        const int rows = host.memo.logicalLines().size();
        // Alt+F4 on the guide closes it like its button.
        guide().close();
        EXPECT_FALSE(guide().isVisible());
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(window.closeVisible);
        EXPECT_FALSE(PageWizardOn);
        EXPECT_FALSE(FormWizardOn);
        // The element dialog's close handler enables its tabs; the builder's stay off.
        EXPECT_EQ(window.tabsEnabled, !form);
        // The one added line is the credit line, which goes in at every close.
        EXPECT_EQ(host.memo.logicalLines().size(), rows + 1);
        EXPECT_FALSE(ViewerBusy);

        guide().ShowFor(form ? FormWizardOn : PageWizardOn);
        EXPECT_EQ(guide().windowTitle(), caption);
        EXPECT_TRUE(guide().Label1->text().startsWith("Greetings, I am your Wize Guy"));
        EXPECT_TRUE(guide().Label2->text().startsWith("Once you select OK, two buttons"));
        EXPECT_EQ(guide().Label3->text(), "When you are finished select the close button.");
        EXPECT_TRUE(guide().Start->isVisible());
        EXPECT_FALSE(guide().EffectsPrev->isVisible());
        // Closes the greeting again, or the next round's start() would find the guide on view and
        // only raise it.
        guide().WiseGuyClose->Click();
    }
}

TEST_F(WiseGuy, WhileTheGuideIsOnViewTheCommandsOnlyRaiseIt)
{
    start(PageWizardOn);
    guide().ShowFor(FormWizardOn);
    // The flag is passed by reference but left untouched, so two wizards cannot be on at once.
    EXPECT_FALSE(FormWizardOn);
    EXPECT_TRUE(PageWizardOn);
    guide().WiseGuyClose->Click();
    EXPECT_FALSE(PageWizardOn);
    EXPECT_FALSE(FormWizardOn);
}

TEST_F(WiseGuy, TheDrivenWindowRefusesEveryCloseButTheGuides)
{
    for (const bool form : {false, true}) {
        StandIn &window = form ? builder : effects;
        start(form ? FormWizardOn : PageWizardOn);
        window.close();
        EXPECT_TRUE(window.isVisible());
        // In the element dialog's round this also shows that the refused close did not take effect
        // in FormClose, which would have cleared PageWizardOn.
        EXPECT_EQ(form ? FormWizardOn : PageWizardOn, true);
        guide().WiseGuyClose->Click();
        EXPECT_FALSE(window.isVisible());
        // Once the wizard is over, the window closes as ever.
        window.show();
        window.close();
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(WiseGuy, NextShowsItsPictureRightOfItsText)
{
    // Qt draws a button's icon at the leading side, so a right-to-left layout puts it behind the
    // text.
    EXPECT_EQ(guide().EffectsNext->layoutDirection(), Qt::RightToLeft);
    EXPECT_FALSE(guide().EffectsNext->icon().isNull());
    EXPECT_EQ(guide().EffectsPrev->layoutDirection(), Qt::LeftToRight);
}

} // namespace
