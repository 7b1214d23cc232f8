// The string grid: cells outside the grid, typing into a cell, Tab between
// cells, writes while a cell's editor is open, and a click that edits.
#include "platform/Edit.h"
#include "platform/StringGrid.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

using lunet::TStringGrid;
using lunet::test::typeIntoFocus;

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
    // Typed into the grid, then into the editor the first key opened.
    static void type(const QString &text) { typeIntoFocus(text); }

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

// A grid in a window beside a button and an edit, clicked as the mouse
// clicks: press and release on the cell, no time between them or after.
class StringGridClickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(button = new QPushButton("Button"));
        column->addWidget(field = new QLineEdit);
        column->addWidget(grid = new TStringGrid);
        grid->setColCount(3);
        grid->setRowCount(5);
        grid->setFixedRows(1);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void click(int col, int row)
    {
        const QPoint at = grid->CellRect(col, row).center() - grid->viewport()->geometry().topLeft();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    QWidget window;
    QPushButton *button;
    QLineEdit *field;
    TStringGrid *grid;
};

TEST_F(StringGridClickTest, TheFirstClickOnACellEditsItWhateverHadTheFocus)
{
    struct Case {
        const char *before;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"the button had the focus, the cell already chosen",
         [&] {
             grid->setCurrentCell(2, 1);
             button->setFocus();
         }},
        {"an edit had the focus, the cell already chosen",
         [&] {
             grid->setCurrentCell(2, 1);
             QTest::mouseClick(field, Qt::LeftButton);
         }},
        {"the grid had the focus on the chosen cell",
         [&] {
             grid->setCurrentCell(2, 1);
             grid->setFocus();
         }},
        {"the button had the focus, another cell chosen",
         [&] {
             grid->setCurrentCell(3, 2);
             button->setFocus();
         }},
        {"another cell was being edited",
         [&] {
             click(2, 3);
             typeIntoFocus("other");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        grid->clearCol(1);
        grid->setCurrentCell(0, 0);
        c.setUp();
        click(1, 2);
        EXPECT_NE(grid->cellEditor(1, 2), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), grid->cellEditor(1, 2));
        typeIntoFocus("typed");
        EXPECT_EQ(grid->Cells(1, 2), "typed");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents(); // the editor closes after the key
        EXPECT_EQ(grid->cellEditor(1, 2), nullptr);
        EXPECT_EQ(grid->Cells(1, 2), "typed");
    }
    // A click on a heading edits nothing.
    click(1, 0);
    EXPECT_EQ(grid->cellEditor(1, 0), nullptr);
}

} // namespace
