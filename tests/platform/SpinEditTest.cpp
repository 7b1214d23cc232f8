/*
 * Checks how TSpinEdit reads free text as a number and when it enforces its bounds. The text may
 * hold anything, and Value gives a number within the bounds for it. Losing the focus rewrites an
 * out-of-range number, while setValue and the arrow keys write a bounded one directly. An edit
 * whose limits are both 0 is unbounded. The last test covers the arrows' colour when the parent's
 * palette changes.
 */
#include "platform/SpinEdit.h"

#include <QTest>
#include <gtest/gtest.h>

using lunet::TSpinEdit;

namespace {

TEST(SpinEdit, TextReadsAsValue)
{
    // Text that is not a whole number reads as the minimum, 1 or 0 here. 99999999999 does not fit
    // an int and counts as such text, so the bounded edit gives 1 and not 7; 2147483647 does fit
    // and is clamped to 7.
    const struct {
        const char *text;
        int bounded;   // a 1..7 edit
        int unbounded; // min = max = 0
    } cases[] = {
        {"7", 7, 7},     {"-3", 1, -3}, {"+4", 4, 4},   {" 5 ", 5, 5},
        {"", 1, 0},      {"abc", 1, 0}, {"12x", 1, 0},  {"3.5", 1, 0},
        {"99999999999", 1, 0}, {"9", 7, 9}, {"2147483647", 7, 2147483647},
    };
    for (const auto &c : cases) {
        TSpinEdit bounded;
        bounded.setMinValue(1);
        bounded.setMaxValue(7);
        bounded.setText(c.text);
        EXPECT_EQ(bounded.Value(), c.bounded) << '"' << c.text << '"';
        TSpinEdit unbounded;
        unbounded.setText(c.text);
        EXPECT_EQ(unbounded.Value(), c.unbounded) << '"' << c.text << '"';
        EXPECT_EQ(unbounded.Text(), c.text) << "the text is free";
    }
}

TEST(SpinEdit, FocusLossClampsANumberOnlyInABoundedEdit)
{
    QWidget window;
    auto *bounded = new TSpinEdit(&window);
    bounded->setMinValue(1);
    bounded->setMaxValue(7);
    auto *unbounded = new TSpinEdit(&window);
    auto *other = new TSpinEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Keyboard focus belongs to the active window, so without this the focus changes below might
    // not reach the edits.
    window.activateWindow();

    const struct {
        TSpinEdit *edit;
        const char *typed;
        const char *after;
    } cases[] = {{bounded, "9", "7"}, {bounded, "-2", "1"}, {bounded, "abc", "abc"},
                 {bounded, "5", "5"}, {unbounded, "9999", "9999"}};
    for (const auto &c : cases) {
        c.edit->setFocus();
        c.edit->setText(c.typed);
        // Moving the focus away sets off the clamping. "abc" stays as typed, although Value would
        // read it as 1.
        other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(c.edit->Text(), c.after) << c.typed;
    }
}

TEST(SpinEdit, CodeAndArrowsKeepTheBounds)
{
    TSpinEdit edit;
    edit.setMinValue(1);
    edit.setMaxValue(7);
    edit.setValue(0);
    EXPECT_EQ(edit.Text(), "1");
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.Value(), 1);
    // Ten steps from 1 would reach 11, but they stop at 7. The single step down then gives 6, so
    // the surplus presses were not stored.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.Text(), "7");
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.Text(), "6");

    TSpinEdit free;
    free.setValue(-5);
    QTest::keyClick(&free, Qt::Key_Down);
    EXPECT_EQ(free.Text(), "-6");
    free.setText("abc");
    QTest::keyClick(&free, Qt::Key_Up);
    // With no limits set the minimum is 0, so one step up gives 1.
    EXPECT_EQ(free.Text(), "1") << "a non-number steps from the minimum";
}

// The style draws the arrows in the window-text colour: on a panel with
// light text (white or yellow on navy) they would vanish on the spin
// buttons' light face. They keep the colour of a button's text, also when
// the panel's colours change after the edit is made.
TEST(SpinEdit, ArrowsKeepTheButtonTextColourOnAColouredPanel)
{
    QWidget panel;
    auto *spin = new TSpinEdit(&panel);
    const auto arrowsFollowButtons = [spin] {
        const QPalette p = spin->palette();
        // A palette holds separate colours for each group, so a fix in the active group alone
        // would not show in an inactive window or a disabled edit.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(p.color(group, QPalette::WindowText), p.color(group, QPalette::ButtonText)) << group;
    };
    QPalette yellow = panel.palette();
    yellow.setColor(QPalette::WindowText, Qt::yellow);
    // The new palette passes down to the child edit, which must then put its own arrow colour
    // back.
    panel.setPalette(yellow);
    arrowsFollowButtons();
    QPalette red = panel.palette();
    red.setColor(QPalette::ButtonText, Qt::darkRed);
    panel.setPalette(red);
    arrowsFollowButtons();
    // Comparing the two roles alone would also pass if the edit had ignored the panel's new
    // colour; this shows that the red arrived.
    EXPECT_EQ(spin->palette().color(QPalette::WindowText), QColor(Qt::darkRed));
}

} // namespace
