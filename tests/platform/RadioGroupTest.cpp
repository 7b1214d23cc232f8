/*
 * Drives a visible radio group of four items in two columns by mouse, keyboard and code, and
 * checks the chosen index, the number of OnClick calls and the button positions.
 */
#include "platform/RadioGroup.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using lunet::TRadioGroup;

namespace {

struct RadioGroupTest : ::testing::Test {
    void SetUp() override
    {
        group.setItems({"None", "Left", "Right", "Center"});
        group.setColumns(2);
        // Set before OnClick is assigned, so the initial choice is not counted.
        group.setItemIndex(0);
        group.OnClick = [this] { ++clicks; };
        group.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
    }
    TRadioGroup group;
    int clicks = 0;
};

TEST_F(RadioGroupTest, ClickRunsOncePerChange)
{
    QTest::mouseClick(group.button(2), Qt::LeftButton);
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(group.button(2), Qt::LeftButton);
    EXPECT_EQ(clicks, 1) << "the item already chosen";
    group.setItemIndex(3);
    EXPECT_EQ(clicks, 2) << "a change by code";
    group.setItemIndex(3);
    EXPECT_EQ(clicks, 2);
    // Index -1 clears the choice, which counts as a change.
    group.setItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(clicks, 3);
}

TEST_F(RadioGroupTest, ArrowKeyMovesTheChoice)
{
    group.button(0)->setFocus();
    QTest::keyClick(group.button(0), Qt::Key_Down);
    // Which item the key reaches is left open; it must be another one, checked and counted once.
    EXPECT_NE(group.ItemIndex(), 0);
    EXPECT_TRUE(group.button(group.ItemIndex())->isChecked());
    EXPECT_EQ(clicks, 1);
}

TEST_F(RadioGroupTest, ItemsFillColumnByColumn)
{
    // Four items in two columns make two rows, so item 2 starts the second column.
    EXPECT_EQ(group.button(0)->x(), group.button(1)->x());
    EXPECT_LT(group.button(0)->y(), group.button(1)->y());
    EXPECT_GT(group.button(2)->x(), group.button(0)->x());
    EXPECT_EQ(group.button(2)->y(), group.button(0)->y());
}

} // namespace
