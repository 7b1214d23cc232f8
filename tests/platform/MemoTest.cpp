/*
 * Checks the memo's text positions, displayed rows, insertions, change events, input paths and
 * length limit against worked tables. The fixture shows a memo ten fixed-width characters wide, so
 * the row counts and row starts in the tables follow from plain division. A line break counts as
 * two positions, and rows are the wrapped lines on display while logical lines ignore the wrap.
 * Tests write by code, keys, input-method commits, paste or drop, then compare text, caret, undo
 * steps and event counts. The limit tests add a beep counter and a start method that prepares
 * text, limit and selection in that order.
 */
#include "platform/Memo.h"

#include "platform/Beep.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using lunet::TMemo;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A memo in Liberation Mono at a fixed pixel size, exactly `columns`
// characters wide, shown (Qt wraps only what has a width).
class MemoFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        memo = std::make_unique<TMemo>();
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPixelSize(20);
        // Without kerning a run of characters is as wide as their advances added up, which
        // setColumns relies on.
        font.setKerning(false);
        memo->setFont(font);
        // A bar that came and went with the length of the text would change the viewport width and
        // with it the number of columns.
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->resize(300, 200);
        memo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(memo.get()));
        setColumns(10);
    }

    // Works backwards from the wanted text width: the frame and scroll bar, the document margin on
    // both sides and the columns are added up to a widget width. The extra half advance absorbs
    // rounding without making room for one more character: with an advance of 12, ten columns get
    // 126 pixels, and an eleventh would need 132.
    void setColumns(int columns)
    {
        const qreal advance = QFontMetricsF(memo->font()).horizontalAdvance(QLatin1Char('x'));
        const int chrome = memo->width() - memo->viewport()->width();
        const int margin = int(2 * memo->document()->documentMargin());
        memo->resize(chrome + margin + int(columns * advance + advance / 2), memo->height());
        // Lets pending resize and layout work finish before a test reads rows.
        QApplication::processEvents();
    }

    // The caret location as the main window computes it: zero-based row and
    // column of the selection start on the displayed rows.
    std::pair<int, int> location() const
    {
        // Both calls count displayed rows, so a caret on a wrapped continuation gets that row's
        // number and a column counted from its start.
        const int row = memo->LineFromChar(memo->SelStart());
        return {row, memo->SelStart() - memo->LineIndex(row)};
    }

    std::unique_ptr<TMemo> memo;
};

using MemoPositions = MemoFixture;

TEST_F(MemoPositions, LineBreakCountsTwo)
{
    // The positions are a 0, b 1, the break 2 and 3, c 4, d 5 and the end 6. One step left from 6
    // gives 5, which is column 1 of the row starting at 4.
    memo->setText("ab" + CRLF + "cd");
    ASSERT_EQ(memo->GetTextLen(), 6);
    memo->setSelStart(6);
    QTest::keyClick(memo.get(), Qt::Key_Left);
    EXPECT_EQ(memo->SelStart(), 5);
    EXPECT_EQ(location(), std::make_pair(1, 1)); // "Row: 2", "Col: 2"

    // Dragged from the end backwards: the start is the lower end.
    memo->setSelStart(6);
    QTest::keyClick(memo.get(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(memo.get(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(memo->SelStart(), 4);
    EXPECT_EQ(memo->SelLength(), 2);
    EXPECT_EQ(memo->SelText(), "cd");

    memo->setSelStart(3); // between CR and LF
    // A position inside a break moves back to the front of it, so the caret cannot split the pair.
    EXPECT_EQ(memo->SelStart(), 2);
    EXPECT_EQ(memo->SelLength(), 0);

    // Four positions from 1 take in b, both halves of the break and c.
    memo->setSelStart(1);
    memo->setSelLength(4);
    EXPECT_EQ(memo->SelText(), "b" + CRLF + "c");
}

TEST_F(MemoPositions, LongWordWrapsAnywhere)
{
    memo->setText(QString(25, 'x'));
    ASSERT_EQ(memo->Lines.Count(), 3);
    EXPECT_EQ(memo->Lines[0], QString(10, 'x'));
    EXPECT_EQ(memo->Lines[1], QString(10, 'x'));
    EXPECT_EQ(memo->Lines[2], QString(5, 'x'));
    // The wrap adds no characters, so row starts are plain multiples of ten: 0, 10 and 20.
    EXPECT_EQ(memo->LineIndex(2), 20);
    EXPECT_EQ(memo->LineIndex(3), -1);
    memo->setSelStart(10); // the soft wrap belongs to the row starting there
    EXPECT_EQ(location(), std::make_pair(1, 0));

    // Emptying keeps the wrap.
    memo->Clear();
    memo->setText(QString(25, 'x'));
    EXPECT_EQ(memo->Lines.Count(), 3);
}

TEST_F(MemoPositions, WordsWrapAtBlanks)
{
    // "one two " fills 8 columns and "three" would reach 13, so it moves down; "three four" then
    // fits the ten exactly. The blank at the wrap stays at the end of the upper row, or the row
    // starts would no longer add up.
    memo->setText("one two three four" + CRLF + "five");
    ASSERT_EQ(memo->Lines.Count(), 3);
    EXPECT_EQ(memo->Lines[0], "one two ");
    EXPECT_EQ(memo->Lines[1], "three four");
    EXPECT_EQ(memo->Lines[2], "five");
    // The first line has 18 characters at 0 to 17 and its break takes 18 and 19, so the next line
    // starts at 20 and position 19 still belongs to row 1.
    EXPECT_EQ(memo->LineIndex(2), 20);
    EXPECT_EQ(memo->LineFromChar(19), 1); // the CR of the first line
}

// A break at the very end opens an empty row that the caret can reach but Count does not include.
// So a lone break counts 1, two breaks after A count 2, and only the empty text counts 0.
TEST_F(MemoPositions, CountLeavesOutTheRowAfterAFinalBreak)
{
    const struct {
        QString text;
        int count;
    } cases[] = {
        {"", 0}, {"A", 1}, {"A" + CRLF, 1}, {"A" + CRLF + CRLF, 2}, {CRLF, 1},
        {"A" + CRLF + "B", 2}, {QString(25, 'x') + CRLF, 3},
    };
    for (const auto &c : cases) {
        memo->setText(c.text);
        EXPECT_EQ(memo->Lines.Count(), c.count) << c.text.toStdString();
    }
}

TEST_F(MemoPositions, RowsBelowTheViewAreCounted)
{
    // Each line of 25 wraps into three rows, so 200 lines make 600. The caret goes to the end and
    // the view back to the top, which leaves the last rows far outside what is shown when the
    // width changes.
    QStringList lines(200, QString(25, 'x'));
    memo->setLogicalLines(lines);
    memo->setSelStart(memo->GetTextLen());
    memo->verticalScrollBar()->setValue(0);
    // A new width: Qt drops every layout and lays out only what it shows.
    setColumns(12);
    setColumns(10);
    // The caret's zero-based row must be 599, which only comes out if the rows of all the lines
    // above it are known.
    EXPECT_EQ(location().first + 1, 600);
    EXPECT_EQ(memo->Lines.Count(), 600);
    EXPECT_EQ(memo->Lines[599], QString(5, 'x'));
}

// The steps build on each other, so their order matters and a count holds only after the steps
// before it. At six columns the 25 characters take five rows and y one, giving 6. With the line of
// seven inserted they take 5 + 2 + 1 = 8. Doubling the font size leaves room for three characters
// in the same width, hence 9 + 3 + 1 = 13.
TEST_F(MemoPositions, RowsFollowEveryChangeOfTextAndLayout)
{
    memo->setLogicalLines({QString(25, 'x'), "y"});
    ASSERT_EQ(memo->Lines.Count(), 4);
    const struct {
        const char *name;
        std::function<void()> change;
        int count;
        QString lastRow;
    } steps[] = {
        {"narrower", [&] { setColumns(6); }, 6, "y"},
        {"written in front", [&] { memo->setSelStart(0); memo->setSelText(QString(6, 'z')); }, 7, "y"},
        {"undone", [&] { memo->undo(); }, 6, "y"},
        {"line inserted", [&] { memo->Lines.Insert(5, QString(7, 'w')); }, 8, "y"},
        {"larger font", [&] { QFont f = memo->font(); f.setPixelSize(40); memo->setFont(f); }, 13, "y"},
        {"smaller font", [&] { QFont f = memo->font(); f.setPixelSize(20); memo->setFont(f); }, 8, "y"},
        {"no wrap", [&] { memo->setWordWrap(false); }, 3, "y"},
        {"wrap", [&] { memo->setWordWrap(true); }, 8, "y"},
        {"wider", [&] { setColumns(10); }, 5, "y"},
        {"break removed",
         [&] {
             // The line of 25 and its break end at 26 and the seven w take 27 to 33, so 34 and 35
             // are the break before y. Without it w and y join to eight characters in one row, and
             // the count is 3 + 1.
             memo->setSelStart(34);
             memo->setSelLength(2);
             memo->setSelText("");
         },
         4, QString(7, 'w') + "y"},
        {"emptied", [&] { memo->Clear(); }, 0, ""},
        {"written", [&] { memo->setText(QString(35, 'v')); }, 4, QString(5, 'v')},
    };
    for (const auto &s : steps) {
        s.change();
        QApplication::processEvents();
        EXPECT_EQ(memo->Lines.Count(), s.count) << s.name;
        // After the memo is emptied the count is 0 and this reads row -1, which must come back as
        // an empty string.
        EXPECT_EQ(memo->Lines[memo->Lines.Count() - 1], s.lastRow) << s.name;
    }
}

TEST_F(MemoPositions, RowsOfAMemoFilledBeforeItIsShownWrapOnceShown)
{
    // Font, scroll bar policy and size are copied from the fixture's memo so that this one is ten
    // columns wide as well.
    TMemo later;
    later.setFont(memo->font());
    later.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    later.resize(memo->size());
    later.setText(QString(25, 'x'));
    // Nothing has been wrapped before the first show, so the line still counts as one row; showing
    // it must bring the count to three.
    EXPECT_EQ(later.Lines.Count(), 1);
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    EXPECT_EQ(later.Lines.Count(), 3);
    EXPECT_EQ(later.Lines[2], QString(5, 'x'));
}

TEST_F(MemoPositions, NoBreakSpaceStaysInBothViews)
{
    // QTextDocument::toPlainText turns no-break spaces into ordinary ones, so text read that way
    // would fail here. The whole text, the logical lines, the rows and the selected text are each
    // checked.
    const QString text = QStringLiteral("a\u00A0b") + CRLF + QStringLiteral("\u00A0");
    memo->setText(text);
    EXPECT_EQ(memo->Text(), text);
    EXPECT_EQ(memo->logicalLines(), QStringList({QStringLiteral("a\u00A0b"), QStringLiteral("\u00A0")}));
    EXPECT_EQ(memo->Lines[0], QStringLiteral("a\u00A0b"));
    memo->setSelStart(0);
    memo->setSelLength(3);
    EXPECT_EQ(memo->SelText(), QStringLiteral("a\u00A0b"));
}

TEST_F(MemoPositions, LogicalLinesIgnoreTheWrap)
{
    memo->setLogicalLines({QString(25, 'x'), "", "y"});
    EXPECT_EQ(memo->logicalLines(), QStringList({QString(25, 'x'), "", "y"}));
    EXPECT_EQ(memo->Text(), QString(25, 'x') + CRLF + CRLF + "y");
    // Three rows for the long line and one each for the empty line and y, while logicalLines still
    // gives three entries.
    EXPECT_EQ(memo->Lines.Count(), 5);
}

TEST_F(MemoPositions, LogicalLineStartsCountBreaksAsTwoWhateverTheWrap)
{
    memo->setLogicalLines({QString(25, 'x'), "", "yz"});
    const struct {
        int line, position;
    } cases[] = {{0, 0}, {1, 27}, {2, 29}, {3, -1}, {-1, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(memo->LogicalLineIndex(c.line), c.position) << "line " << c.line;
    EXPECT_EQ(memo->LineIndex(2), 20) << "rows still count the wrap";
}

TEST_F(MemoPositions, WithoutWordWrapRowsAreLines)
{
    memo->setLogicalLines({QString(25, 'x'), "y"});
    memo->setWordWrap(false);
    QApplication::processEvents();
    EXPECT_EQ(memo->Lines.Count(), 2);
    EXPECT_EQ(memo->Lines[0], QString(25, 'x'));
    // Position 27 is the first one behind the 25 characters and their break, so it opens row 1.
    EXPECT_EQ(memo->LineFromChar(27), 1);
}

TEST_F(MemoPositions, SettingSelStartScrollsTheCaretIntoViewOfAnInactiveWindow)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QString::number(i);
    memo->setLogicalLines(lines);
    memo->setSelStart(0);
    // A second window takes the activation away. The assertions make sure of that first, as the
    // test would otherwise pass without touching the inactive case.
    QMainWindow other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(memo->isActiveWindow());

    memo->setSelStart(memo->LogicalLineIndex(150));
    EXPECT_GT(memo->verticalScrollBar()->value(), 0);
    // cursorRect is in viewport coordinates, so it can be compared with the viewport's own
    // rectangle.
    EXPECT_TRUE(memo->viewport()->rect().contains(memo->cursorRect())) << "the caret is in view";
}

// ---- Lines.Insert -----------------------------------------------------------

using MemoLinesInsert = MemoFixture;

// An insertion leaves the caret behind the new row and its break, so looking up the row again
// continues below it. With the caret at 3, X goes in at row 1 and the caret moves to 6, which is
// row 2; Y goes in there and the caret ends at 9. Inserting twice at the fixed row 1 instead puts
// the later text first, which is why that case gives Y before X.
TEST_F(MemoLinesInsert, Table)
{
    struct Step {
        bool locate; // insert at the row of the caret, else at `row`
        int row;
        QString text;
    };
    const struct {
        const char *name;
        QString start;
        int caret;
        std::vector<Step> steps;
        QString result;
        int caretAfter;
    } cases[] = {
        {"located rows", "A" + CRLF + "B" + CRLF + "C", 3, {{true, 0, "X"}, {true, 0, "Y"}},
         "A" + CRLF + "X" + CRLF + "Y" + CRLF + "B" + CRLF + "C", 9},
        {"one row, last first", "A" + CRLF + "B" + CRLF + "C", 3, {{false, 1, "Y"}, {false, 1, "X"}},
         "A" + CRLF + "X" + CRLF + "Y" + CRLF + "B" + CRLF + "C", 6},
        {"row after a final break", "A" + CRLF, 3, {{false, 1, "X"}}, "A" + CRLF + "X" + CRLF, 6},
        {"continuation row", QString(25, 'x'), 10, {{false, 1, "X"}},
         QString(10, 'x') + "X" + CRLF + QString(15, 'x'), 13},
        {"empty memo", "", 0, {{false, 0, "X"}}, "X" + CRLF, 3},
        {"no such row", "A" + CRLF, 3, {{false, 3, "X"}}, "A" + CRLF, 3},
    };
    for (const auto &c : cases) {
        memo->setText(c.start);
        memo->setSelStart(c.caret);
        // The caret's row is looked up anew for each step, because the step before has moved it.
        for (const Step &s : c.steps)
            memo->Lines.Insert(s.locate ? location().first : s.row, s.text);
        EXPECT_EQ(memo->Text(), c.result) << c.name;
        EXPECT_EQ(memo->SelStart(), c.caretAfter) << c.name;
        EXPECT_EQ(memo->SelLength(), 0) << c.name;
    }
}

// Every row of small texts ten columns wide: its text, its first position,
// the row of every position, and an insertion at it, at the row after the
// last (a final empty row included) and at rows that are not there.
TEST_F(MemoLinesInsert, AtEveryRowOfSmallTexts)
{
    const struct {
        QString text;
        std::vector<QString> rows; // every row, the one after a final break included
        std::vector<int> starts;
        // One less than the number of rows where the text ends in a break or is empty.
        int count;
    } cases[] = {
        {"", {""}, {0}, 0},
        {"A", {"A"}, {0}, 1},
        {"A" + CRLF, {"A", ""}, {0, 3}, 1},
        {CRLF, {"", ""}, {0, 2}, 1},
        {"A" + CRLF + CRLF, {"A", "", ""}, {0, 3, 5}, 2},
        {QString(25, 'x'), {QString(10, 'x'), QString(10, 'x'), QString(5, 'x')}, {0, 10, 20}, 3},
        {"one two three four" + CRLF + "five", {"one two ", "three four", "five"}, {0, 8, 20}, 3},
        {QString(25, 'x') + CRLF, {QString(10, 'x'), QString(10, 'x'), QString(5, 'x'), ""}, {0, 10, 20, 27}, 3},
        {"ab" + CRLF + QString(12, 'y') + CRLF + "c", {"ab", QString(10, 'y'), "yy", "c"}, {0, 4, 14, 18}, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        memo->setText(c.text);
        const int rows = int(c.rows.size());
        EXPECT_EQ(memo->Lines.Count(), c.count);
        for (int i = 0; i < rows; ++i) {
            EXPECT_EQ(memo->Lines[i], c.rows[i]) << "row " << i;
            EXPECT_EQ(memo->LineIndex(i), c.starts[i]) << "row " << i;
        }
        // Both neighbours of the valid range read as an empty string and have no start.
        for (int row : {-1, rows}) {
            EXPECT_EQ(memo->Lines[row], "") << "row " << row;
            EXPECT_EQ(memo->LineIndex(row), -1) << "row " << row;
        }
        for (int p = 0; p <= memo->GetTextLen(); ++p) {
            // upper_bound finds the first row starting behind p, and the row before it holds p.
            // With starts 0, 8 and 20, position 8 gives index 2 and so row 1: a position at a wrap
            // belongs to the lower row. Positions inside a break stay with the row the break ends.
            const int row = int(std::upper_bound(c.starts.begin(), c.starts.end(), p) - c.starts.begin()) - 1;
            EXPECT_EQ(memo->LineFromChar(p), row) << "position " << p;
        }

        for (int r = -1; r <= rows + 1; ++r) {
            // Text and caret are put back for each row, so the expected result can be worked out
            // from the case's text alone.
            memo->setText(c.text);
            memo->setSelStart(0);
            memo->Lines.Insert(r, "X");
            // In front of row r; behind the last row at r = rows; else nothing.
            QString result = c.text;
            int caret = 0;
            if (r >= 0 && r < rows) {
                // On a wrapped row this splits the logical line: the break after X becomes a real
                // one in the middle of the long word.
                result.insert(c.starts[r], "X" + CRLF);
                // The inserted X and its break are three characters long, and the caret comes to
                // stand behind them.
                caret = c.starts[r] + 3;
            } else if (r == rows) {
                // Behind the last row the break goes in front of X and none follows it, so the
                // caret ends at the end of the text. For the empty text, whose one row is empty,
                // row 1 therefore gives a break and then X.
                result += CRLF + "X";
                caret = int(result.size());
            }
            EXPECT_EQ(memo->Text(), result) << "row " << r;
            EXPECT_EQ(memo->SelStart(), caret) << "row " << r;
        }
    }
}

// The break is written before the added row, so the text does not end in one and the next Add
// continues directly below.
TEST_F(MemoLinesInsert, AddAppendsARow)
{
    memo->setText("A");
    memo->Lines.Add("B");
    EXPECT_EQ(memo->Text(), "A" + CRLF + "B");
    memo->Lines.Add("C");
    EXPECT_EQ(memo->Text(), "A" + CRLF + "B" + CRLF + "C");
}

TEST_F(MemoLinesInsert, EachWriteIsOneUndoStep)
{
    memo->setText("A" + CRLF + "B");
    memo->Lines.Insert(1, "X");
    memo->setSelStart(0);
    memo->setSelLength(1);
    // Replacing the selected A removes and inserts text, yet a single undo must bring A back and
    // leave the inserted row X alone.
    memo->setSelText("long text");
    memo->undo();
    EXPECT_EQ(memo->Text(), "A" + CRLF + "X" + CRLF + "B");
    memo->undo();
    EXPECT_EQ(memo->Text(), "A" + CRLF + "B");

    {
        // Writes made during the life of this object are undone together. The block ends before
        // undo is called, because the step is closed by the object's destruction.
        TMemo::EditStep step(*memo);
        memo->setSelStart(0);
        memo->setSelText("<b>");
        // Rows read inside a step see the text written so far.
        EXPECT_EQ(memo->Lines[0], "<b>A");
        // The first write moved A from 0 to 3, so 4 is the position right behind it.
        memo->setSelStart(4);
        memo->setSelText("</b>");
    }
    EXPECT_EQ(memo->Text(), "<b>A</b>" + CRLF + "B");
    memo->undo();
    EXPECT_EQ(memo->Text(), "A" + CRLF + "B");
}

TEST_F(MemoLinesInsert, LongRowKeepsEveryCharacter)
{
    memo->setText(QString(300, 'a'));
    // At ten columns position 150 is the start of row 15, so the write falls on a wrap; the four
    // characters of the tag take the caret to 154.
    memo->setSelStart(150);
    memo->setSelText("<br>");
    EXPECT_EQ(memo->Text(), QString(150, 'a') + "<br>" + QString(150, 'a'));
    EXPECT_EQ(memo->SelStart(), 154);
}

// ---- Change event -----------------------------------------------------------

using MemoChange = MemoFixture;

// An event stands for one change of the text, however it is made up: replacing a selection counts
// once, and a write followed by its undo counts twice. Clear runs no event although it empties the
// memo, and neither does writing the text that is already there. Font, colours, width and
// selection do not count.
TEST_F(MemoChange, Table)
{
    const struct {
        const char *name;
        std::function<void(TMemo &)> action;
        int changes;
    } cases[] = {
        {"typing", [](TMemo &m) { QTest::keyClicks(&m, "ab"); }, 2},
        {"SelText", [](TMemo &m) { m.setSelText("x"); }, 1},
        {"SelText over a selection", [](TMemo &m) { m.selectAll(); m.setSelText("y"); }, 1},
        {"Lines.Insert", [](TMemo &m) { m.Lines.Insert(0, "x"); }, 1},
        {"loading", [](TMemo &m) { m.setLogicalLines({"a", "b"}); }, 1},
        {"backspace", [](TMemo &m) { m.moveCursor(QTextCursor::End); QTest::keyClick(&m, Qt::Key_Backspace); }, 1},
        {"cut", [](TMemo &m) { m.selectAll(); m.cut(); }, 1},
        {"undo", [](TMemo &m) { m.setSelText("x"); m.undo(); }, 2},
        {"Clear", [](TMemo &m) { m.Clear(); }, 0},
        {"SelText empty, nothing selected", [](TMemo &m) { m.setSelText(""); }, 0},
        {"same text again", [](TMemo &m) { m.setText("start"); }, 0},
        {"SelText by itself", [](TMemo &m) { m.selectAll(); m.setSelText("start"); }, 0},
        {"font", [](TMemo &m) { QFont f = m.font(); f.setPixelSize(30); m.setFont(f); }, 0},
        {"colours", [](TMemo &m) { QPalette p = m.palette(); p.setColor(QPalette::Base, Qt::red); m.setPalette(p); }, 0},
        {"wrap width", [](TMemo &m) { m.resize(m.width() + 50, m.height()); QApplication::processEvents(); }, 0},
        {"selection", [](TMemo &m) { m.selectAll(); m.setSelStart(2); m.setSelLength(2); }, 0},
    };
    for (const auto &c : cases) {
        // Set while no handler is installed, so the preparation is not counted. The handler is
        // taken out again after the action because it refers to a counter that ends with this
        // round.
        memo->setText("start");
        int changes = 0;
        memo->OnChange = [&] { ++changes; };
        c.action(*memo);
        memo->OnChange = nullptr;
        EXPECT_EQ(changes, c.changes) << c.name;
    }
}

// The handler reads the position itself, so an event run too early would record the old caret.
// Writing three characters at 1 gives 4; inserting r and its break at the front gives 3.
TEST_F(MemoChange, RunsAfterTheCaretHasMoved)
{
    memo->setText("abc");
    memo->setSelStart(1);
    int caret = -1;
    memo->OnChange = [&] { caret = memo->SelStart(); };
    memo->setSelText("xyz");
    EXPECT_EQ(caret, 4);
    memo->Lines.Insert(0, "r");
    EXPECT_EQ(caret, 3);
}

// ---- Keys, input methods, paste ----------------------------------------------

// A key filter as the editor's: accented letters become their entity.
void entityFilter(TMemo &memo, char &key)
{
    // char may be signed, in which case the code would be negative and never equal 0xE9 without
    // the cast.
    const QString entity = static_cast<unsigned char>(key) == 0xE9   ? "&eacute;"
                           : static_cast<unsigned char>(key) == 0xC9 ? "&Eacute;"
                                                                     : QString();
    if (entity.isEmpty())
        return;
    memo.setSelText(entity);
    // Zero tells the memo that the key has been dealt with; otherwise the accented letter would
    // follow its entity into the text.
    key = 0;
}

void commit(QWidget *w, const QString &text)
{
    // A commit carries text without a key press, so it reaches the memo on another path than typed
    // keys.
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

using MemoKeys = MemoFixture;

// Characters pass through the filter one by one, so an accented letter followed by a becomes an
// entity and a plain a. A character outside the memo's eight-bit set is written as a decimal
// reference: U+2192 is 8594. U+1F600 takes two UTF-16 units but must become one reference, 128512,
// not two.
TEST_F(MemoKeys, TypedAndCommittedCharacters)
{
    const struct {
        const char *name;
        QString typed;
        QString result;
    } cases[] = {
        {"e acute", QStringLiteral("\u00E9"), "&eacute;"},
        {"E acute", QStringLiteral("\u00C9"), "&Eacute;"},
        {"times", QStringLiteral("\u00D7"), QStringLiteral("\u00D7")},
        {"copyright", QStringLiteral("\u00A9"), QStringLiteral("\u00A9")},
        {"two characters", QStringLiteral("\u00E9a"), "&eacute;a"},
        {"arrow", QStringLiteral("\u2192"), "&#8594;"},
        {"euro is in the set", QStringLiteral("\u20AC"), QStringLiteral("\u20AC")},
        {"beyond U+FFFF", QStringLiteral("\U0001F600"), "&#128512;"},
    };
    // Keys and commits share one table because both must give the same text and caret.
    for (bool byCommit : {false, true}) {
        for (const auto &c : cases) {
            memo->Clear();
            memo->OnKeyPress = [this](char &key) { entityFilter(*memo, key); };
            if (byCommit)
                commit(memo.get(), c.typed);
            else
                QTest::sendKeyEvent(QTest::Click, memo.get(), Qt::Key_unknown, c.typed, Qt::NoModifier);
            EXPECT_EQ(memo->Text(), c.result) << c.name << (byCommit ? " (commit)" : " (key)");
            // The caret stands behind the whole entity or reference, not one position on as for a
            // single character.
            EXPECT_EQ(memo->SelStart(), c.result.size()) << c.name;
        }
    }
}

TEST_F(MemoKeys, EntityReplacesTheSelection)
{
    memo->OnKeyPress = [this](char &key) { entityFilter(*memo, key); };
    for (bool byCommit : {false, true}) {
        // Positions 1 to 3 hold xyz. The filter writes through setSelText while they are still
        // selected, so the entity takes their place.
        memo->setText("axyzb");
        memo->setSelStart(1);
        memo->setSelLength(3);
        if (byCommit)
            commit(memo.get(), QStringLiteral("\u00E9"));
        else
            QTest::sendKeyEvent(QTest::Click, memo.get(), Qt::Key_unknown, QStringLiteral("\u00E9"),
                                Qt::NoModifier);
        EXPECT_EQ(memo->Text(), "a&eacute;b");
    }
}

// The euro sign arrives as 0x80, its Windows-1252 code, and Return as 13. The hook changes a to b
// through its reference, and that altered code goes in, for the typed a and the committed one
// alike.
TEST_F(MemoKeys, HookSeesEightBitCodesAndMayReplace)
{
    std::vector<int> seen;
    memo->OnKeyPress = [&](char &key) {
        seen.push_back(static_cast<unsigned char>(key));
        if (key == 'a')
            key = 'b';
    };
    QTest::sendKeyEvent(QTest::Click, memo.get(), Qt::Key_unknown, QStringLiteral("\u20AC"), Qt::NoModifier);
    QTest::keyClick(memo.get(), Qt::Key_A);
    QTest::keyClick(memo.get(), Qt::Key_Return);
    commit(memo.get(), "a");
    EXPECT_EQ(seen, (std::vector<int>{0x80, 'a', 13, 'a'}));
    EXPECT_EQ(memo->Text(), QStringLiteral("\u20ACb") + CRLF + "b");
}

// A commit brings no key release of its own, yet OnKeyUp must run, and after the text is in: x at
// position 4 moves the caret to 5, which is row 1, column 1. The starting pair of -1 would show
// that no call came.
TEST_F(MemoKeys, KeyUpFollowsACommit)
{
    memo->setText("ab" + CRLF + "cd");
    memo->setSelStart(4);
    std::pair<int, int> shown{-1, -1};
    memo->OnKeyUp = [&](int, Qt::KeyboardModifiers) { shown = location(); };
    commit(memo.get(), "x");
    EXPECT_EQ(shown, std::make_pair(1, 1));
}

TEST_F(MemoKeys, PasteOutsideTheSetBecomesReferences)
{
    // The accented letter is in the eight-bit set and stays as it is, since no key hook is
    // installed here; the other two become references.
    const QString pasted = QStringLiteral("\u00E9\U0001F600\u2192");
    const QString expected = QStringLiteral("\u00E9&#128512;&#8594;");
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(memo.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->Text(), expected);
    memo->Clear();
    // Called directly as well, since a menu command does not go through the key handling tested
    // above.
    memo->paste();
    EXPECT_EQ(memo->Text(), expected);

    // A drop arrives as mime data too.
    memo->Clear();
    QMimeData data;
    data.setText(pasted);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo->viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo->viewport(), &drop);
    EXPECT_EQ(memo->Text(), expected);
}

// A focused text widget normally claims Ctrl+A as select-all before a window shortcut can see it.
// Here the enabled action must fire and leave the selection empty; once it is disabled, the same
// key selects all three characters.
TEST_F(MemoKeys, MenuShortcutsWinOverTheEditor)
{
    QMainWindow window;
    auto *editor = new TMemo;
    window.setCentralWidget(editor);
    int fired = 0;
    QAction *cellAttributes = window.addAction(QStringLiteral("Table Cell Attributes"));
    cellAttributes->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    QObject::connect(cellAttributes, &QAction::triggered, [&] { ++fired; });
    window.show();
    // A shortcut of this kind fires only in the active window, so the test activates the window
    // and waits before sending keys.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    editor->setFocus();
    editor->setText("abc");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(editor->SelLength(), 0);

    cellAttributes->setEnabled(false); // a disabled item leaves the key to the editor
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(editor->SelLength(), 3);
}

TEST_F(MemoKeys, MouseDownAfterTheCaretMoved)
{
    memo->setText(QString(25, 'x'));
    memo->setSelStart(0);
    std::pair<int, int> shown{-1, -1};
    // Reads the caret inside the handler: if it ran before the click had moved the caret, this
    // would record row 0, column 0.
    memo->OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { shown = location(); };
    // The caret stands at 0, so this rectangle marks the first column of the first row. Three
    // advances to the right and one row height down is the place of row 1, column 3.
    const QRect row = memo->cursorRect(memo->textCursor());
    const int advance = QFontMetrics(memo->font()).horizontalAdvance(QLatin1Char('x'));
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(row.left() + 3 * advance + 1, row.center().y() + row.height()));
    EXPECT_EQ(shown, std::make_pair(1, 3));
}


// ---- Text limit ---------------------------------------------------------------

// A memo limited to ten bytes, its beeps counted.
class MemoLimit : public MemoFixture {
protected:
    void SetUp() override
    {
        MemoFixture::SetUp();
        // The hook is global and refers to this fixture, so TearDown must take it out before the
        // fixture is destroyed.
        lunet::setBeepHook([this] { ++beeps; });
    }
    void TearDown() override { lunet::setBeepHook({}); }

    // The text put in without the limit (it may stand over it), the limit
    // set, a selection made and the memo's changes counted from there.
    void start(const QString &text, int selStart, int selLength = 0)
    {
        // Zero means no limit. It has to be lifted before the text goes in, because a limit left
        // from an earlier case would make setText throw on a text of twelve.
        memo->setMaxLength(0);
        memo->setText(text);
        memo->setMaxLength(10);
        memo->setSelStart(selStart);
        memo->setSelLength(selLength);
        // Zeroed only after the text is in, as a handler left from the case before counts that
        // write too.
        beeps = 0;
        changes = 0;
        memo->OnChange = [this] { ++changes; };
    }

    int beeps = 0;
    int changes = 0;
};

void drop(TMemo &memo, const QString &text)
{
    QMimeData data;
    data.setText(text);
    // The drag has to enter the viewport before it can drop there, so both events are sent in that
    // order.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &enter);
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &dropped);
}

void typeText(TMemo &memo, const QString &text)
{
    // The text travels with an unknown key code, so characters without a key of their own, or
    // several at once, can be sent as one key.
    QTest::sendKeyEvent(QTest::Click, &memo, Qt::Key_unknown, text, Qt::NoModifier);
}

// An edit is refused if it would leave the text over ten and longer than before. Return adds two,
// so 9 + 2 = 11 is refused; an entity adds eight and a reference such as the arrow's seven, so 4 +
// 8 and 4 + 7 are refused. Replacing counts the difference: 10 - 3 + 4 = 11 is refused, while a
// key over one selected character leaves 12 at 12 and goes in. Deleting is allowed although 11 is
// still over.
TEST_F(MemoLimit, UserEditsPastTheLimitAreRefusedWholeWithABeep)
{
    const QString nine = "012345678";
    const QString ten = nine + "9";
    const QString twelve = ten + "AB"; // over the limit already
    const struct {
        const char *name;
        QString start;
        int selStart, selLength;
        std::function<void(TMemo &)> edit;
        QString result; // empty: refused, the text as it was
    } cases[] = {
        {"a key at the limit", ten, 10, 0, [](TMemo &m) { QTest::keyClick(&m, Qt::Key_A); }, ""},
        {"a key that fits", nine, 9, 0, [](TMemo &m) { QTest::keyClick(&m, Qt::Key_A); }, nine + "a"},
        {"a key over a selection", ten, 0, 1, [](TMemo &m) { QTest::keyClick(&m, Qt::Key_A); }, "a" + ten.mid(1)},
        {"Return, one byte short", nine, 9, 0, [](TMemo &m) { QTest::keyClick(&m, Qt::Key_Return); }, ""},
        {"Tab at the limit", ten, 10, 0, [](TMemo &m) { QTest::keyClick(&m, Qt::Key_Tab); }, ""},
        {"a key over the limit", twelve, 12, 0, [](TMemo &m) { QTest::keyClick(&m, Qt::Key_A); }, ""},
        {"an entity from the key hook", "0123", 4, 0, [](TMemo &m) { typeText(m, QStringLiteral("\u00E9")); }, ""},
        {"a reference", "0123", 4, 0, [](TMemo &m) { typeText(m, QStringLiteral("\u2192")); }, ""},
        {"two characters of one key", nine, 9, 0, [](TMemo &m) { typeText(m, "ab"); }, ""},
        {"a commit, its first characters fit", "0123456", 7, 0, [](TMemo &m) { commit(&m, "abcd"); }, ""},
        {"a commit that fits", "0123456", 7, 0, [](TMemo &m) { commit(&m, "abc"); }, "0123456abc"},
        {"a commit over a selection", ten, 0, 3, [](TMemo &m) { commit(&m, "abcd"); }, ""},
        {"paste by key", "0123456", 7, 0,
         [](TMemo &m) {
             QApplication::clipboard()->setText("abcd");
             QTest::keyClick(&m, Qt::Key_V, Qt::ControlModifier);
         },
         ""},
        {"paste by key that fits", "0123456", 7, 0,
         [](TMemo &m) {
             QApplication::clipboard()->setText("abc");
             QTest::keyClick(&m, Qt::Key_V, Qt::ControlModifier);
         },
         "0123456abc"},
        {"paste by menu", "0123456", 7, 0,
         [](TMemo &m) {
             // The line feed counts as a full break of two, so this adds four characters to seven.
             QApplication::clipboard()->setText("a\nb");
             m.paste();
         },
         ""},
        {"a drop", "0123456", 7, 0, [](TMemo &m) { drop(m, "abcd"); }, ""},
        {"a drop that fits", "0123456", 0, 0, [](TMemo &m) { drop(m, "abc"); }, "abc0123456"},
        {"Backspace over the limit", twelve, 12, 0, [](TMemo &m) { QTest::keyClick(&m, Qt::Key_Backspace); },
         ten + "A"},
        {"Delete over the limit", twelve, 0, 0, [](TMemo &m) { QTest::keyClick(&m, Qt::Key_Delete); },
         twelve.mid(1)},
        {"cut over the limit", twelve, 0, 2, [](TMemo &m) { QTest::keyClick(&m, Qt::Key_X, Qt::ControlModifier); },
         twelve.mid(2)},
        {"a key over a selection over the limit", twelve, 0, 1, [](TMemo &m) { QTest::keyClick(&m, Qt::Key_A); },
         "a" + twelve.mid(1)},
    };
    for (const auto &c : cases) {
        memo->OnKeyPress = [this](char &key) { entityFilter(*memo, key); };
        start(c.start, c.selStart, c.selLength);
        // Taken after start, so that only steps added by the edit show up as a difference.
        const int undoSteps = memo->document()->availableUndoSteps();
        c.edit(*memo);
        // An empty result can stand for a refusal because none of the accepted edits ends in an
        // empty text.
        const bool refused = c.result.isEmpty();
        EXPECT_EQ(memo->Text(), refused ? c.start : c.result) << c.name;
        EXPECT_EQ(beeps, refused ? 1 : 0) << c.name;
        EXPECT_EQ(changes, refused ? 0 : 1) << c.name;
        if (refused) {
            EXPECT_EQ(memo->SelStart(), c.selStart) << c.name;
            EXPECT_EQ(memo->SelLength(), c.selLength) << c.name;
            EXPECT_EQ(memo->document()->availableUndoSteps(), undoSteps) << c.name << ": no undo step";
            // A refusal made by writing and then undoing would keep the text right but leave
            // something to redo.
            EXPECT_FALSE(memo->document()->isRedoAvailable()) << c.name;
        }
    }
}

// The rule for lengths is the one for the user's edits, but a write from code throws and does not
// beep. The breaks written along count too: inserting abc into six characters makes 6 + 3 + 2 =
// 11, and two lines of four and five make 4 + 2 + 5 = 11. checkRoomFor throws in the same way
// without writing anything.
TEST_F(MemoLimit, ProgramWritesPastTheLimitThrowAndChangeNothing)
{
    const QString nine = "012345678";
    const struct {
        const char *name;
        QString start;
        std::function<void(TMemo &)> write;
        QString result; // empty: refused, the text as it was
    } cases[] = {
        {"SelText", nine, [](TMemo &m) { m.setSelText("ab"); }, ""},
        {"SelText that fits", nine, [](TMemo &m) { m.setSelText("a"); }, nine + "a"},
        {"SelText with a break", nine, [](TMemo &m) { m.setSelText("\n"); }, ""},
        {"SelText as a reference", "0123", [](TMemo &m) { m.setSelText(QStringLiteral("\u2192")); }, ""},
        {"Lines.Insert", "012345", [](TMemo &m) { m.Lines.Insert(0, "abc"); }, ""},
        {"Lines.Insert that fits", "01234", [](TMemo &m) { m.Lines.Insert(0, "ab"); }, "ab\r\n01234"},
        {"Lines.Add", "01234567", [](TMemo &m) { m.Lines.Add("a"); }, ""},
        {"setText", "", [](TMemo &m) { m.setText("0123456789A"); }, ""},
        {"setLogicalLines", "", [](TMemo &m) { m.setLogicalLines({"0123", "45678"}); }, ""},
        {"setText shrinking a text over the limit", "0123456789AB", [](TMemo &m) { m.setText("0123456789A"); },
         "0123456789A"},
        {"checkRoomFor", nine, [](TMemo &m) { m.checkRoomFor("ab"); }, ""},
    };
    for (const auto &c : cases) {
        start(c.start, int(c.start.size()));
        const int undoSteps = memo->document()->availableUndoSteps();
        const bool refused = c.result.isEmpty();
        try {
            c.write(*memo);
            // Reached only if the write did not throw, so a missing refusal fails here.
            EXPECT_FALSE(refused) << c.name << ": no error";
        } catch (const lunet::EOutOfResources &e) {
            EXPECT_TRUE(refused) << c.name;
            // The message is the same whatever the limit; here it is ten.
            EXPECT_EQ(e.message(), "Text greater than 32K") << c.name;
        }
        EXPECT_EQ(memo->Text(), refused ? c.start : c.result) << c.name;
        EXPECT_EQ(beeps, 0) << c.name;
        if (refused) {
            EXPECT_EQ(changes, 0) << c.name;
            EXPECT_EQ(memo->SelStart(), c.start.size()) << c.name;
            EXPECT_EQ(memo->document()->availableUndoSteps(), undoSteps) << c.name;
        }
    }
}

// The first write brings the text to four, the second would make 4 + 7 = 11 and throws. Leaving
// the block by the exception still ends the step, so the first write stays and is reported as one
// change.
TEST_F(MemoLimit, AStepKeepsTheWritesMadeBeforeARefusal)
{
    start("", 0);
    try {
        TMemo::EditStep step(*memo);
        memo->setSelText("0123");
        memo->setSelText("456789A");
        ADD_FAILURE() << "no error";
    } catch (const lunet::EOutOfResources &) {
    }
    EXPECT_EQ(memo->Text(), "0123");
    EXPECT_EQ(changes, 1);
}

TEST_F(MemoLimit, UndoAndRedoAreNotLimited)
{
    start("0123456789AB", 12);
    // The two deletions join into one undo step, so a single undo takes the text from ten back to
    // twelve, past the limit.
    QTest::keyClick(memo.get(), Qt::Key_Backspace);
    QTest::keyClick(memo.get(), Qt::Key_Backspace);
    ASSERT_EQ(memo->Text(), "0123456789");
    memo->undo();
    EXPECT_EQ(memo->Text(), "0123456789AB");
    memo->redo();
    // The limit is lifted only to write CD and set again before the redo, so the redo itself has
    // to pass it.
    memo->setMaxLength(0);
    memo->setSelText("CD");
    memo->undo();
    memo->setMaxLength(10);
    memo->redo();
    EXPECT_EQ(memo->Text(), "0123456789CD");
    EXPECT_EQ(beeps, 0);
}

TEST_F(MemoLimit, WithoutALimitAnyLengthGoesIn)
{
    // start is not called here, so the memo still has the limit it was created with, which is
    // none.
    memo->setText(QString(40000, 'x'));
    memo->setSelStart(memo->GetTextLen());
    memo->setSelText("y");
    QTest::keyClick(memo.get(), Qt::Key_A);
    EXPECT_EQ(memo->GetTextLen(), 40002);
}

} // namespace
