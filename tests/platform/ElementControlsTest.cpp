// The check box, the string grid's fixed headings and the combo box's own
// edit field, menu and focus hook.
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/StringGrid.h"
#include "tests/support/QtPrinters.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace lunet;

namespace {

// Setting the state from code counts as a click too, but only if it changes: the first setChecked
// gives 1, the repeated one nothing, and click() unchecks the box and gives 2.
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

TEST(StringGridFixed, HeadingsAreCellsTheUserCannotEdit)
{
    TStringGrid grid;
    grid.setFixed(1, 1);
    grid.setRowCount(3);
    grid.setColCount(3);
    // Cells takes the column first, while Qt's calls below take the row first, so this is the
    // heading of column 1.
    grid.setCells(1, 0, "head");
    EXPECT_EQ(grid.Cells(1, 0), "head");
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    for (const auto &[col, row, editable] : {std::tuple{1, 0, false}, {0, 1, false}, {1, 1, true}}) {
        grid.setCurrentCell(row, col);
        grid.edit(grid.model()->index(row, col));
        EXPECT_EQ(grid.cellEditor(col, row) != nullptr, editable) << col << "," << row;
        grid.closePersistentEditor(grid.item(row, col));
    }
}

TEST(ComboBoxField, TheBoxsOwnEditMenuAndFocusHook)
{
    TComboBox box;
    box.setItems({"one"});
    box.setEditable(true);
    box.setText("typed");
    TEdit *field = box.EditField();
    // The box's line edit is itself the TEdit, the same object at each call, and asking for it
    // does not lose the typed text.
    EXPECT_EQ(qobject_cast<TEdit *>(box.lineEdit()), field);
    EXPECT_EQ(box.EditField(), field);
    EXPECT_EQ(box.Text(), "typed");

    int entered = 0;
    box.OnFocusEnter = [&] { ++entered; };
    QMenu menu;
    box.PopupMenu = &menu;
    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.activateWindow();
    box.setFocus();
    QTest::qWait(20);
    // The window system may refuse the activation, so the expected count follows whether the box
    // really got the focus.
    EXPECT_EQ(entered, box.hasFocus() ? 1 : 0);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
    // The event goes to the inner field, yet the box's menu has to open instead of the field's
    // own.
    QApplication::sendEvent(field, &click);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

} // namespace
