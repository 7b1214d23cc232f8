// The status header shows the caret's row and column after every caret move
// the program makes, with no key, click or activation of the main window
// after it.
#include "tests/shell/MainWindowFixture.h"

#include "platform/BitBtn.h"
#include "platform/Header.h"
#include "platform/PageModel.h"
#include "platform/SpinEdit.h"
#include "tools/EffectsForm.h"
#include "tools/EvaluateForm.h"
#include "tools/InitialValues.h"

using lunet::TMemo;
using lunet::test::user;

namespace {

// Adds the two dialogs that the moves open to the base fixture's main window. PageWizardOn is a
// global, so it is cleared before the base tears down and cannot leak into the next test.
class CaretHeaderTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        lunet::CreateForm(EffectsForm, Form1);
        lunet::CreateForm(EvaluateForm, Form1);
        PageFolder = programFolder.path() + "/";
        PageModified = false;
    }
    void TearDown() override
    {
        PageWizardOn = false;
        MainWindowTest::TearDown();
    }
};

// Each case starts from the same page and caret, runs one command through its dialog, and then
// compares the header with the caret the editor itself reports.
TEST_F(CaretHeaderTest, TheHeaderShowsTheCaretAfterEveryMoveByTheProgram)
{
    const struct {
        const char *name;
        std::function<void()> move;
    } moves[] = {
        {"the evaluator's jump to a finding", [] {
             // The first function triggers the command that opens the dialog; the second acts on
             // the dialog while it is up.
             whileModal<TEvaluateForm>("EvaluateForm", [] { Form1->Evaluate1->trigger(); },
                                       [](TEvaluateForm *form) {
                                           TMemo *details = form->WebDetails;
                                           // The link to gone.htm stands in the page's sixth line,
                                           // hence the 6 in the finding. indexOf gives -1 when the
                                           // line is absent, and the assertion then prints the
                                           // whole report.
                                           const int finding =
                                               int(details->logicalLines().indexOf("6: gone.htm(Did not locate.)"));
                                           ASSERT_GE(finding, 0) << details->Text().toStdString();
                                           details->setSelStart(details->LogicalLineIndex(finding));
                                           form->WebDetailsDblClick();
                                       });
         }},
        {"the element dialog's Add", [] {
             whileModal<TEffectsForm>("EffectsForm", [] { Form1->Insert->trigger(); },
                                      [](TEffectsForm *form) {
                                          form->RowValue->setValue(3);
                                          form->BitBtn1->Click();
                                      });
         }},
        {"New", [] {
             whileModal<TInitialValuesForm>("InitialValuesForm", [] { Form1->New1->trigger(); },
                                            [](TInitialValuesForm *form) { form->Button1->Click(); });
         }},
    };
    for (const auto &c : moves) {
        SCOPED_TRACE(c.name);
        TMemo *page = Form1->WebPage;
        page->setText("<html>\r\n<body>\r\n<p>one</p>\r\n<p>two</p>\r\n<p>three</p>\r\n"
                      "<a href=\"gone.htm\">gone</a>\r\n<p>last</p>\r\n</body>\r\n</html>");
        PageModified = false;
        // The user leaves the caret in the fourth line.
        page->setFocus();
        // Logical lines count from 0, so 3 is the fourth. The Right key after it is a real caret
        // move by the user, which brings the header to a known Row: 4 before the program moves the
        // caret.
        page->setSelStart(page->LogicalLineIndex(3) + 2);
        QTest::keyClick(page, Qt::Key_Right);
        ASSERT_EQ(Form1->Header1->section(1), "Row: 4");

        c.move();
        ASSERT_EQ(user().pending(), 0);
        // Row and column count from 0 here and in CaretRow and CaretCol, while the header counts
        // from 1: a caret at the very start of the page reads Row: 1 and Col: 1.
        const int row = page->LineFromChar(page->SelStart());
        const int col = page->SelStart() - page->LineIndex(row);
        EXPECT_EQ(Form1->Header1->section(1), "Row: " + QString::number(row + 1));
        EXPECT_EQ(Form1->Header1->section(0), "Col: " + QString::number(col + 1));
        EXPECT_EQ(CaretRow, row);
        EXPECT_EQ(CaretCol, col);
    }
}

} // namespace
