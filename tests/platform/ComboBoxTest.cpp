// The combo box's drop-down event: the items refilled as the list opens,
// the typed text kept.
#include "platform/ComboBox.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ComboBoxTest, TheListIsRefilledAsItOpensAndTheTextStays)
{
    lunet::TComboBox box;
    box.setEditable(true);
    int fills = 0;
    box.OnDropDown = [&] { box.setItems({"a", "b", QString::number(++fills)}); };
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setText("typed ");
    for (int opening = 1; opening <= 2; ++opening) {
        box.showPopup();
        box.hidePopup();
        EXPECT_EQ(box.count(), 3);
        EXPECT_EQ(box.itemText(2), QString::number(opening));
        EXPECT_EQ(box.Text(), "typed ");
    }
    box.setItems({});
    box.setText("");
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.Text(), "");
}

} // namespace
