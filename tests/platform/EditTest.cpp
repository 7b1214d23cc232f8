/*
 * Checks TEdit's text entry, its selection and its change reports. Typed keys and input method
 * commits both pass through OnKeyPress, which sees one byte per character and may change or
 * swallow it. Characters outside the one-byte set enter the text as numeric references, also when
 * pasted.
 */
#include "platform/Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

using lunet::TEdit;

namespace {

void entityFilter(TEdit &edit, char &key)
{
    // char may be signed, and 0xDF would then be negative and never equal the constant.
    if (static_cast<unsigned char>(key) != 0xDF)
        return;
    edit.setSelText("&szlig;");
    // Zero tells the edit that the key is dealt with; otherwise the sharp s would follow its
    // entity into the text.
    key = 0;
}

void commit(QWidget *w, const QString &text)
{
    // Delivers text the way an input method does, without a key press.
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

TEST(Edit, TypedAndCommittedCharacters)
{
    // The filter handles just the sharp s. The division sign belongs to the one-byte set and stays
    // as it is, while the arrow and the emoji become references.
    const struct {
        const char *name;
        QString typed;
        QString result;
    } cases[] = {
        {"sharp s", QStringLiteral("\u00DF"), "&szlig;"},
        {"divide", QStringLiteral("\u00F7"), QStringLiteral("\u00F7")},
        {"two characters", QStringLiteral("\u00DFa"), "&szlig;a"},
        {"arrow", QStringLiteral("\u2192"), "&#8594;"},
        {"beyond U+FFFF", QStringLiteral("\U0001F600"), "&#128512;"},
    };
    for (bool byCommit : {false, true}) {
        for (const auto &c : cases) {
            TEdit edit;
            edit.OnKeyPress = [&edit](char &key) { entityFilter(edit, key); };
            if (byCommit)
                commit(&edit, c.typed);
            else
                QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, c.typed, Qt::NoModifier);
            EXPECT_EQ(edit.Text(), c.result) << c.name << (byCommit ? " (commit)" : " (key)");
            // The caret must stand behind all that was inserted, for example at 7 after "&szlig;".
            EXPECT_EQ(edit.SelStart(), c.result.size()) << c.name;
        }
    }
}

TEST(Edit, HookMayReplaceOrSwallow)
{
    TEdit edit;
    std::vector<int> seen;
    edit.OnKeyPress = [&](char &key) {
        seen.push_back(static_cast<unsigned char>(key));
        if (key == 'a')
            key = 'b';
        else if (key == 'q')
            key = 0;
    };
    QTest::keyClicks(&edit, "aqc");
    commit(&edit, "a");
    // The committed "a" reaches the hook like a typed one. The hook sees each character before its
    // change, and the swallowed q leaves no trace in the text.
    EXPECT_EQ(seen, (std::vector<int>{'a', 'q', 'c', 'a'}));
    EXPECT_EQ(edit.Text(), "bcb");
}

TEST(Edit, SelectionAndChange)
{
    TEdit edit;
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    edit.setText("abcdef");
    // Setting the same text again is not counted as a change.
    edit.setText("abcdef");
    EXPECT_EQ(changes, 1);
    edit.setSelStart(4);
    // A negative length selects backwards from the caret: from 4 by 3 gives start 1 and length 3.
    edit.setSelLength(-3);
    EXPECT_EQ(edit.SelStart(), 1);
    EXPECT_EQ(edit.SelLength(), 3);
    EXPECT_EQ(edit.SelText(), "bcd");
    edit.setSelText("X");
    EXPECT_EQ(edit.Text(), "aXef");
    EXPECT_EQ(edit.SelStart(), 2);
    EXPECT_EQ(edit.SelLength(), 0);
    // Replacing an empty selection with nothing is no change, so the count of 3 comes from
    // setText, the X and the typed z.
    edit.setSelText("");
    QTest::keyClicks(&edit, "z");
    EXPECT_EQ(changes, 3);
}

TEST(Edit, PasteOutsideTheSetBecomesReferences)
{
    TEdit edit;
    QApplication::clipboard()->setText(QStringLiteral("a\U0001F600"));
    // The key and the direct call to paste must both convert the clipboard text.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), "a&#128512;");
    edit.paste();
    EXPECT_EQ(edit.Text(), "a&#128512;a&#128512;");
    EXPECT_EQ(edit.SelStart(), edit.Text().size());
}

TEST(Edit, MenuShortcutsWinOverTheEdit)
{
    QMainWindow window;
    auto *edit = new TEdit;
    window.setCentralWidget(edit);
    int fired = 0;
    QAction *copy = window.addAction(QStringLiteral("Copy"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    QObject::connect(copy, &QAction::triggered, [&] { ++fired; });
    window.show();
    QApplication::setActiveWindow(&window);
    // A window's shortcuts work only while it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    // Both the window's action and the edit's own copy command claim this key; the action must get
    // it.
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
}

} // namespace
