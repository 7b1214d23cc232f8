// The roll-ups on an editor host that is only a memo: no main window, no
// preview, nothing of the shell.
#include "platform/BitBtn.h"
#include "platform/Edit.h"
#include "platform/EditorHost.h"
#include "platform/Memo.h"
#include "platform/SpinEdit.h"
#include "tests/tools/MemoHost.h"
#include "tools/ListRollUps.h"
#include "tools/TextRollUps.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

// Google Test builds a new fixture for each test, so every test gets its own host and memo.
// CaretRow and CaretCol live outside the fixture.
class BareHostTest : public ::testing::Test {
protected:
    void setPage(const QString &text, int selStart, int selLength = 0)
    {
        // The text goes in first because the selection's offsets refer to it. A line break counts
        // as two characters: in "one\r\ntwo", the "o" of "two" is at 7.
        host.memo.setText(text);
        host.memo.setSelStart(selStart);
        host.memo.setSelLength(selLength);
    }

    MemoHost host;
};

TEST_F(BareHostTest, TableGoesAboveTheCaretsLineOfTheHostsMemo)
{
    TTableRollUp table(&host);
    table.create();
    EXPECT_EQ(table.parentWidget(), nullptr);
    table.RowValue->setValue(2);
    table.ColumnValue->setValue(1);
    table.Border->setChecked(true);
    setPage("one\r\ntwo\r\nthree", 7, 2); // "o" of "two" and its line break

    table.BitBtn1->Click();

    // The block goes in at 5, the start of the caret's line, although the caret stood at 7. The
    // caret ends up behind the block, before "two", while CaretRow and CaretCol keep the place it
    // had before the insertion: row 1, column 7 - 5 = 2, both from 0.
    const QString block = "<table border >\r\n<tr>\r\n<td>Cell:1,1</td>\r\n<tr>\r\n<td>Cell:2,1</td>\r\n</table>\r\n";
    EXPECT_EQ(host.memo.Text(), "one\r\n" + block + "two\r\nthree");
    EXPECT_EQ(host.memo.SelStart(), 5 + block.size());
    EXPECT_EQ(CaretRow, 1);
    EXPECT_EQ(CaretCol, 2);
    EXPECT_EQ(host.locationsShown, 1);
    EXPECT_EQ(host.reloads, 0);
}

TEST_F(BareHostTest, HeadingGoesInAtTheCaretAndTheSelectionStaysBehindIt)
{
    THeadingRollUp heading(&host);
    heading.create();
    heading.HeadingSize->setValue(2);
    heading.Center->setChecked(true);
    heading.RollUpText->setText("x");
    setPage("ab\r\ncd", 5, 1); // "d"

    heading.BitBtn1->Click();

    // The selected "d" is neither replaced nor left selected: the tag goes in before it at 5, and
    // the caret stops between the two.
    const QString tag = "<h2><center>x</center></h2>";
    EXPECT_EQ(host.memo.Text(), "ab\r\nc" + tag + "d");
    EXPECT_EQ(host.memo.SelStart(), 5 + tag.size());
    EXPECT_EQ(host.memo.SelLength(), 0);
    EXPECT_EQ(CaretRow, 1);
    EXPECT_EQ(CaretCol, 1);
}

TEST_F(BareHostTest, TaggingTheSelectionWrapsItOnTheHostsMemo)
{
    const struct {
        const char *name;
        int selLength;
        QString text;
        int selStart, selLengthAfter;
    } cases[] = {
        {"a selection: both tags and the text stay selected", 2, "a<b>bc</b>d", 1, 9},
        {"no selection: the caret between the tags", 0, "a<b></b>bcd", 4, 0},
    };
    // InsertSelected gets only the opening tag and supplies the closing one. With "bc" selected,
    // the new selection is 3 + 2 + 4 = 9 characters from 1; with nothing selected, the caret moves
    // to 1 + 3 = 4.
    for (const auto &c : cases) {
        setPage("abcd", 1, c.selLength);
        host.InsertSelected("<b>");
        EXPECT_EQ(host.memo.Text(), c.text) << c.name;
        EXPECT_EQ(host.memo.SelStart(), c.selStart) << c.name;
        EXPECT_EQ(host.memo.SelLength(), c.selLengthAfter) << c.name;
    }
}

} // namespace
