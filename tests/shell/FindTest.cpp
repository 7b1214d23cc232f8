// The find window and its search in the editor.
#include "tests/shell/MainWindowFixture.h"

#include "platform/FindDialog.h"
#include "platform/Memo.h"
#include "shell/Find.h"

#include <QScrollBar>

using namespace lunet;
using lunet::test::user;

namespace {

// The result for no hit; it has to differ from 0, which is a hit at the very start.
constexpr int none = -1;
const TFindOptions down = frDown;
// Upwards has no flag of its own: it is the absence of frDown, so frMatchCase alone also searches
// upwards.
const TFindOptions up = 0;

struct SearchCase {
    const char *text;
    // Downwards the search starts behind the selection, upwards it ends in front of it. In "cat
    // concat cat." the word stands at 0, 7 and 11: from 0 with length 3 the next hit is 7, and
    // upwards from 11 it is 7 as well.
    int selStart, selLength;
    const char *find;
    // Downwards a whole word needs a delimiter in front, so the first "cat" of the text is passed
    // over for 11, and "cat" alone gives none. A digit belongs to the word, while a bracket, a
    // line end or the byte 0xE9 ends it.
    TFindOptions options;
    // The offset of the hit in bytes from 0, with a line end counting as two: in "ab\r\ncat" it is
    // 4.
    int hit;
};

// T = "cat concat cat."
const SearchCase searchCases[] = {
    {"cat concat cat.", 0, 0, "cat", down, 0},
    {"cat concat cat.", 0, 0, "cat", down | frWholeWord, 11},
    {"cat concat cat.", 0, 3, "cat", down, 7},
    {"cat concat cat.", 0, 3, "cat", down | frWholeWord, 11},
    {"cat concat cat.", 11, 3, "cat", up, 7},
    {"cat concat cat.", 11, 3, "cat", up | frWholeWord, 0},
    {"cat concat cat.", 14, 0, "cat", down, none},
    {"cat concat cat.", 0, 0, "CAT", down, 0},
    {"cat concat cat.", 0, 0, "CAT", down | frMatchCase, none},
    {"ab cat", 0, 0, "cat", down, 3},
    {"cat dog", 4, 3, "cat", up, 0},
    {"cat", 0, 0, "cat", down | frWholeWord, none},
    // Upwards the first word of the text is a word too, and a text of
    // delimiters before the candidate ends the search.
    {"cat", 3, 0, "cat", up | frWholeWord, 0},
    {"  cat", 5, 0, "dog", up | frWholeWord, none},
    {"  cat", 5, 0, "ca", up | frWholeWord, none},
    {"concat cats", 0, 0, "cat", down | frWholeWord, none},
    {"x (cat)", 0, 0, "cat", down | frWholeWord, 3},
    {" cat1 cat", 0, 0, "cat", down | frWholeWord, 6},
    {" caf\xE9", 0, 0, "caf", down | frWholeWord, 1},
    {"ab\r\ncat", 0, 0, "cat", down | frWholeWord, 4},
    {"\xC9t\xE9", 0, 0, "\xE9t\xE9", down, 0},
    {"\x9F", 0, 0, "\xFF", down, 0},
    {"\x9F", 0, 0, "\xFF", down | frMatchCase, none},
    {"cat concat cat.", 0, 0, "", down, none},
    {"", 0, 0, "cat", down, none},
};

TEST(SearchTextBuffer, FindsTheNextHitInEitherDirection)
{
    // Without frMatchCase the upper half is folded too, and not by a fixed distance: 0xC9 and 0xE9
    // are 32 apart, 0x9F and 0xFF 96.
    for (const SearchCase &c : searchCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.selStart << ',' << c.selLength
                                        << " \"" << c.find << "\" " << c.options);
        const QByteArray text(c.text);
        EXPECT_EQ(SearchTextBuffer(text.constData(), int(text.size()), c.selStart, c.selLength,
                                   c.find, c.options),
                  c.hit);
    }
}

class FindWindowTest : public MainWindowTest {
protected:
    // Opens the find window and presses Find Next with text and options;
    // a failed search shows failure.
    void findNext(const QString &text, TFindOptions options, const QString &failure = QString())
    {
        // The answer may capture by reference because it runs inside Find1Click below, while the
        // arguments still exist.
        user().expect("find", "Find", [&](const Prompt &prompt) {
            auto *dialog = qobject_cast<TFindDialog *>(prompt.window);
            EXPECT_TRUE(dialog);
            // The text has to be set before the click, since the button is disabled as long as the
            // field is empty.
            dialog->setFindText(text);
            dialog->setOptions(options);
            dialog->FindNext->click();
            return QVariant();
        });
        // Queued second, because the box appears only after the click in the find window.
        if (!failure.isEmpty())
            user().expectMessage(failure);
        Form1->Find1Click();
    }
    TMemo &editor() { return *Form1->WebPage; }
};

TEST_F(FindWindowTest, AHitIsSelectedInTheEditorWhereverTheFocusIs)
{
    editor().setText(QStringLiteral("cat concat cat."));
    // Takes the focus away from the editor, so the hit has to be selected there without relying on
    // it.
    Form1->HTMLSplit->setFocus();
    findNext(QStringLiteral("cat"), frDown | frWholeWord);
    EXPECT_EQ(editor().SelStart(), 11);
    EXPECT_EQ(editor().SelLength(), 3);

    // A failed search must leave the last hit selected, at 11 with length 3.
    findNext(QStringLiteral("dog"), frDown, QStringLiteral("Cannot find \"dog\"."));
    EXPECT_EQ(editor().SelStart(), 11);
    EXPECT_EQ(editor().SelLength(), 3);
}

TEST_F(FindWindowTest, AHitFarDownIsScrolledIntoView)
{
    QStringList lines;
    for (int i = 0; i < 600; ++i)
        lines << QStringLiteral("row %1").arg(i);
    lines << QStringLiteral("needle");
    editor().setText(lines.join(QStringLiteral("\r\n")));
    editor().setSelStart(0);
    QScrollBar *bar = editor().verticalScrollBar();
    // Caret and scroll bar both start at the top, so only the search can bring the last row into
    // view.
    bar->setValue(0);
    findNext(QStringLiteral("needle"), frDown);
    EXPECT_EQ(editor().SelText(), "needle");
    EXPECT_GT(bar->value(), 500);
}

TEST_F(FindWindowTest, TextAndOptionsAreKeptAndFindNextWantsAText)
{
    // The search upwards from the start finds nothing.
    findNext(QStringLiteral("dog"), frMatchCase, QStringLiteral("Cannot find \"dog\"."));
    TFindDialog *dialog = Form1->FindDialog1;
    // Shown directly, without the menu command, to try both ways of closing. Cancel and Esc in the
    // text field must only hide the window, and its text and options stay for the next search.
    dialog->show();
    dialog->CancelButton->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->FindText(), "dog");
    EXPECT_EQ(dialog->Options(), frMatchCase);
    dialog->show();
    QTest::keyClick(dialog->FindEdit, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->FindText(), "dog");

    dialog->setFindText(QString());
    EXPECT_FALSE(dialog->FindNext->isEnabled());
    dialog->setFindText(QStringLiteral("d"));
    EXPECT_TRUE(dialog->FindNext->isEnabled());
    EXPECT_EQ(dialog->FindEdit->maxLength(), 255);
}

TEST(FindDialog, StartsDownwardsWithoutOptions)
{
    TFindDialog dialog;
    EXPECT_EQ(dialog.Options(), frDown);
    EXPECT_FALSE(dialog.FindNext->isEnabled());
    // Not modal, so the editor can still be used while the find window is open.
    EXPECT_FALSE(dialog.isModal());
}

} // namespace
