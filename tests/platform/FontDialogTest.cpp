/*
 * Checks that a font dialog keeps its choices between uses, limits the size and takes over what
 * was picked, with two ways of playing the user. The plain tests queue a FontChoice with the
 * scripted user, and Execute hands it back without showing a window. The RealFontDialog tests
 * remove that seam and schedule a function that operates the actual widgets, found by object name,
 * once Execute has opened them. In both ways the answer must be prepared before Execute, which
 * blocks until the dialog ends.
 */
#include "platform/FontDialog.h"

#include "tests/support/ScriptedUser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lunet;

namespace {

TEST(FontDialog, KeepsTheChoicesOfTheLastUse)
{
    TFontDialog dialog;
    const FontChoice chosen{"Arial", 12, true, true, false, false, clRed};
    test::user().expect("font", "", QVariant::fromValue(chosen));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font(), chosen);

    // Font() gives access to the stored choice itself, so this write lasts. The cancelled use
    // below must keep the new size as well as the name from the first use.
    dialog.Font().size = 3;
    test::user().expect("font", "", QVariant());
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Font().name, "Arial");
    EXPECT_EQ(dialog.Font().size, 3);
}

// Sizes are clamped to 1 to 999 rather than refused: 0 becomes 1 and 1200 becomes 999, while both
// limits pass unchanged.
TEST(FontDialog, SizeStaysInRange)
{
    TFontDialog dialog;
    for (const auto &[asked, kept] : {std::pair{0, 1}, {1, 1}, {999, 999}, {1200, 999}}) {
        test::user().expect("font", "", QVariant::fromValue(FontChoice{"Arial", asked}));
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.Font().size, kept) << asked;
    }
}

// The real dialog, driven once it is up.
void whenOpen(const std::function<void(QDialog &)> &act)
{
    // The timer fires once an event loop runs, which is the one the modal dialog starts inside
    // Execute. The function is copied, because whenOpen has returned by then.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

class RealFontDialog : public ::testing::Test {
protected:
    // Without the seam Execute opens the real dialog. TearDown puts the forwarding to the scripted
    // user back, on which the tests outside this fixture depend.
    void SetUp() override { UserSeam::uninstall(); }
    void TearDown() override { UserSeam::install([](const Prompt &p) { return test::user().answer(p); }); }
};

TEST_F(RealFontDialog, TypedSizeAndAPresetColourOutsideTheList)
{
    TFontDialog dialog;
    dialog.Font() = FontChoice{"Liberation Mono", 3, false, true, false, false, RGB(1, 2, 3)};
    QStringList colours;
    whenOpen([&](QDialog &d) {
        auto *colour = d.findChild<QComboBox *>("Color");
        for (int i = 0; i < colour->count(); ++i)
            colours << colour->itemText(i);
        auto *size = d.findChild<QComboBox *>("Size");
        auto *ok = d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        // Typed text is checked as it changes: 0 is below the range and disables OK, 500 enables
        // it again.
        size->setEditText("0");
        EXPECT_FALSE(ok->isEnabled());
        size->setEditText("500");
        EXPECT_TRUE(ok->isEnabled());
        d.findChild<QCheckBox *>("StrikeOut")->setChecked(true);
        ok->click();
    });
    ASSERT_TRUE(dialog.Execute());
    // Black to White fill indexes 0 to 15, and one more entry follows when the preset colour is
    // none of them.
    ASSERT_EQ(colours.size(), 17);
    EXPECT_EQ(colours.first(), "Black");
    EXPECT_EQ(colours[15], "White");
    // The colour box was not touched, so the preset RGB(1, 2, 3) must come back exactly. The size
    // and the strike-out flag, the sixth member, are the changes.
    EXPECT_EQ(dialog.Font(), (FontChoice{"Liberation Mono", 500, false, true, false, true, RGB(1, 2, 3)}));
}

TEST_F(RealFontDialog, CancelKeepsTheChoices)
{
    TFontDialog dialog;
    dialog.Font() = FontChoice{"Liberation Mono", 3, false, false, false, false, clNavy};
    whenOpen([](QDialog &d) {
        // Picks Black before rejecting, so a dialog that stored changes at once would lose clNavy
        // here.
        d.findChild<QComboBox *>("Color")->setCurrentIndex(0);
        d.reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Font().color, clNavy);
}

} // namespace
