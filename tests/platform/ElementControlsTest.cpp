// The tab set, string grid, check box and drop-down hooks of the class
// library's controls.
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/StringGrid.h"
#include "platform/TabSet.h"
#include "tests/support/QtPrinters.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace lunet;

namespace {

TEST(TabSet, ANewIndexAsksFirstAndTheSameOneDoesNothing)
{
    TTabSet tabs;
    tabs.setTabs({"a", "b", "c"});
    QList<int> asked;
    bool allow = true;
    tabs.OnChange = [&](int tab, bool &allowChange) {
        asked << tab;
        allowChange = allow;
    };
    tabs.setTabIndex(0);
    tabs.setTabIndex(2);
    EXPECT_EQ(tabs.TabIndex(), 2);
    allow = false;
    tabs.setCurrentIndex(1); // as a click on the tab does
    EXPECT_EQ(tabs.TabIndex(), 2);
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_EQ(asked, (QList<int>{2, 1}));
    EXPECT_EQ(tabs.shape(), QTabBar::RoundedSouth);
}

TEST(StringGrid, CellsCountTheFixedRowAndColumnAndSurviveResizing)
{
    TStringGrid grid;
    grid.setRowCount(3);
    grid.setColCount(3);
    grid.setCells(1, 1, "r1c1");
    grid.setCells(2, 2, "r2c2");
    grid.setCells(1, 0, "head");
    EXPECT_EQ(grid.Cells(1, 1), "r1c1");
    EXPECT_EQ(grid.Cells(1, 0), "head");
    EXPECT_EQ(grid.Cells(5, 1), "");
    EXPECT_EQ(grid.Cells(1, 9), "");
    grid.setRowCount(2);
    grid.setColCount(5);
    EXPECT_EQ(grid.Cells(1, 1), "r1c1");
    EXPECT_EQ(grid.Cells(2, 2), "");
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.ColCount(), 5);

    TStringGrid list;
    list.setFixedCols(0);
    list.setColCount(1);
    list.setRowCount(100);
    list.setCells(0, 99, "last");
    EXPECT_EQ(list.Cells(0, 99), "last");
    EXPECT_EQ(list.Cells(0, 100), "");
}

TEST(CheckBox, ClickRunsOncePerChangeOfState)
{
    TCheckBox box;
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    box.setChecked(true);
    box.setChecked(true);
    box.click();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box.Checked());
}

TEST(ComboBox, TheDropDownMayReplaceTheItemsAndKeepsTheText)
{
    TComboBox box;
    box.EditField();
    box.setItems({"one", "two"});
    box.setText("typed");
    int changes = 0;
    box.OnChange = [&] { ++changes; };
    box.OnDropDown = [&] { box.setItems({"x", "y", "z"}); };
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    box.hidePopup();
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.Text(), "typed");
    EXPECT_EQ(changes, 0);
    EXPECT_NE(qobject_cast<TEdit *>(box.lineEdit()), nullptr);
}

} // namespace
