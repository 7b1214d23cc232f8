/*
 * Checks that TColorDialog keeps its colour when the user cancels and otherwise takes the chosen
 * one, and that ColorToHex writes red, green, blue. A scripted user answers each Execute, so
 * expect must come first.
 */
#include "platform/ColorDialog.h"

#include "tests/support/ScriptedUser.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace lunet;

namespace {

TEST(ColorDialog, RemembersTheChosenColourAsRGB)
{
    TColorDialog box;
    box.setColor(clBtnFace);
    // The empty QVariant plays the cancelled dialog.
    test::user().expect("color", "", QVariant());
    EXPECT_FALSE(box.Execute());
    EXPECT_EQ(box.Color(), clBtnFace);

    test::user().expect("color", "", QColor(0, 255, 0));
    ASSERT_TRUE(box.Execute());
    EXPECT_EQ(box.Color(), RGB(0, 255, 0));
    EXPECT_EQ(ColorToHex(box.Color()), "00FF00");
}

TEST(ColorDialog, ColorToHex)
{
    // Small values keep their leading zero, and system colours come out as plain hex colours.
    const std::pair<TColor, const char *> cases[] = {
        {clRed, "FF0000"}, {clBlue, "0000FF"}, {RGB(1, 0xAB, 0x2C), "01AB2C"},
        {clBtnFace, "C0C0C0"}, {clWindowText, "000000"},
    };
    for (const auto &[color, hex] : cases)
        EXPECT_EQ(ColorToHex(color), hex) << hex;
}

} // namespace
