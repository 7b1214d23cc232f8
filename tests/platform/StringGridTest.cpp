// The string grid: cells outside the grid, typing into a cell, Tab between
// cells, and writes while a cell's editor is open.
#include "platform/Edit.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using lunet::TStringGrid;

class StringGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setColCount(3);
        grid.setRowCount(10);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
    }
    // Typed as the keyboard types, into whatever has the focus: the grid,
    // then the editor the first key opened.
    static void type(const QString &text)
    {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
    }

    TStringGrid grid;
};

TEST_F(StringGridTest, CellsNeverWrittenOrOutsideTheGridReadEmpty)
{
    grid.setCells(2, 9, "last");
    grid.setCells(3, 0, "outside");
    grid.setCells(0, 10, "outside");
    EXPECT_EQ(grid.Cells(2, 9), "last");
    EXPECT_EQ(grid.Cells(1, 1), "");
    EXPECT_EQ(grid.Cells(3, 0), "");
    EXPECT_EQ(grid.Cells(0, 10), "");
    EXPECT_EQ(grid.Cells(-1, 0), "");
}

TEST_F(StringGridTest, TypedTextCountsBeforeTheEditorCloses)
{
    grid.setCurrentCell(1, 1);
    type("agree");
    ASSERT_NE(grid.cellEditor(1, 1), nullptr); // still open
    EXPECT_EQ(grid.Cells(1, 1), "agree");

    // Tab closes it and types on in the next cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type("x");
    EXPECT_EQ(grid.Cells(1, 1), "agree");
    EXPECT_EQ(grid.Cells(2, 1), "x");
}

TEST_F(StringGridTest, ACharacterOutsideTheSetGoesInAsItsReference)
{
    grid.setCurrentCell(0, 0);
    type(QString::fromUtf8("a\u2192"));
    EXPECT_EQ(grid.Cells(0, 0), "a&#8594;");
}

TEST_F(StringGridTest, AColumnClearedWhileItsCellIsEditedStaysEmpty)
{
    grid.setCurrentCell(1, 2);
    type("old");
    grid.setCells(2, 2, "other column");
    grid.clearCol(1);
    EXPECT_EQ(grid.Cells(1, 2), "");
    // Leaving the editor does not bring the typed text back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid.cellEditor(1, 2), nullptr);
    EXPECT_EQ(grid.Cells(1, 2), "");
    EXPECT_EQ(grid.Cells(2, 2), "other column");
}

} // namespace
