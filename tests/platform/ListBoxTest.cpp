/*
 * Drives a shown list box with simulated mouse and key input and with calls from code, and
 * compares the two through the handlers' records. SetUp fills three items and has the click and
 * double-click handlers append the current index to two lists, so a test checks both how often a
 * handler ran and which item it saw.
 */
#include "platform/ListBox.h"

#include <QTest>
#include <gtest/gtest.h>

using lunet::TListBox;

namespace {

class ListBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.resize(160, 200);
        list.setItems({"one", QString::fromUtf16(u"caf\u00C9"), QString(300, 'x')});
        list.OnClick = [this] { clicks << list.ItemIndex(); };
        list.OnDblClick = [this] { doubleClicks << list.ItemIndex(); };
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    // The rectangle is in viewport coordinates, so the mouse events go to the viewport and not to
    // the list.
    QPoint itemPoint(int i) { return list.visualItemRect(list.item(i)).center(); }
    QPoint belowItems() { return {10, list.viewport()->height() - 5}; }

    TListBox list;
    QList<int> clicks, doubleClicks;
};

TEST_F(ListBox, ItemsAreWholeLines)
{
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(1), QString::fromUtf16(u"caf\u00C9"));
    EXPECT_EQ(list.Strings(2).size(), 300);
    EXPECT_EQ(list.Strings(3), "");
    EXPECT_EQ(list.IndexOf("one"), 0);
    EXPECT_EQ(list.IndexOf("on"), -1) << "whole items only";
    EXPECT_EQ(list.textElideMode(), Qt::ElideNone);
}

TEST_F(ListBox, OnClickRunsOnlyForTheUsersChanges)
{
    EXPECT_EQ(list.ItemIndex(), -1);
    list.setItemIndex(1);
    list.setItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_TRUE(clicks.isEmpty()) << "code selects without a click";

    // From no selection the first click selects 1, the second leaves it there and Down moves to 2,
    // so two calls are recorded, not three.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, itemPoint(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, itemPoint(1));
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(clicks, QList<int>({1, 2})) << "the same item again changes nothing";

    // A handler that moves the selection by code is not entered again.
    list.OnClick = [this] {
        // Records before it moves the selection: the click on item 1 adds 1, and the moves to -1
        // and 0 must add nothing.
        clicks << list.ItemIndex();
        list.setItemIndex(-1);
        list.setItemIndex(0);
    };
    clicks.clear();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, itemPoint(1));
    EXPECT_EQ(clicks, QList<int>({1}));
    EXPECT_EQ(list.ItemIndex(), 0);
}

TEST_F(ListBox, DoubleClickOverAnItemOnly)
{
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, itemPoint(2));
    EXPECT_EQ(doubleClicks, QList<int>({2}));
    doubleClicks.clear();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, belowItems());
    EXPECT_TRUE(doubleClicks.isEmpty());
}

} // namespace
