// Cut, Copy and Paste of the main window on its focused edit control.
#include "tests/shell/MainWindowFixture.h"

#include "platform/AnsiCodec.h"
#include "platform/Edit.h"
#include "platform/Memo.h"
#include "platform/PageModel.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>

using namespace lunet;

namespace {

QClipboard &clipboard() { return *QApplication::clipboard(); }

// Every test starts with the word "before" on the clipboard, so a command that should leave the
// clipboard alone can be told from one that wrote to it.
class ClipboardTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Form1->activateWindow();
        SplitScreen()->setBar2Position(70);
        clipboard().setText(QStringLiteral("before"));
    }
    lunet::TThreeWaySplitter *SplitScreen() { return Form1->SplitScreen; }
    void focus(QWidget *control)
    {
        control->setFocus();
        // The commands act on the main window's focused control, so a control that did not take
        // the focus would make the checks after it meaningless.
        ASSERT_EQ(Form1->focusWidget(), control);
    }
    TMemo &editor() { return *Form1->WebPage; }
    void select(int start, int length)
    {
        editor().setSelStart(start);
        editor().setSelLength(length);
    }
};

TEST_F(ClipboardTest, CutAndPasteInTheEditorAreExact)
{
    editor().setText(QStringLiteral("ab\r\ncd"));
    PageModified = false;
    focus(&editor());
    // A line break counts as two characters: the four from position 1 are b, CR, LF and c, which
    // leaves "ad". The clipboard carries the break as a single LF, and pasting turns it back into
    // CR LF.
    select(1, 4);
    Form1->Cut1Click();
    EXPECT_EQ(editor().Text(), "ad");
    EXPECT_EQ(clipboard().text(), "b\nc");
    EXPECT_TRUE(PageModified);
    select(1, 0);
    Form1->Paste1Click();
    EXPECT_EQ(editor().Text(), "ab\r\ncd");

    // A no-break space and the set's 0x80-0x9F letters survive the trip.
    const QByteArray bytes("\x61\xA0\x62\x93\x63");
    editor().setText(ansi::decode(bytes));
    select(0, 5);
    Form1->Cut1Click();
    EXPECT_EQ(clipboard().text(), QStringLiteral("a\u00A0b\u201Cc"));
    EXPECT_EQ(editor().Text(), QString());
    Form1->Paste1Click();
    EXPECT_EQ(ansi::encode(editor().Text()), bytes);
}

// Cut and Paste must change neither the text nor the clipboard, while Copy still works on the same
// selection.
TEST_F(ClipboardTest, ReadOnlyControlsOnlyCopy)
{
    Form1->OutsideWebPage->setText(QStringLiteral("external"));
    Form1->OutsideWeb->setText(QStringLiteral("name.htm"));
    struct Case {
        QWidget *control;
        // The memo and the edit are held as plain QWidget pointers, which have no selection or
        // text calls, so each case brings its own functions.
        std::function<void()> selectTwo;
        std::function<QString()> text;
    };
    TMemo *pane = Form1->OutsideWebPage;
    TEdit *name = Form1->OutsideWeb;
    const Case cases[] = {
        {pane, [pane] { pane->setSelStart(0); pane->setSelLength(2); }, [pane] { return pane->Text(); }},
        {name, [name] { name->setSelStart(0); name->setSelLength(2); }, [name] { return name->Text(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        focus(c.control);
        c.selectTwo();
        const QString before = c.text();
        // Set again in each round, since the Copy at the end of the previous one left two letters
        // there.
        clipboard().setText(QStringLiteral("before"));
        Form1->Cut1Click();
        Form1->Paste1Click();
        EXPECT_EQ(c.text(), before);
        EXPECT_EQ(clipboard().text(), "before");
        Form1->Copy1Click();
        EXPECT_EQ(clipboard().text(), before.left(2));
    }
}

TEST_F(ClipboardTest, OtherControlsTakeNoClipboardCommand)
{
    editor().setText(QStringLiteral("page"));
    // lineEdit() may give a null pointer, which the loop skips.
    const QList<QWidget *> others{Form1->HTMLSplit, Form1->UserCodes->lineEdit()};
    for (QWidget *control : others) {
        if (!control)
            continue;
        control->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            // With its text selected, the field would give "code" to the clipboard if Copy or Cut
            // acted on it.
            edit->setText(QStringLiteral("code"));
            edit->selectAll();
        }
        Form1->Copy1Click();
        Form1->Cut1Click();
        Form1->Paste1Click();
        EXPECT_EQ(clipboard().text(), "before");
        EXPECT_EQ(editor().Text(), "page");
    }
}

TEST_F(ClipboardTest, CutFromAModalWindowActsOnTheEditor)
{
    editor().setText(QStringLiteral("keep cut"));
    focus(&editor());
    select(5, 3);
    QDialog modal(Form1);
    modal.setModal(true);
    auto *field = new QLineEdit(&modal);
    modal.show();
    modal.activateWindow();
    field->setFocus();
    // The modal window's field has the keyboard, but Form1's own focus widget is still the editor,
    // so Cut takes the three characters selected there.
    Form1->Cut1Click();
    EXPECT_EQ(editor().Text(), "keep ");
    EXPECT_EQ(clipboard().text(), "cut");
}

TEST_F(ClipboardTest, TheKeysReachTheMenuCommands)
{
    editor().setText(QStringLiteral("ab"));
    focus(&editor());
    int cuts = 0, copies = 0, pastes = 0;
    QObject::connect(Form1->Cut1, &QAction::triggered, [&] { ++cuts; });
    QObject::connect(Form1->Copy1, &QAction::triggered, [&] { ++copies; });
    QObject::connect(Form1->Paste1, &QAction::triggered, [&] { ++pastes; });
    select(0, 1);
    // Copy takes "a", Cut removes it and Paste puts it back, so the text ends as it began. A key
    // handled both by the menu and by the editor would show here, for example as "aab" after a
    // double paste.
    QTest::keyClick(&editor(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&editor(), Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(editor().Text(), "ab");
}

} // namespace
