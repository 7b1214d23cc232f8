// The tab set: its change event by code and by the user, a refused change,
// and a disabled set.
#include "platform/TabSet.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using lunet::TTabSet;

// The handler notes each index it is asked about before it decides, so changes holds refused
// requests as well as accepted ones. With refused at -1, which is no tab's index, everything is
// allowed until a test sets it.
class TabSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tabs.setTabs({"One", "Two", "Three"});
        tabs.OnChange = [this](int newTab, bool &allow) {
            changes << newTab;
            allow = newTab != refused;
        };
        tabs.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    }

    TTabSet tabs;
    QList<int> changes;
    int refused = -1;
};

TEST_F(TabSetTest, SettingTheIndexRunsTheChangeOnlyWhenItDiffers)
{
    EXPECT_EQ(tabs.Tabs(), QStringList({"One", "Two", "Three"}));
    EXPECT_EQ(tabs.shape(), QTabBar::RoundedSouth);
    EXPECT_EQ(tabs.TabIndex(), 0);
    tabs.setTabIndex(2);
    tabs.setTabIndex(2);
    tabs.setTabIndex(1);
    // The second call for tab 2 finds it already shown and does not reach the handler, so the list
    // is 2, 1 and not 2, 2, 1.
    EXPECT_EQ(changes, QList<int>({2, 1}));
    EXPECT_EQ(tabs.TabIndex(), 1);
}

TEST_F(TabSetTest, ARefusedChangeKeepsTheTabShown)
{
    refused = 2;
    tabs.setTabIndex(2);
    EXPECT_EQ(tabs.TabIndex(), 0);
    tabs.setTabIndex(1);
    EXPECT_EQ(tabs.TabIndex(), 1);
    // The refused 2 is listed too: the handler was asked, and only its answer kept tab 0 in place.
    EXPECT_EQ(changes, QList<int>({2, 1}));
}

TEST_F(TabSetTest, ADisabledSetTakesNeitherClicksNorKeys)
{
    tabs.setEnabled(false);
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());
    QTest::keyClick(&tabs, Qt::Key_Right);
    EXPECT_EQ(tabs.TabIndex(), 0);
    EXPECT_TRUE(changes.isEmpty());

    // The same click on the enabled set works, which shows that it was aimed at a tab.
    tabs.setEnabled(true);
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());
    EXPECT_EQ(tabs.TabIndex(), 2);
}

} // namespace
