// The main window's insertion at the caret: the caret's place in the status
// header, the insertion routines, the tag and character commands, the HTML
// Codes menu, the user-code box, the font tag and the colour-or-image button.
#include "tests/shell/MainWindowFixture.h"

#include "platform/ColorDialog.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialog.h"
#include "platform/PageModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <functional>

using lunet::FontChoice;
using lunet::TMemo;
using lunet::test::user;

namespace {

// Loads a small page into the main window's editor, runs one command on a chosen selection and
// compares the text, the selection, the status header and the modified flag. The fixture's setPage
// prepares the page, and answers to dialogs are queued before the command that opens them.
// Positions are those of the editor's text, where a line break counts as two characters. The
// suites share one fixture under several names, and they work on the globals Form1, PageModified,
// CaretRow and CaretCol.
const QString CRLF = QStringLiteral("\r\n");

// The main window with its editor in Liberation Mono at a fixed pixel size,
// exactly ten characters wide, holding an unmodified page.
class InsertFixture : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Form1 comes from the base fixture, so its SetUp has to run before the editor can be
        // taken from it.
        memo = Form1->WebPage;
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPixelSize(20);
        // Kerning could change the distance between two letters, and the width below relies on an
        // equal advance for each character.
        font.setKerning(false);
        memo->setFont(font);
        // A scroll bar that appeared only for long pages would narrow the text area and move the
        // wrapping points.
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        const int advance = QFontMetrics(font).horizontalAdvance(QLatin1Char('x'));
        // Frame and scroll bar together, measured after the bar has been made permanent so that
        // its width is included.
        const int chrome = memo->width() - memo->viewport()->width();
        const int margin = int(2 * memo->document()->documentMargin());
        // Half a character to spare leaves room for ten characters in spite of rounding, but not
        // for an eleventh. A line of 25 therefore wraps into rows of 10, 10 and 5.
        memo->resize(chrome + margin + 10 * advance + advance / 2, memo->height());
        QApplication::processEvents();
        setPage(QString());
    }

    // The start is set before the length, because a selection is measured from its start.
    // PageModified is cleared last, since loading text can set it. Queued answers and the count of
    // view updates are left alone; tests that depend on them reset them themselves.
    void setPage(const QString &text, int start = 0, int length = 0)
    {
        memo->setText(text);
        memo->setSelStart(start);
        memo->setSelLength(length);
        PageModified = false;
    }

    QString row() const { return Form1->Header1->section(1); }
    QString col() const { return Form1->Header1->section(0); }

    TMemo *memo = nullptr;
};

// ---- The caret's place ------------------------------------------------------

using InsertCaret = InsertFixture;

// In "ab", break, "cd" the break takes positions 2 and 3, so c is at 4, d at 5 and the end at 6.
// Left from the end gives 5, the second column of the second row. The header counts from 1,
// CaretRow and CaretCol from 0.
TEST_F(InsertCaret, HeaderFollowsKeysOnRowsCountingBreaksAsTwo)
{
    setPage("ab" + CRLF + "cd", 6);
    QTest::keyClick(memo, Qt::Key_Left);
    EXPECT_EQ(memo->SelStart(), 5);
    EXPECT_EQ(row(), "Row: 2");
    EXPECT_EQ(col(), "Col: 2");
    EXPECT_EQ(CaretRow, 1);
    EXPECT_EQ(CaretCol, 1);

    // "cd" dragged from its end.
    memo->setSelStart(6);
    QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(memo->SelStart(), 4);
    EXPECT_EQ(memo->SelLength(), 2);
    // The selection was made backwards from 6 to 4, and the header shows the end the caret moved
    // to.
    EXPECT_EQ(col(), "Col: 1");

    memo->setSelStart(3); // between CR and LF
    // A position inside a break is not kept: the caret goes back in front of it.
    EXPECT_EQ(memo->SelStart(), 2);
}

TEST_F(InsertCaret, WrappedRowsAndTheMouse)
{
    setPage(QString(25, 'x'));
    ASSERT_EQ(memo->Lines.Count(), 3);
    EXPECT_EQ(memo->Lines[0].size(), 10);
    EXPECT_EQ(memo->Lines[2].size(), 5);

    // A click in front of the eleventh character: the start of row 2.
    QTextCursor at(memo->document());
    // The document's own positions count a break as one character, unlike SelStart. The two agree
    // here because the page has no break.
    at.setPosition(10);
    // One pixel to the right of the caret's place makes the click land on the eleventh character's
    // own left edge.
    const QPoint point = memo->cursorRect(at).center() + QPoint(1, 0);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, point);
    // Position 10 is both the end of the first row and the start of the second; the header must
    // take it as the second.
    EXPECT_EQ(memo->SelStart(), 10);
    EXPECT_EQ(row(), "Row: 2");
    EXPECT_EQ(col(), "Col: 1");
}

// 200 lines of 25 characters wrap into three rows each, 600 in all. The last row holds five
// characters, so the caret behind them is in column 6.
TEST_F(InsertCaret, RowsBelowTheViewAreCounted)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QString(25, 'x');
    memo->setLogicalLines(lines);
    memo->setSelStart(memo->GetTextLen());
    // Scrolled back to the top, the caret's row is out of view, so a count taken from the visible
    // rows alone would be wrong.
    memo->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    // The caret was moved by code rather than by a key or the mouse, so the header is refreshed
    // directly.
    Form1->GetLocation();
    EXPECT_EQ(row(), "Row: 600");
    EXPECT_EQ(col(), "Col: 6");
}

// Rows are counted as the pane shows them, wrapped ones included. An inserted line brings its
// break along and leaves the caret behind it. Into a continuation row it goes without a break in
// front: ten x, "X", a break and the other fifteen, with the caret at 10 + 1 + 2 = 13.
TEST_F(InsertCaret, LinesInsertAtTheCaretRow)
{
    const QString abc = "A" + CRLF + "B" + CRLF + "C";
    const QString axybc = "A" + CRLF + "X" + CRLF + "Y" + CRLF + "B" + CRLF + "C";
    const struct {
        const char *name;
        QString start;
        int caret;
        std::function<void()> steps;
        QString result;
        int caretAfter;
    } cases[] = {
        {"located before each line", abc, 3,
         [this] {
             Form1->GetLocation();
             memo->Lines.Insert(CaretRow, "X");
             // The first insertion moved the caret from 3 to 6, which is row 2. Without locating
             // it again, Y would go in at row 1, above X.
             Form1->GetLocation();
             memo->Lines.Insert(CaretRow, "Y");
         },
         axybc, 9},
        {"one row, last line first", abc, 3,
         [this] {
             // With a fixed row, each new line pushes the earlier one down, so the last line has
             // to go in first. The caret ends behind X, at 6, and not behind Y.
             memo->Lines.Insert(1, "Y");
             memo->Lines.Insert(1, "X");
         },
         axybc, 6},
        {"the row after a final break", "A" + CRLF, 3, [this] { memo->Lines.Insert(1, "X"); },
         "A" + CRLF + "X" + CRLF, 6},
        {"a continuation row", QString(25, 'x'), 10, [this] { memo->Lines.Insert(1, "X"); },
         QString(10, 'x') + "X" + CRLF + QString(15, 'x'), 13},
    };
    for (const auto &c : cases) {
        setPage(c.start, c.caret);
        c.steps();
        EXPECT_EQ(memo->Text(), c.result) << c.name;
        EXPECT_EQ(memo->SelStart(), c.caretAfter) << c.name;
        EXPECT_TRUE(PageModified) << c.name;
    }
}

// Changes to the text set the flag, whether typed or made by code. Clear does not, although it
// removes text, and neither does an empty insertion or a change of font or colours.
TEST_F(InsertCaret, WhatMarksThePageModified)
{
    const struct {
        const char *name;
        std::function<void()> action;
        bool marks;
    } cases[] = {
        {"typing", [this] { QTest::keyClicks(memo, "a"); }, true},
        {"InsertText", [] { Form1->InsertText("<br>"); }, true},
        {"SelText", [this] { memo->setSelText("x"); }, true},
        {"Lines.Insert", [this] { memo->Lines.Insert(0, "x"); }, true},
        {"loading the lines", [this] { memo->setLogicalLines({"new", "page"}); }, true},
        {"Clear", [this] { memo->Clear(); }, false},
        {"InsertText of nothing", [] { Form1->InsertText(QString()); }, false},
        {"font", [this] { memo->setFont(QFont(QStringLiteral("DejaVu Sans"), 14)); }, false},
        {"colours", [this] { memo->setStyleSheet("background: yellow; color: navy"); }, false},
    };
    for (const auto &c : cases) {
        // Loads a fresh page for each case, which also clears the flag that the case before may
        // have set.
        setPage("ab" + CRLF + "cd", 2);
        c.action();
        EXPECT_EQ(PageModified, c.marks) << c.name;
    }
}

// ---- Insertion routines and commands ----------------------------------------

using InsertCommands = InsertFixture;

// Paired tags go around the selection and keep tags and text selected: four characters over a
// break plus seven of bold tags give 11. With nothing selected, the caret ends between the tags,
// at 5 + 3 = 8 in the second case. Character signs go in front of a selection without replacing
// it, and the bullet leaves the caret behind its opening part, at 9.
TEST_F(InsertCommands, WrapOrInsertAtTheCaret)
{
    // Returns the click as a function to be run later, since the table is built before the case's
    // page is loaded.
    const auto click = [](QAbstractButton *b) { return [b] { b->click(); }; };
    const auto trigger = [](QAction *a) { return [a] { a->trigger(); }; };
    const QString abcd = "ab" + CRLF + "cd";
    const struct {
        const char *name;
        QString start;
        int selStart, selLength;
        std::function<void()> command;
        QString text;
        int selStartAfter, selLengthAfter;
    } cases[] = {
        {"Bold over a row", abcd, 4, 2, trigger(Form1->Bold1), "ab" + CRLF + "<b>cd</b>", 4, 9},
        {"Bold at the caret", abcd, 5, 0, trigger(Form1->Bold1), "ab" + CRLF + "c<b></b>d", 8, 0},
        {"Bold over a break", abcd, 1, 4, click(Form1->SpeedButton7), "a<b>b" + CRLF + "c</b>d", 1, 11},
        {"copyright sign", "xyz", 0, 3, click(Form1->SpeedButton20), "&#169;xyz", 6, 0},
        {"trade mark sign", "", 0, 0, click(Form1->SpeedButton22), "&#153;", 6, 0},
        {"double quote", "", 0, 0, click(Form1->SpeedButton30), "&quot;", 6, 0},
        {"bullet over a selection", "abc", 0, 3, click(Form1->SpeedButton38), "<ul><li> abc</ul>", 9, 0},
        {"bullet at the caret", "", 0, 0, click(Form1->SpeedButton38), "<ul><li> </ul>", 9, 0},
        {"heading 3", "t", 0, 1, click(Form1->h3), "<H3>t</H3>", 0, 10},
        {"comment", "", 0, 0, click(Form1->SpeedButton34), "<!---->", 4, 0},
        {"font size 3", "t", 0, 1, click(Form1->SpeedButton39), "<FONT SIZE=\"3\">t</FONT>", 0, 23},
        {"paragraph marker", "t", 1, 0, trigger(Form1->CarriageReturn1), "t<p></p>", 4, 0},
        {"line break", "t", 1, 0, click(Form1->SpeedButton19), "t<br>", 5, 0},
        {"horizontal bar", "t", 0, 0, trigger(Form1->HorizontalBar1), "<hr>t", 4, 0},
        {"center", "t", 0, 1, trigger(Form1->Center1), "<center>t</center>", 0, 18},
        {"division", "t", 0, 1, click(Form1->SpeedButton35), "<div>t</div>", 0, 12},
    };
    for (const auto &c : cases) {
        setPage(c.start, c.selStart, c.selLength);
        c.command();
        EXPECT_EQ(memo->Text(), c.text) << c.name;
        EXPECT_EQ(memo->SelStart(), c.selStartAfter) << c.name;
        EXPECT_EQ(memo->SelLength(), c.selLengthAfter) << c.name;
        EXPECT_TRUE(PageModified) << c.name;
        // A click on a button must hand the focus back, so that typing goes on in the editor.
        EXPECT_EQ(Form1->focusWidget(), memo) << c.name;
    }
}

// A command that adds text in two places must be refused as one. Bold adds 7 characters, so the
// page gets 32758 - 7 + 1 = 32752: the opening tag alone would reach 32755 and fit, both tags
// together 32759 and not.
TEST_F(InsertCommands, ACommandPastAFullPageIsRefusedWhole)
{
    const auto click = [](QAbstractButton *b) { return [b] { b->click(); }; };
    const auto trigger = [](QAction *a) { return [a] { a->trigger(); }; };
    const struct {
        const char *name;
        std::function<void()> command;
    } cases[] = {
        {"Bold", trigger(Form1->Bold1)},
        {"font size 3", click(Form1->SpeedButton39)},
        {"bullet", click(Form1->SpeedButton38)},
        {"copyright sign", click(Form1->SpeedButton20)},
    };
    for (const auto &c : cases) {
        setPage("");
        c.command();
        // The length is measured by running the command on an empty page, so the table need not
        // repeat what it inserts.
        const int growth = memo->GetTextLen();
        // A page with room for all of it but one byte: the first tag fits.
        const QString full(32758 - growth + 1, 'a');
        setPage(full, 0);
        // Drops what earlier cases recorded, because the list of prompts below must hold this
        // case's message and nothing else.
        user().reset();
        user().expectMessage("Text greater than 32K");
        c.command();
        EXPECT_EQ(user().asked(), QStringList{"message: Text greater than 32K"}) << c.name;
        EXPECT_EQ(memo->Text(), full) << c.name;
        EXPECT_EQ(memo->SelStart(), 0) << c.name;
        EXPECT_FALSE(PageModified) << c.name;
        // Text put in and taken out again would leave the page as it was but could still show up
        // as a step to undo.
        EXPECT_FALSE(memo->document()->isUndoAvailable()) << c.name;
    }
}

// The line is far wider than the pane, yet its wrapping must not become breaks in the text. The
// caret ends behind the tag, at 150 + 4.
TEST_F(InsertCommands, LongRowKeepsEveryCharacter)
{
    setPage(QString(300, 'a'), 150);
    Form1->InsertText("<br>");
    EXPECT_EQ(memo->Text(), QString(150, 'a') + "<br>" + QString(150, 'a'));
    EXPECT_EQ(memo->SelStart(), 154);
}

// The bullet writes in front of the selection and behind it; a single undo has to take back both
// parts.
TEST_F(InsertCommands, AWrapIsOneUndoStep)
{
    setPage("ab" + CRLF + "cd", 1, 4);
    Form1->SpeedButton38->click();
    memo->undo();
    EXPECT_EQ(memo->Text(), "ab" + CRLF + "cd");
}

TEST_F(InsertCommands, MenuKeysRunFromTheEditor)
{
    Form1->activateWindow();
    // Qt runs a menu item's shortcut only in the active window, so the keys have to wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    memo->setFocus();
    setPage("t", 0, 1);
    QTest::keyClick(memo, Qt::Key_F9);
    EXPECT_EQ(memo->Text(), "<b>t</b>");
    setPage("t", 1);
    QTest::keyClick(memo, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(memo->Text(), "t<br>");
}

// The text before the two dots becomes the opening tag and the text after them the closing one, as
// written: B..I closes with <I>, no slash being supplied. The description behind " - " is dropped,
// while the hyphen in SIZE="-1" does not end the code. Angle brackets are added where the code has
// none and are not doubled where it does.
TEST_F(InsertCommands, CreateUnevenTags)
{
    const struct {
        QString code, open, close;
    } cases[] = {
        {"B../B - Bold", "<B>", "</B>"},
        {"FONT COLOR=\"#000000\"../FONT - Font Color", "<FONT COLOR=\"#000000\">", "</FONT>"},
        {"B../B", "<B>", "</B>"},
        {"B..I", "<B>", "<I>"},
        {"FONT SIZE=\"-1\"../FONT - Smaller", "<FONT SIZE=\"-1\">", "</FONT>"},
        {"<TT>..</TT> - Typewriter", "<TT>", "</TT>"},
    };
    for (const auto &c : cases) {
        setPage("t", 0, 1);
        Form1->CreateUnevenTags(c.code);
        EXPECT_EQ(memo->Text(), c.open + "t" + c.close) << c.code.toStdString();
    }
}

// Most of these items wrap the selected text; the break and the rule are single tags and go in
// front of it, leaving it in place.
TEST_F(InsertCommands, HtmlCodesMenu)
{
    const struct {
        QAction *item;
        QString result;
    } cases[] = {
        {Form1->Block1, "<ADDRESS>t</ADDRESS>"},
        {Form1->Block18, "<SAMP>t</SAMP>"},
        {Form1->Attr19, "<BLINK>t</BLINK>"},
        {Form1->Attr22, "<FONT COLOR=\"#000000\">t</FONT>"},
        {Form1->Attr23, "<FONT SIZE=\"+2\">t</FONT>"},
        {Form1->Head37, "<H6>t</H6>"},
        {Form1->P1, "<p>t</p>"},
        {Form1->BR1, "<br>t"},
        {Form1->HR1, "<hr>t"},
    };
    for (const auto &c : cases) {
        setPage("t", 0, 1);
        c.item->trigger();
        EXPECT_EQ(memo->Text(), c.result) << c.item->text().toStdString();
    }
}

// ---- User codes ---------------------------------------------------------------

using InsertUserCodes = InsertFixture;

// The word before the first blank names both tags, so TABLE BORDER=1 gives <TABLE> and </TABLE>.
// Until Enter is pressed, the editor and the modified flag stay untouched.
TEST_F(InsertUserCodes, TypingOnlyEditsTheBoxAndEnterApplies)
{
    setPage("cell", 0, 4);
    Form1->UserCodes->setFocus();
    QTest::keyClicks(Form1->UserCodes, "TABLE BORDER=1");
    EXPECT_EQ(Form1->UserCodes->Text(), "TABLE BORDER=1");
    EXPECT_EQ(memo->Text(), "cell");
    EXPECT_FALSE(PageModified);

    QTest::keyClick(Form1->UserCodes, Qt::Key_Return);
    EXPECT_EQ(memo->Text(), "<TABLE>cell</TABLE>");
    EXPECT_TRUE(PageModified);
    EXPECT_EQ(Form1->focusWidget(), memo);
}

TEST_F(InsertUserCodes, ChoosingFromTheListAndDoubleClicking)
{
    // Filling the list must not count as choosing from it, or the first code would be applied to
    // the page.
    Form1->UserCodes->setItems({"TABLE", "B../B - Bold"});
    EXPECT_EQ(memo->Text(), "");
    EXPECT_FALSE(PageModified);

    setPage("t", 0, 1);
    Form1->UserCodes->showPopup();
    QAbstractItemView *list = Form1->UserCodes->view();
    // The list opens in a window of its own, and the row's place is measured once that window is
    // on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QRect item = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(memo->Text(), "<B>t</B>");
    EXPECT_EQ(Form1->focusWidget(), memo);

    QTest::mouseDClick(Form1->UserCodes->lineEdit(), Qt::LeftButton);
    // The double click applies the chosen code again. The first wrap is still selected, so the
    // second one goes around it, tags included.
    EXPECT_EQ(memo->Text(), "<B><B>t</B></B>");
}

// With no blank there is no end to the tag's name, and with a leading blank the name is empty.
// Both codes leave the page unmodified.
TEST_F(InsertUserCodes, ACodeWithoutABlankInsertsNothing)
{
    for (const QString code : {"TABLE", " TABLE BORDER=1"}) {
        setPage("t", 0, 1);
        Form1->UserCodes->setText(code);
        QTest::keyClick(Form1->UserCodes, Qt::Key_Return);
        EXPECT_EQ(memo->Text(), "t") << code.toStdString();
        EXPECT_FALSE(PageModified) << code.toStdString();
    }
}

TEST_F(InsertUserCodes, LoadedFromTheProgramFolderAtCreation)
{
    QFile file(programFolder.filePath("usercode.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The accented letters are single bytes, C9 and E9, so the file has to be read as 8-bit text
    // and not as UTF-8. The break at the end must not add an empty item.
    file.write("TABLE BORDER=1\r\nB../B - Bold\r\nCAF\xC9 - caf\xE9\r\n");
    file.close();
    // The codes are read when the window is created, so the file is written first and the window
    // then made anew. The fixture's memo still points into the deleted window; from here on the
    // editor is reached through Form1.
    delete Form1;
    lunet::CreateForm(Form1);
    QStringList items;
    for (int i = 0; i < Form1->UserCodes->count(); ++i)
        items << Form1->UserCodes->itemText(i);
    EXPECT_EQ(items, (QStringList{"TABLE BORDER=1", "B../B - Bold", QStringLiteral("CAF\u00C9 - caf\u00E9")}));
    EXPECT_EQ(Form1->WebPage->Text(), "");
}

// ---- Font tag -----------------------------------------------------------------

using InsertFontTag = InsertFixture;

// Sizes above 7 are written as 7, so 12 becomes SIZE="7", while 2, 3 and 7 stay as they are. The
// style tags go around the font tag from the inside out: bold, italic, underline, strike-out. The
// whole result stays selected.
TEST_F(InsertFontTag, BuiltFromTheFontDialog)
{
    const auto font = [](int size, bool bold, bool italic, bool underline, bool strikeOut) {
        return QVariant::fromValue(
            FontChoice{"Arial", size, bold, italic, underline, strikeOut, lunet::clRed});
    };
    const QString red = " COLOR=\"#FF0000\">";
    const struct {
        const char *name;
        QVariant answer;
        QString result;
    } cases[] = {
        {"size 12 bold italic", font(12, true, true, false, false),
         "<I><B><FONT NAME=\"Arial\" SIZE=\"7\"" + red + "t</FONT></B></I>"},
        {"size 2", font(2, false, false, false, false), "<FONT NAME=\"Arial\" SIZE=\"2\"" + red + "t</FONT>"},
        {"size 7", font(7, false, false, false, false), "<FONT NAME=\"Arial\" SIZE=\"7\"" + red + "t</FONT>"},
        {"all four styles", font(3, true, true, true, true),
         "<S><U><I><B><FONT NAME=\"Arial\" SIZE=\"3\"" + red + "t</FONT></B></I></U></S>"},
    };
    for (const auto &c : cases) {
        setPage("t", 0, 1);
        user().expect("font", "", c.answer);
        Form1->SpeedButton36->click();
        EXPECT_EQ(memo->Text(), c.result) << c.name;
        EXPECT_EQ(memo->SelLength(), c.result.size()) << c.name;
    }
}

// The first run leaves Courier, 12, bold in the dialog. The second must open with that face and
// style but with the size back at 3.
TEST_F(InsertFontTag, OpensAtSizeThreeWithTheLastFaceAndCancelChangesNothing)
{
    user().expect("font", "", QVariant::fromValue(FontChoice{"Courier", 12, true}));
    Form1->SpeedButton36->click();
    // The first run wrote its tag into the page, so a known page is loaded before the cancelled
    // one.
    setPage("t", 0, 1);
    FontChoice shown;
    user().expect("font", "", [&](const lunet::Prompt &) {
        // Taken while the dialog is open, so it is the font offered to the user and not one set
        // afterwards.
        shown = Form1->FontDialog1->Font();
        return QVariant();
    });
    Form1->SpeedButton36->click();
    EXPECT_EQ(shown.size, 3);
    EXPECT_EQ(shown.name, "Courier");
    EXPECT_TRUE(shown.bold);
    EXPECT_EQ(memo->Text(), "t");
    EXPECT_FALSE(PageModified);
}

// ---- Colour or image of the selected tag --------------------------------------

using InsertColourOrImage = InsertFixture;

// The open dialog, set to graphics, answers path.
void expectFile(const QString &path)
{
    // The path is captured by value, because the answer is given later, when the button is
    // clicked.
    user().expect("open", "", [path](const lunet::Prompt &) -> QVariant {
        EXPECT_EQ(Form1->OpenWeb->FilterIndex, 2);
        return path;
    });
}

// The first value that fits is replaced, and the rest of the selection stays. A # inside a link,
// as in p.htm#top, is not taken for a colour, and attribute names are found in either case and
// kept as typed. A value without a closing quote runs to the end of the selection and gets no
// quote added.
TEST_F(InsertColourOrImage, ChangesTheFirstValue)
{
    const QString tail(300, 'y');
    const struct {
        const char *name;
        QString selection;
        std::function<void()> answer;
        QString result;
    } cases[] = {
        {"first colour of two", "BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\"",
         [] { user().expect("color", "", QColor(Qt::red)); }, "BGCOLOR=\"#FF0000\" TEXT=\"#000000\""},
        {"colour after another value", "FACE=\"Arial\" COLOR=\"#FF0000\"",
         [] { user().expect("color", "", QColor(0, 255, 0)); }, "FACE=\"Arial\" COLOR=\"#00FF00\""},
        {"colour after an anchor", "HREF=\"p.htm#top\" COLOR=\"#FF0000\"",
         [] { user().expect("color", "", QColor(0, 255, 0)); }, "HREF=\"p.htm#top\" COLOR=\"#00FF00\""},
        {"long selection", "COLOR=\"#FF0000\"" + tail,
         [] { user().expect("color", "", QColor(Qt::blue)); }, "COLOR=\"#0000FF\"" + tail},
        {"background", "BACKGROUND=\"old.gif\" LEFTMARGIN=\"4\"", [] { expectFile("/p/new.gif"); },
         "BACKGROUND=\"/p/new.gif\" LEFTMARGIN=\"4\""},
        {"source in lower case", "src=\"a.gif\" ALT=\"x\"", [] { expectFile("/p/b.gif"); },
         "src=\"/p/b.gif\" ALT=\"x\""},
        {"low source", "LOWSRC=\"a.gif\"", [] { expectFile("/p/b.gif"); }, "LOWSRC=\"/p/b.gif\""},
        {"no closing quote", "SRC=\"a.gif", [] { expectFile("/p/b.gif"); }, "SRC=\"/p/b.gif"},
    };
    for (const auto &c : cases) {
        // The selection starts at 3, behind "<X ", and stops before the final bracket, so both
        // ends show whether text outside it was touched.
        setPage("<X " + c.selection + ">", 3, c.selection.size());
        Form1->UpdateWebViewRequests = 0;
        c.answer();
        Form1->SpeedButton32->click();
        EXPECT_EQ(memo->Text(), "<X " + c.result + ">") << c.name;
        // One change asks for exactly one update of the web view; the count was set to 0 before
        // the click.
        EXPECT_EQ(Form1->UpdateWebViewRequests, 1) << c.name;
        EXPECT_TRUE(PageModified) << c.name;
    }
}

// Covers selections with nothing to change, cancelled dialogs, and file names that are refused. A
// quote in the path would end the attribute's value early, and the arrow U+2192 has no place in an
// 8-bit page.
TEST_F(InsertColourOrImage, LeavesThePageAsItWas)
{
    const QString odd = "/p/a\"b.gif";
    const struct {
        const char *name;
        QString selection;
        std::function<void()> answer;
    } cases[] = {
        {"empty selection", "", [] {}},
        {"no form", "ALT=\"x\"", [] {}},
        {"colour cancelled", "COLOR=\"#FF0000\"", [] { user().expect("color", "", QVariant()); }},
        {"file cancelled", "SRC=\"a.gif\"", [] { user().expect("open", "", QVariant()); }},
        {"quote in the path", "SRC=\"a.gif\"",
         [odd] {
             // The dialog comes first and accepts the path; the message follows, so the two are
             // queued in that order.
             expectFile(odd);
             user().expectMessage("This file name cannot be put into a tag: " + odd);
         }},
        {"path outside the 8-bit set", "SRC=\"a.gif\"",
         [] {
             expectFile(QStringLiteral("/p/\u2192.gif"));
             user().expectMessage(QStringLiteral("This file name cannot be put into a tag: /p/\u2192.gif"));
         }},
    };
    for (const auto &c : cases) {
        const QString page = "<X " + c.selection + ">";
        setPage(page, 3, c.selection.size());
        Form1->UpdateWebViewRequests = 0;
        c.answer();
        Form1->SpeedButton32->click();
        EXPECT_EQ(memo->Text(), page) << c.name;
        EXPECT_FALSE(PageModified) << c.name;
        EXPECT_EQ(Form1->UpdateWebViewRequests, 0) << c.name;
        // An unanswered prompt would mean that the dialog never opened, and the page would then be
        // unchanged for the wrong reason.
        EXPECT_EQ(user().pending(), 0) << c.name;
    }
}

} // namespace
