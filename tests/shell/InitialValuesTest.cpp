// New's template dialog on the main window: the skeleton it writes, the
// colour rows, the background picture, its hints and its life.
#include "tests/shell/MainWindowFixture.h"

#include "platform/Clock.h"
#include "platform/ColorDialog.h"
#include "platform/FileDialogs.h"
#include "platform/PageModel.h"
#include "tools/InitialValues.h"

#include <QDir>

using namespace lunet;
using lunet::test::user;

namespace {

// Drives New from the main window and compares the page it leaves in the editor with expected
// lines. newPage triggers the command and hands the modal template dialog to a callback, which
// fills it in and presses OK or Cancel; the editor is read after the dialog is gone. The clock is
// fixed because the skeleton carries its creation time, and the page must count as unmodified
// beforehand, or New first asks whether to close it.
const QString kComment = "<!-- Comments go here -- Created: 12/21/23  3:04:05 PM -->";
const QString kBody = R"(<BODY text="#000000" link="#FF0000" vlink="#008000" alink="#808080">)";

class InitialValues : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // 15:04:05 on 21 December under these formats becomes "12/21/23" and "3:04:05 PM", the
        // text in kComment. The t that ends the time format leaves no zone name in the expected
        // comment.
        ClockSeam::fix(QDateTime(QDate(2023, 12, 21), QTime(15, 4, 5)), "M/d/yy", "h:mm:ss AP t");
        PageModified = false;
    }
    void TearDown() override
    {
        // The fixed clock is held outside the fixture, so it would carry over into later tests if
        // it were not released here.
        ClockSeam::release();
        MainWindowTest::TearDown();
    }

    // New on the unmodified page; body acts on the template dialog.
    void newPage(const std::function<void(TInitialValuesForm *)> &body)
    {
        whileModal<TInitialValuesForm>("InitialValuesForm", [] { Form1->New1->trigger(); }, body);
        // New must have destroyed its dialog by the time it returns; one still owned by the main
        // window would be found here.
        EXPECT_TRUE(Form1->findChildren<TInitialValuesForm *>().isEmpty()) << "the dialog outlives New";
    }

    TMemo *page() const { return Form1->WebPage; }
    // Counts the line breaks in front of the caret, so the result is zero-based and rows wrapped
    // by the pane do not add to it.
    int caretLine() const { return page()->Text().left(page()->SelStart()).count("\r\n"); }
};

TEST_F(InitialValues, OkWritesTheSkeletonAndPutsTheCaretOnItsEmptyLine)
{
    const struct {
        const char *name;
        QString email;
        QStringList lines;
    } cases[] = {
        {"start values", "",
         {"<HTML>", "<TITLE>Web Page Title Here</TITLE>", kBody, kComment, "", CreditLine, "</BODY>", "</HTML>"}},
        {"a mail address", "John@X.COM",
         {"<HTML>", "<TITLE>Web Page Title Here</TITLE>", kBody, kComment, "",
          R"(<a href="mailto:john@x.com">Click here to send us an email message</a>)", CreditLine, "</BODY>",
          "</HTML>"}},
    };
    for (const auto &c : cases) {
        // The case before left the page modified, and New would then ask its question instead of
        // going straight to the dialog.
        PageModified = false;
        newPage([&](TInitialValuesForm *form) {
            form->EmailText->setText(c.email);
            form->Button1->Click();
        });
        EXPECT_EQ(page()->Text(), c.lines.join("\r\n") + "\r\n") << c.name;
        // Logical lines: the credit line may wrap in the pane.
        EXPECT_EQ(page()->logicalLines(), c.lines + QStringList{""}) << c.name;
        EXPECT_EQ(caretLine(), 4) << c.name;
        EXPECT_EQ(page()->SelStart(), page()->LineIndex(4)) << c.name;
        EXPECT_TRUE(PageModified) << c.name;
        EXPECT_EQ(user().pending(), 0);
    }
}

// The title alone takes 32758 characters, all that a page holds, so the tags around it push the
// skeleton over. Nothing of it may reach the page, not even the lines that would fit.
TEST_F(InitialValues, ASkeletonPastWhatAPageHoldsIsRefusedWhole)
{
    newPage([&](TInitialValuesForm *form) {
        form->PageTitle->setText(QString(32758, u'T'));
        // The message comes up during the click, so its answer has to be queued before it.
        user().expectMessage("Text greater than 32K");
        form->Button1->Click();
    });
    EXPECT_EQ(user().pending(), 0);
    EXPECT_EQ(page()->Text(), "");
    EXPECT_FALSE(PageModified);
}

TEST_F(InitialValues, ALongTitleKeepsItsClosingTag)
{
    const QString title(300, u'T');
    newPage([&](TInitialValuesForm *form) {
        form->PageTitle->setText(title);
        form->Button1->Click();
    });
    EXPECT_EQ(page()->logicalLines().value(1), "<TITLE>" + title + "</TITLE>");
    // The long title wraps in the pane, but wrapping adds no line break and the caret's line stays
    // 4.
    EXPECT_EQ(caretLine(), 4);
}

// New empties the page even when its dialog is cancelled: "old" is gone afterwards, and the page
// counts as unmodified.
TEST_F(InitialValues, CancelLeavesThePageEmptyAndUnmodified)
{
    page()->setText("old");
    PageModified = false;
    newPage([](TInitialValuesForm *form) { form->Button2->Click(); });
    EXPECT_EQ(page()->Text(), "");
    EXPECT_FALSE(PageModified);
}

TEST_F(InitialValues, AColourPickedShowsInItsEditAndLabel)
{
    newPage([](TInitialValuesForm *form) {
        // The dialog opens at the label's colour, at first the label colour's RGB.
        EXPECT_EQ(form->LinkColor->FontColor(), clWindowText);
        TColor preset = -1;
        const auto pick = [&](const QVariant &answer) {
            user().expect("color", "", [&, answer](const Prompt &) {
                // Read while the colour dialog is being answered, which is when the box still
                // holds the colour it was opened with.
                preset = ColorToRGB(Form1->ColorBox->Color());
                return answer;
            });
            form->LinkButton->click();
        };
        pick(QColor(255, 0, 0));
        EXPECT_EQ(preset, ColorToRGB(clWindowText));
        EXPECT_EQ(form->LinkColorText->Text(), "FF0000");
        EXPECT_EQ(form->LinkColor->FontColor(), clRed);
        EXPECT_EQ(form->LinkColor->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        // Cancel changes nothing; typing changes neither the label nor the preset.
        pick(QVariant());
        EXPECT_EQ(preset, clRed);
        EXPECT_EQ(form->LinkColorText->Text(), "FF0000");
        form->LinkColorText->setText("123456");
        pick(QVariant());
        EXPECT_EQ(preset, clRed);
        EXPECT_EQ(form->LinkColor->FontColor(), clRed);
        EXPECT_EQ(form->LinkColorText->Text(), "123456");

        // Another row's picks are its own.
        pick(QColor(0, 0, 255));
        // pick clicks the link row's button, so the background row queues its own answer.
        user().expect("color", "", [&](const Prompt &) {
            preset = ColorToRGB(Form1->ColorBox->Color());
            return QVariant(QColor(0x12, 0x34, 0x56));
        });
        form->bgButton->click();
        // The link row is blue by now, yet this row still opens at the window text colour.
        EXPECT_EQ(preset, ColorToRGB(clWindowText));
        // Three unequal parts pin the order red, green, blue, which a pure red or blue checks less
        // fully.
        EXPECT_EQ(form->bgColorText->Text(), "123456");
        form->Button1->Click();
    });
    // The last pick, blue, has replaced the typed 123456 in the link edit. The bgcolor attribute
    // appears because its edit is filled; kBody, from the start values, has none.
    EXPECT_EQ(page()->logicalLines().value(2),
              R"(<BODY text="#000000" link="#0000FF" vlink="#008000" alink="#808080" bgcolor="#123456">)");
}

TEST_F(InitialValues, TheBackgroundIsChosenAmongTheGraphicsAndNamedWithoutItsFolder)
{
    const QString chosen = QDir::tempPath() + "/p/Stars.GIF";
    newPage([&](TInitialValuesForm *form) {
        int filter = 0;
        user().expect("open", "", [&](const Prompt &) {
            // The filter is taken while the dialog is open, to show that it was set before the
            // dialog came up.
            filter = Form1->OpenWeb->FilterIndex;
            return QVariant(chosen);
        });
        form->SpeedButton1->click();
        EXPECT_EQ(filter, owGraphic);
        EXPECT_EQ(form->BackgroundGraphic->Text(), "Stars.GIF");
        form->Button1->Click();
    });
    // The edit keeps the file name's capitals and the tag has it in lower case. The two blanks
    // after the name are part of the expected text.
    EXPECT_TRUE(page()->logicalLines().value(2).startsWith(R"(<BODY BACKGROUND="stars.gif"  text="#000000")"));
}

TEST_F(InitialValues, HintsFollowTheShowHintsItem)
{
    for (const bool on : {false, true}) {
        Form1->ShowHints1->setChecked(on);
        newPage([&](TInitialValuesForm *form) {
            EXPECT_EQ(form->ShowHint(), on);
            // Cancel leaves the page unmodified, so the second round's New opens the dialog
            // without a question.
            form->Button2->Click();
        });
    }
}

TEST_F(InitialValues, EveryNewStartsFromTheStartValues)
{
    newPage([](TInitialValuesForm *form) {
        form->PageTitle->setText("changed");
        form->TextColorText->setText("");
        form->Button1->Click();
    });
    // OK in the first dialog modified the page, so this New asks before it shows the second
    // dialog.
    user().expectMessage("Close current page to create new page?", mrYes);
    whileModal<TInitialValuesForm>("InitialValuesForm", [] { Form1->New1->trigger(); },
                                   [](TInitialValuesForm *form) {
                                       EXPECT_EQ(form->PageTitle->Text(), "Web Page Title Here");
                                       EXPECT_EQ(form->TextColorText->Text(), "000000");
                                       EXPECT_EQ(form->TextColor->FontColor(), clWindowText);
                                       form->Button2->Click();
                                   });
    EXPECT_TRUE(Form1->findChildren<TInitialValuesForm *>().isEmpty());
    // The skeleton written by the first New is gone although the second dialog was cancelled.
    EXPECT_EQ(page()->Text(), "");
}

} // namespace

namespace {

TEST_F(InitialValues, ALocaleTextOutsideTheCharacterSetGoesInAsAReference)
{
    // Replaces the clock set in SetUp. The quoted arrow is literal text in the date format, so the
    // date reads 21, arrow, 12; the arrow is U+2192, 8594 in decimal, and goes in as that numeric
    // reference.
    ClockSeam::fix(QDateTime(QDate(2023, 12, 21), QTime(15, 4, 5)), QString::fromUtf8("d'→'M"), "HH:mm");
    newPage([](TInitialValuesForm *form) { form->Button1->Click(); });
    EXPECT_EQ(page()->logicalLines().value(3), "<!-- Comments go here -- Created: 21&#8594;12  15:04 -->");
}

} // namespace
