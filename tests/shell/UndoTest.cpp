// Undo and redo of the insertions at the caret: each insertion is one step,
// and the caret, the view and the status header stay at the place of the
// change.
#include "tests/shell/MainWindowFixture.h"

#include "platform/PageModel.h"

#include <QApplication>
#include <QScrollBar>
#include <functional>

using lunet::TMemo;
using lunet::test::user;

namespace {

class UndoTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        memo = Form1->WebPage;
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("line %1 word COLOR=\"#000000\"").arg(i, 3, 10, QLatin1Char('0'));
        memo->setLogicalLines(lines);
        // A fresh document history: the loading is not a step of its own.
        memo->document()->clearUndoRedoStacks();
        PageModified = false;
    }

    // The caret at (row, col) of the wide rows, with the view scrolled to it.
    void caretAt(int row, int col, int length = 0)
    {
        memo->setSelStart(memo->LineIndex(row) + col);
        memo->setSelLength(length);
        memo->centerCursor();
        QApplication::processEvents();
    }
    int firstVisibleRow() const { return memo->verticalScrollBar()->value(); }
    void undo() { QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier); }
    void redo() { QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    TMemo *memo = nullptr;
};

struct Insertion {
    const char *name;
    int col;    // of the selection at row 150 ("word" at 9, the colour at 14)
    int length;
    std::function<void()> run;
};

TEST_F(UndoTest, EachInsertionIsOneStepThatKeepsThePlace)
{
    const Insertion insertions[] = {
        {"bold", 9, 4, [] { Form1->Bold1Click(); }},
        {"bullet", 9, 4, [] { Form1->SpeedButton38Click(); }},
        {"special character", 9, 0, [] { Form1->SpeedButton20Click(); }},
        {"accented letter", 9, 4, [this] {
             QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(QChar(0xE9)), Qt::NoModifier);
         }},
        {"line at the caret row", 9, 0, [] {
             Form1->GetLocation();
             Form1->WebPage->Lines.Insert(CaretRow, QStringLiteral("<hr>"));
         }},
        {"colour of the selected tag", 14, 15, [] {
             user().expect("color", "", QColor(Qt::red));
             Form1->SpeedButton32->click();
         }},
    };
    for (const Insertion &c : insertions) {
        SCOPED_TRACE(c.name);
        const QString before = memo->Text();
        caretAt(150, c.col, c.length);
        const int rowStart = memo->LineIndex(150);
        const int caret = memo->textCursor().position() + 150; // CR LF count two
        const int top = firstVisibleRow();
        ASSERT_GT(top, 100);

        c.run();
        ASSERT_NE(memo->Text(), before);
        const QString after = memo->Text();
        const int caretAfter = memo->SelStart();

        undo();
        EXPECT_EQ(memo->Text(), before);
        // The caret stands at the undone change: on its row, not past where it was.
        EXPECT_GE(memo->SelStart(), rowStart);
        EXPECT_LE(memo->SelStart(), caret);
        EXPECT_EQ(firstVisibleRow(), top);
        EXPECT_EQ(Form1->Header1->section(1), QStringLiteral("Row: 151"));

        redo();
        EXPECT_EQ(memo->Text(), after);
        EXPECT_EQ(memo->LineFromChar(memo->SelStart()), memo->LineFromChar(caretAfter));
        EXPECT_EQ(firstVisibleRow(), top);
        EXPECT_EQ(Form1->Header1->section(1), QStringLiteral("Row: ") +
                                                  QString::number(memo->LineFromChar(memo->SelStart()) + 1));

        undo();
        EXPECT_EQ(memo->Text(), before);
        EXPECT_EQ(user().pending(), 0);
    }
}

// A tool's insertion moves the caret; the header follows it as after typing.
TEST_F(UndoTest, HeaderFollowsTheCaretAfterAnInsertionByCode)
{
    caretAt(150, 9);
    Form1->GetLocation();
    Form1->InsertText(QStringLiteral("<br>"));
    EXPECT_EQ(Form1->Header1->section(0), QStringLiteral("Col: 14"));
    memo->Lines.Insert(40, QStringLiteral("<hr>"));
    EXPECT_EQ(Form1->Header1->section(1), QStringLiteral("Row: 42"));
    EXPECT_EQ(Form1->Header1->section(0), QStringLiteral("Col: 1"));
}

} // namespace
