// The string grid's fixed cells: set by code only, the fixed column staying
// put when the grid scrolls sideways, and where a press lands.
#include "platform/StringGrid.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using lunet::TStringGrid;

class StringGridFixedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setColCount(50);
        grid.setRowCount(20);
        grid.setDefaultRowHeight(20);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        grid.setCells(0, 3, "rect");
        grid.resize(300, 100);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // A press in the middle of a cell, as the grid's own coordinates give it.
    void press(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at = grid.CellRect(col, row).center() - grid.viewport()->geometry().topLeft();
        QTest::mousePress(grid.viewport(), button, {}, at);
        QTest::mouseRelease(grid.viewport(), button, {}, at);
    }

    TStringGrid grid;
};

TEST_F(StringGridFixedTest, TheFixedColumnStaysPutWhenScrollingSideways)
{
    const QRect before = grid.CellRect(0, 3);
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    EXPECT_EQ(grid.CellRect(0, 3), before);
    EXPECT_EQ(grid.MouseCoord(before.center().x(), before.center().y()), QPoint(0, 3));
    // A double click there edits neither the fixed cell nor the one under it.
    const QPoint inView = before.center() - grid.viewport()->geometry().topLeft();
    const int under = grid.indexAt(inView).column();
    ASSERT_GT(under, 0);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, inView);
    EXPECT_EQ(grid.cellEditor(under, 3), nullptr);
    EXPECT_EQ(grid.cellEditor(0, 3), nullptr);
}

TEST_F(StringGridFixedTest, PressesReportTheirCellAndFixedCellsStayUnedited)
{
    QList<QPoint> pressed;
    grid.OnMouseDown = [&](Qt::MouseButton b, int x, int y) {
        if (b == Qt::LeftButton)
            pressed << grid.MouseCoord(x, y);
    };
    grid.setRow(2);
    press(0, 3);
    press(2, 1, Qt::RightButton);
    press(2, 4);
    EXPECT_EQ(pressed, QList<QPoint>({{0, 3}, {2, 4}}));
    EXPECT_EQ(grid.Row(), 4);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                       grid.CellRect(0, 3).center() - grid.viewport()->geometry().topLeft());
    EXPECT_EQ(grid.cellEditor(0, 3), nullptr);
    EXPECT_EQ(grid.Cells(0, 3), "rect");
}

TEST_F(StringGridFixedTest, ScrollingIsReported)
{
    int scrolls = 0;
    grid.OnScroll = [&] { ++scrolls; };
    const int top = grid.CellRect(0, 3).top();
    grid.verticalScrollBar()->setValue(2);
    EXPECT_GT(scrolls, 0);
    EXPECT_NE(grid.CellRect(0, 3).top(), top);
}

} // namespace
