// The program's windows on a screen wider than the one they were designed
// for: the scaled ones grow by 1024/800, the others keep their size; on the
// design screen every window is as designed.
#include "tests/shell/MainWindowFixture.h"

#include "platform/PageModel.h"
#include "platform/Screen.h"
#include "shell/AboutBox.h"
#include "shell/OpenPageDialog.h"
#include "shell/PrintForm.h"
#include "shell/Splash.h"
#include "shell/UserCodeForm.h"
#include "shell/WebViewForm.h"
#include "tools/ListRollUps.h"
#include "tools/TextRollUps.h"

#include <functional>
#include <memory>

namespace {

// The parameter is the screen width in pixels, so each TEST_P below runs once on the design screen
// and once on the wide one.
class ScaledForms : public MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The screen size is set before the base SetUp runs, so the fixture already starts on the
        // chosen screen. The height keeps a 4:3 shape: 800 gives 600 and 1024 gives 768.
        lunet::setScreenSize(QSize(GetParam(), GetParam() * 3 / 4));
        MainWindowTest::SetUp();
    }
    // Anything other than 1024 counts as the design screen, so a further width in the list at the
    // end would be checked against the 800 numbers.
    bool wide() const { return GetParam() == 1024; }
};

TEST_P(ScaledForms, MainWindowBars)
{
    // 25 * 1024 / 800 is exactly 32, so no rounding enters the sums below.
    const int bar = wide() ? 32 : 25;
    for (QWidget *panel : {Form1->ButtonPanel1, Form1->ButtonPanel3, Form1->ButtonPanel2})
        EXPECT_EQ(panel->height(), bar);
    // From top to bottom the bars stand in the order 1, 3, 2, which is also the order of the loop
    // above.
    EXPECT_EQ(Form1->barTop(Form1->ButtonPanel3), bar);
    EXPECT_EQ(Form1->barTop(Form1->ButtonPanel2), 2 * bar);
    EXPECT_EQ(VisibleBarsHeight, 3 * bar);
    // The splitter fills what the bars and the header leave.
    EXPECT_EQ(Form1->SplitScreen->y(), 3 * bar);
    EXPECT_EQ(Form1->SplitScreen->y() + Form1->SplitScreen->height(), Form1->Header1->y());
}

TEST_P(ScaledForms, OpenPageDialogFitsItsScaledControls)
{
    auto *dialog = new TOpenHTMLForm(Form1);
    dialog->create();
    // The wide size is not the design size times 1.28, which would give about 436 by 472. It
    // follows from the scaled controls, so rescaling the client area directly would fail here.
    EXPECT_EQ(QSize(dialog->ClientWidth(), dialog->ClientHeight()),
              wide() ? QSize(435, 471) : QSize(341, 369));
    delete dialog;
}

TEST_P(ScaledForms, AboutBoxFitsItsScaledControlsEveryTime)
{
    // The second round catches a scale that builds up from one box to the next; the first box is
    // already destroyed by then.
    for (int time = 0; time < 2; ++time) {
        std::unique_ptr<TAboutBox> box(new TAboutBox(Form1));
        box->create();
        EXPECT_EQ(QSize(box->ClientWidth(), box->ClientHeight()),
                  wide() ? QSize(369, 297) : QSize(289, 233));
    }
}

TEST_P(ScaledForms, UserCodeEditor)
{
    std::unique_ptr<TUserCodeForm> form(new TUserCodeForm(Form1));
    form->create();
    // Each coordinate is scaled and rounded by itself: 99 * 1.28 = 126.72 gives 127, and 27 * 1.28
    // = 34.56 gives 35.
    EXPECT_EQ(form->BitBtn1->geometry(), wide() ? QRect(127, 197, 92, 35) : QRect(99, 154, 72, 27));
    EXPECT_EQ(form->UserCodeMemo->height(), wide() ? 186 : 145);
    EXPECT_EQ(form->UserCodeMemo->width(), form->ClientWidth());
    EXPECT_EQ(QSize(form->ClientWidth(), form->ClientHeight()),
              wide() ? QSize(491, 245) : QSize(383, 191));
}

// Windows that keep their designed size on any screen.
struct Unscaled {
    const char *name;
    // Returns a new form that the caller owns. Form1 is read when the function is called, not when
    // the table is built.
    std::function<lunet::TForm *()> make;
};

TEST_P(ScaledForms, UnscaledWindowsKeepTheirSize)
{
    const Unscaled windows[] = {
        {"splash", [] { return new TSpash; }},
        {"text roll-up", [] { return new TTextRollUp(Form1); }},
        {"heading roll-up", [] { return new THeadingRollUp(Form1); }},
        {"table roll-up", [] { return new TTableRollUp(Form1); }},
        {"list roll-up", [] { return new TListRollUp(Form1); }},
        {"rule roll-up", [] { return new ThrRollUp(Form1); }},
        {"web view", [] { return new TWebViewForm(Form1); }},
        {"print dialog", [] { return new TPrintForm(Form1); }},
    };
    for (const Unscaled &w : windows) {
        std::unique_ptr<lunet::TForm> form(w.make());
        // The size before create() is the reference, so no numbers per window or per screen are
        // needed.
        const QSize designed = form->size();
        form->create();
        EXPECT_EQ(form->size(), designed) << w.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledForms, ::testing::Values(800, 1024));

} // namespace
