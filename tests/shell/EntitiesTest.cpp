// Accented letters become named entities as they are typed, by key or by an
// input method's commit, in the main window's editor and in a single-line edit.
#include "platform/Entities.h"

#include "platform/Edit.h"
#include "platform/Memo.h"
#include "platform/PageModel.h"
#include "tests/shell/MainWindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTextDocumentFragment>

namespace {

const QString CRLF = QStringLiteral("\r\n");

TEST(CharToEntity, NamesTheLatinLettersOnly)
{
    // Counts the codes that get a name, so that the total can be checked after the loop: 192 to
    // 255 are 64 codes, and leaving out 215 and 247 makes 62.
    int named = 0;
    // The counter is an int because a char could not reach 256 and end the loop. Where char is
    // signed, codes from 128 up reach CharToEntity as negative values and still have to find their
    // names.
    for (int code = 0; code < 256; ++code) {
        const QString entity = CharToEntity(char(code));
        const bool letter = code >= 192 && code != 215 && code != 247;
        ASSERT_EQ(!entity.isEmpty(), letter) << code;
        if (!letter)
            continue;
        ++named;
        // Qt's HTML reader knows the names: each one stands for its letter.
        EXPECT_EQ(QTextDocumentFragment::fromHtml(entity).toPlainText(), QString(QChar(code)))
            << entity.toStdString();
    }
    EXPECT_EQ(named, 62);
    EXPECT_EQ(CharToEntity(char(0xE9)), "&eacute;");
    EXPECT_EQ(CharToEntity(char(0xDF)), "&szlig;");
}

void commit(QWidget *w, const QString &text)
{
    // The event carries a commit string and no preedit text. sendEvent delivers it before
    // returning, so a caller can check the widget at once and the event may live on the stack.
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

void typeKey(QWidget *w, const QString &text)
{
    // Key_unknown leaves the text as the one thing that tells which character was typed.
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text, Qt::NoModifier);
}

// The length of result is also the expected caret position, since each case starts from an empty
// field.
struct TypedCase {
    const char *name;
    QString typed;
    QString result;
};

// Letters get names, while U+00D7 and U+00A9 stay as they are. U+2192 has no single-byte code here
// and becomes its decimal number, 8594. In the commit of two characters only the first changes,
// which gives 9 characters.
const TypedCase typedCases[] = {
    {"e acute", QStringLiteral("\u00E9"), "&eacute;"},
    {"E acute", QStringLiteral("\u00C9"), "&Eacute;"},
    {"sharp s", QStringLiteral("\u00DF"), "&szlig;"},
    {"y diaeresis", QStringLiteral("\u00FF"), "&yuml;"},
    {"times", QStringLiteral("\u00D7"), QStringLiteral("\u00D7")},
    {"copyright", QStringLiteral("\u00A9"), QStringLiteral("\u00A9")},
    {"a commit of two", QStringLiteral("\u00E9a"), "&eacute;a"},
    {"arrow", QStringLiteral("\u2192"), "&#8594;"},
};

using AccentedLetters = MainWindowTest;

TEST_F(AccentedLetters, TypedIntoTheEditor)
{
    lunet::TMemo *memo = Form1->WebPage;
    for (bool byCommit : {false, true}) {
        for (const TypedCase &c : typedCases) {
            if (!byCommit && c.typed.size() > 1)
                continue; // one key gives one character
            memo->Clear();
            // Reset after Clear, so that a flag found set below comes from the typing and not from
            // emptying the memo.
            PageModified = false;
            byCommit ? commit(memo, c.typed) : typeKey(memo, c.typed);
            EXPECT_EQ(memo->Text(), c.result) << c.name << (byCommit ? " (commit)" : " (key)");
            EXPECT_EQ(memo->SelStart(), c.result.size()) << c.name;
            EXPECT_TRUE(PageModified) << c.name;
        }
        memo->setText("axyzb");
        // Selects "xyz", which the entity has to replace while "a" and "b" stay around it.
        memo->setSelStart(1);
        memo->setSelLength(3);
        byCommit ? commit(memo, QStringLiteral("\u00E9")) : typeKey(memo, QStringLiteral("\u00E9"));
        EXPECT_EQ(memo->Text(), "a&eacute;b") << (byCommit ? "commit" : "key");
    }
}

TEST_F(AccentedLetters, TheHeaderFollowsACommit)
{
    lunet::TMemo *memo = Form1->WebPage;
    memo->setText("ab" + CRLF + "cd");
    // The line end counts as two characters, so 4 is the start of "cd", row 2 and column 1. The 8
    // characters of the entity then move the caret to column 9.
    memo->setSelStart(4);
    commit(memo, QStringLiteral("\u00E9"));
    EXPECT_EQ(Form1->Header1->section(1), "Row: 2");
    EXPECT_EQ(Form1->Header1->section(0), "Col: 9");
}

TEST_F(AccentedLetters, PastedTextKeepsItsLetters)
{
    lunet::TMemo *memo = Form1->WebPage;
    // A paste does not name the letter, but a character beyond the code page still becomes one
    // number: the surrogate pair of U+1F600 gives 128512, not two references.
    QApplication::clipboard()->setText(QStringLiteral("\u00E9\U0001F600"));
    memo->paste();
    EXPECT_EQ(memo->Text(), QStringLiteral("\u00E9&#128512;"));
}

TEST(AccentedLettersInAnEdit, TypedOrCommitted)
{
    lunet::TEdit edit;
    // The key goes in by reference and takes the returned value. That value must not add the
    // letter again, since the results below hold the entity alone.
    edit.OnKeyPress = [&edit](char &key) { key = InsertEntityForKey(edit, key); };
    edit.show();
    for (bool byCommit : {false, true}) {
        for (const TypedCase &c : typedCases) {
            if (!byCommit && c.typed.size() > 1)
                continue;
            edit.setText(QString());
            byCommit ? commit(&edit, c.typed) : typeKey(&edit, c.typed);
            EXPECT_EQ(edit.Text(), c.result) << c.name << (byCommit ? " (commit)" : " (key)");
            EXPECT_EQ(edit.SelStart(), c.result.size()) << c.name;
        }
        edit.setText("axyzb");
        edit.setSelStart(1);
        edit.setSelLength(3);
        byCommit ? commit(&edit, QStringLiteral("\u00E9")) : typeKey(&edit, QStringLiteral("\u00E9"));
        EXPECT_EQ(edit.Text(), "a&eacute;b") << (byCommit ? "commit" : "key");
    }
}

} // namespace
