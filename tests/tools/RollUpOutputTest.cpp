// What each roll-up's "Add" puts into the page.
#include "tests/tools/RollUpFixture.h"

#include "platform/PageModel.h"
#include "platform/RadioGroup.h"

#include <QCheckBox>
#include <QRadioButton>
#include <functional>

using lunet::test::user;

namespace {

struct OutputCase {
    const char *name;
    std::function<TRollUpWindow *()> set; // sets the fields, answers the window
    QStringList lines;                    // what goes into an empty page
    std::function<QWidget *()> enterIn = nullptr; // Add by Enter in this field
};

// Text into the caret's line: the page is that text, the caret behind it.
void expectText(const QString &text, const char *name)
{
    // Text goes in at the caret without a break, so the caret ends at the length of the text.
    EXPECT_EQ(Form1->WebPage->Text(), text) << name;
    EXPECT_EQ(Form1->WebPage->SelStart(), text.size()) << name;
}

// Lines above the caret's line of an empty page: the caret stays on that
// (now last, empty) line.
void expectLines(const QStringList &lines, const char *name)
{
    // Caret positions count a line break as two characters, so the length of the text joined with
    // CR LF is also the position of the last, empty line.
    const QString text = lines.join("\r\n") + "\r\n";
    EXPECT_EQ(Form1->WebPage->Text(), text) << name;
    EXPECT_EQ(Form1->WebPage->SelStart(), text.size()) << name;
}

TEST_F(RollUpTest, TextRollUpOutput)
{
    // The tags nest in this fixed order whatever the order of the boxes, and the Font tag has no
    // closing tag.
    const QString all = "<Font Size=5><p><blink><b><u><i><center>Hello</center></i></u></b></blink></p>";
    auto text = [](const char *size, const QString &s, std::vector<QCheckBox *> boxes = {}) {
        TextRollUp->FontSize->setText(size);
        TextRollUp->RollUpText->setText(s);
        // The window keeps its boxes between cases, so each of the six is set or cleared here and
        // not just those that are named.
        for (QCheckBox *b : {TextRollUp->Bold, TextRollUp->Italics, TextRollUp->Underline, TextRollUp->Center,
                             TextRollUp->Paragraph, TextRollUp->Blink})
            b->setChecked(std::find(boxes.begin(), boxes.end(), b) != boxes.end());
        return TextRollUp;
    };
    auto allBoxes = [] {
        return std::vector<QCheckBox *>{TextRollUp->Bold, TextRollUp->Italics, TextRollUp->Underline,
                                        TextRollUp->Center, TextRollUp->Paragraph, TextRollUp->Blink};
    };
    const QString long300 = QString(300, 'x');
    // Size 3 writes no Font tag. Other sizes are brought into 1 to 7: x becomes 1 and 9 becomes 7.
    const struct {
        const char *name;
        std::function<void()> set;
        QString expected;
        bool byEnter = false;
    } cases[] = {
        {"nothing", [&] { text("3", ""); }, ""},
        {"bold only", [&] { text("3", "", {TextRollUp->Bold}); }, "<b></b>"},
        {"size 1", [&] { text("1", "Hi"); }, "<Font Size=1>Hi"},
        {"all boxes", [&] { text("5", "Hello", allBoxes()); }, all},
        {"size not a number", [&] { text("x", ""); }, "<Font Size=1>"},
        {"size 9 by click", [&] { text("9", ""); }, "<Font Size=7>"},
        {"size 9 by Enter", [&] { text("9", ""); }, "<Font Size=7>", true},
        {"300 characters", [&] { text("3", long300, allBoxes()); },
         "<p><blink><b><u><i><center>" + long300 + "</center></i></u></b></blink></p>"},
    };
    for (const auto &c : cases) {
        setPage({});
        c.set();
        // Enter is pressed with the focus in the size field, so the 9 has to be corrected on this
        // way as well and not just when the button is clicked.
        add(TextRollUp, c.byEnter ? TextRollUp->FontSize : nullptr);
        expectText(c.expected, c.name);
    }
}

TEST_F(RollUpTest, HeadingRollUpOutput)
{
    auto heading = [](const char *size, const QString &s, bool boxes) {
        HeadingRollUp->HeadingSize->setText(size);
        HeadingRollUp->RollUpText->setText(s);
        for (QCheckBox *b : {HeadingRollUp->Center, HeadingRollUp->Italics, HeadingRollUp->Underline})
            b->setChecked(boxes);
    };
    // Heading sizes run from 1 to 6: abc gives 1 and 8 gives 6.
    const struct {
        const char *name;
        std::function<void()> set;
        QString expected;
    } cases[] = {
        {"all boxes", [&] { heading("3", "Hello", true); }, "<h3><u><i><center>Hello</center></i></u></h3>"},
        {"size 1", [&] { heading("1", "Title", false); }, "<h1>Title</h1>"},
        {"size not a number", [&] { heading("abc", "", false); }, "<h1></h1>"},
        {"size 8", [&] { heading("8", "", false); }, "<h6></h6>"},
    };
    for (const auto &c : cases) {
        setPage({});
        c.set();
        add(HeadingRollUp);
        expectText(c.expected, c.name);
        // The second Add goes by Enter in the text field. The fields keep their values and the
        // caret stands behind the first heading, so the same heading follows it directly.
        add(HeadingRollUp, HeadingRollUp->RollUpText);
        expectText(c.expected + c.expected, c.name);
    }
}

TEST_F(RollUpTest, RuleRollUpOutput)
{
    auto rule = [](const char *size, const char *width, bool percent, int align, bool noShade) {
        hrRollUp->Size->setText(size);
        hrRollUp->WidthValue->setText(width);
        hrRollUp->AsPercent->setChecked(percent);
        hrRollUp->Alignment->setItemIndex(align);
        hrRollUp->NoShade->setChecked(noShade);
    };
    // A size or width of 0 or less leaves its attribute out, and the percent box has no effect
    // without a width. Alignment 0 writes nothing, 1 is Left and 3 is Center. The blank before the
    // closing bracket stays even with no attributes.
    const struct {
        const char *name;
        std::function<void()> set;
        QString expected;
    } cases[] = {
        {"nothing", [&] { rule("0", "0", false, 0, false); }, "<hr >"},
        {"all", [&] { rule("4", "50", true, 3, true); }, "<hr SIZE=4 WIDTH=50% ALIGN=Center NOSHADE >"},
        {"negative size", [&] { rule("-1", "80", false, 0, false); }, "<hr WIDTH=80 >"},
        {"percent alone", [&] { rule("0", "0", true, 0, false); }, "<hr >"},
        {"left", [&] { rule("0", "0", false, 1, false); }, "<hr ALIGN=Left >"},
    };
    for (const auto &c : cases) {
        setPage({});
        c.set();
        add(hrRollUp);
        // A rule is placed as a line of its own above the caret's line, unlike text and headings,
        // which go in at the caret.
        expectLines({c.expected}, c.name);
    }
}

TEST_F(RollUpTest, ListRollUpOutput)
{
    // Type 0 is the numbered list and 1 the bulleted one; index 0 of either style group writes no
    // TYPE.
    auto list = [](int type, int olType, int ulType, const char *start, const char *count) {
        ListRollUp->ListType->setItemIndex(type);
        ListRollUp->OLTypes->setItemIndex(olType);
        ListRollUp->ULTypes->setItemIndex(ulType);
        ListRollUp->StartAt->setText(start);
        ListRollUp->ListCount->setText(count);
    };
    auto items = [](int n) {
        QStringList lines;
        for (int i = 1; i <= n; ++i)
            lines << QString("<li> Line:%1").arg(i);
        return lines;
    };
    // The first case must stay first: it sets nothing and relies on the values of a newly created
    // window, while later cases leave theirs behind. A start of 1 is not written, and abc counts
    // as 0. The item count is held between 1 and 100, so 0 gives one item and 150 gives 100. The
    // bulleted list ignores its start of 5.
    const struct {
        const char *name;
        std::function<void()> set;
        QStringList expected;
        bool byEnter = false;
    } cases[] = {
        {"start values", [] {}, {"<ol >", "<li> Line:1", "</ol>"}},
        {"roman from 3", [&] { list(0, 3, 0, "3", "2"); }, {"<ol TYPE=I START=3 >", "<li> Line:1", "<li> Line:2", "</ol>"}},
        {"lower", [&] { list(0, 2, 0, "1", "1"); }, {"<ol TYPE=a >", "<li> Line:1", "</ol>"}},
        {"square", [&] { list(1, 0, 3, "5", "1"); }, {"<ul TYPE=square >", "<li> Line:1", "</ul>"}},
        {"start 0", [&] { list(0, 0, 0, "0", "1"); }, {"<ol START=0 >", "<li> Line:1", "</ol>"}},
        {"start abc", [&] { list(0, 0, 0, "abc", "1"); }, {"<ol START=0 >", "<li> Line:1", "</ol>"}},
        {"150 by click", [&] { list(0, 0, 0, "1", "150"); }, QStringList{"<ol >"} + items(100) + QStringList{"</ol>"}},
        {"150 by Enter", [&] { list(0, 0, 0, "1", "150"); }, QStringList{"<ol >"} + items(100) + QStringList{"</ol>"}, true},
        {"count 0", [&] { list(0, 0, 0, "1", "0"); }, {"<ol >", "<li> Line:1", "</ol>"}},
    };
    for (const auto &c : cases) {
        setPage({});
        c.set();
        add(ListRollUp, c.byEnter ? ListRollUp->ListCount : nullptr);
        expectLines(c.expected, c.name);
    }
}

// ---- Placement in the page --------------------------------------------------

const QStringList kTable2x3 = {"<table border >", "<tr>", "<td>Cell:1,1</td>", "<td>Cell:1,2</td>",
                               "<td>Cell:1,3</td>", "<tr>", "<td>Cell:2,1</td>", "<td>Cell:2,2</td>",
                               "<td>Cell:2,3</td>", "</table>"};

// The values go in as text, so a test can also enter counts out of range, such as -4.
void setTable(const char *rows, const char *columns, bool border)
{
    TableRollUp->RowValue->setText(rows);
    TableRollUp->ColumnValue->setText(columns);
    TableRollUp->Border->setChecked(border);
}

TEST_F(RollUpTest, BlocksGoAboveTheCaretLine)
{
    // A and its break take positions 0 to 2, which puts B at 3.
    setPage({"A", "B", "C"}, 3); // the start of "B"
    setTable("2", "3", true);
    add(TableRollUp);
    QStringList lines = QStringList{"A"} + kTable2x3 + QStringList{"B", "C"};
    EXPECT_EQ(page(), lines.join("\r\n"));
    // The caret moves along with B, so it still stands on the line it was on before the block came
    // in above it.
    EXPECT_EQ(caret(), page().indexOf("B\r\nC"));
    EXPECT_TRUE(PageModified);

    // Because the caret stayed on B, a second block goes between the first one and B, and repeated
    // blocks keep their order.
    add(TableRollUp);
    lines = QStringList{"A"} + kTable2x3 + kTable2x3 + QStringList{"B", "C"};
    EXPECT_EQ(page(), lines.join("\r\n"));
    EXPECT_EQ(caret(), page().indexOf("B\r\nC"));
}

TEST_F(RollUpTest, EmptyTables)
{
    // Rows without columns still write their row tags, and a negative row count writes none, like
    // 0.
    const struct {
        const char *rows, *columns;
        QStringList lines;
    } cases[] = {{"0", "0", {"<table >", "</table>"}}, {"2", "0", {"<table >", "<tr>", "<tr>", "</table>"}},
                 {"-4", "3", {"<table >", "</table>"}}};
    for (const auto &c : cases) {
        setPage({});
        setTable(c.rows, c.columns, false);
        add(TableRollUp);
        expectLines(c.lines, c.rows);
    }
}

TEST_F(RollUpTest, BlockSplitsAWrappedLineAtTheCaretRow)
{
    lunet::TMemo *memo = Form1->WebPage;
    QStringList words;
    // Sixty words of three characters with blanks between them make a line of 239 characters, and
    // their numbers make each place in it recognizable.
    for (int i = 0; i < 60; ++i)
        words << QString("w%1").arg(i, 2, 10, QChar('0'));
    const QString line = words.join(' ');
    setPage({"first", line, "last"});
    // The word first and its break take 7 positions, so 7 is the start of the long line.
    // LineFromChar and LineIndex count rows as displayed, not lines of the text.
    const int firstRow = memo->LineFromChar(7);
    ASSERT_GE(memo->LineFromChar(7 + line.size()), firstRow + 2) << "the line must wrap over three rows";
    const int secondRowStart = memo->LineIndex(firstRow + 1);
    // Two characters into the row, so the test shows that the block goes to the start of the
    // caret's row and not to the caret itself.
    memo->setSelStart(secondRowStart + 2);

    setTable("1", "1", false);
    add(TableRollUp);

    // As line by line: each line and a break go in front of the caret's row,
    // so the first one joins the part of the line above that row.
    const int split = secondRowStart - 7;
    const QStringList expected = {"first", line.left(split) + "<table >", "<tr>", "<td>Cell:1,1</td>",
                                  "</table>", line.mid(split), "last"};
    EXPECT_EQ(page(), expected.join("\r\n"));
    EXPECT_EQ(caret(), page().indexOf(line.mid(split)));
}

TEST_F(RollUpTest, TextGoesInAtTheCaret)
{
    setPage({"abcdef"}, 3);
    TextRollUp->RollUpText->setText("X");
    TextRollUp->Bold->setChecked(true);
    add(TextRollUp);
    EXPECT_EQ(page(), "abc<b>X</b>def");
    // The insertion has 8 characters, so the caret moves from 3 to 11, right in front of def.
    EXPECT_EQ(caret(), 11);
    // After Add the focus is back in the page, so typing goes on there and not in the roll-up.
    EXPECT_EQ(Form1->focusWidget(), Form1->WebPage);
}

// ---- Size rule --------------------------------------------------------------

TEST_F(RollUpTest, BlocksPastOnePageAreRefusedWhole)
{
    // Both tables are far past the limit. In the second one the row tags alone, 6 characters each
    // with their break, come to 393228.
    const struct {
        const char *rows, *columns;
    } cases[] = {{"2000", "100"}, {"65538", "0"}};
    for (const auto &c : cases) {
        setPage({"A", "B"}, 3);
        setTable(c.rows, c.columns, true);
        // Cleared after the page has been set up, so a true value at the end could come only from
        // the refused Add.
        PageModified = false;
        user().expectMessage("Text greater than 32K");
        add(TableRollUp);
        EXPECT_EQ(user().pending(), 0) << c.rows;
        // Nothing of the block may remain: the page, the caret and the modified mark are all as
        // they were.
        EXPECT_EQ(page(), "A\r\nB") << c.rows;
        EXPECT_EQ(caret(), 3);
        EXPECT_FALSE(PageModified);
    }
}

TEST_F(RollUpTest, ASmallBlockGoesIntoAFullPage)
{
    setPage({});
    setTable("2", "2", false);
    add(TableRollUp);
    // The block is measured by inserting it into an empty page, so the test does not depend on the
    // exact table text. With each break as two characters it has 108, which leaves 32650 for the
    // filler.
    const int block = Form1->WebPage->GetTextLen();
    // The block fills the page to the last byte a page file holds.
    const QString big(32758 - block, 'a');
    // With the caret in the filler's only line, the block goes above all of it, and the page
    // reaches the limit exactly without being refused.
    setPage({big}, 0);
    add(TableRollUp);
    EXPECT_EQ(Form1->WebPage->GetTextLen(), 32758);
    EXPECT_TRUE(page().startsWith("<table >\r\n<tr>\r\n<td>Cell:1,1</td>"));
    EXPECT_TRUE(page().endsWith("</table>\r\n" + big));
}

TEST_F(RollUpTest, AnInsertionPastAFullPageIsRefusedWhole)
{
    const struct {
        const char *name;
        std::function<TRollUpWindow *()> set;
    } cases[] = {
        {"table", [] { setTable("2", "2", false); return TableRollUp; }},
        {"list", [] { ListRollUp->ListCount->setText("3"); return ListRollUp; }},
        {"text with a size tag",
         [] {
             // The size tag is part of what goes in, so it has to be counted together with the
             // text and its bold tags when the room is checked.
             TextRollUp->FontSize->setText("5");
             TextRollUp->RollUpText->setText("Hello");
             TextRollUp->Bold->setChecked(true);
             return TextRollUp;
         }},
        {"heading", [] { HeadingRollUp->RollUpText->setText("Hello"); return HeadingRollUp; }},
    };
    for (const auto &c : cases) {
        setPage({});
        add(c.set());
        // The same Add on an empty page shows how much the insertion needs, and the fields are set
        // to the same values again for the second Add.
        const int growth = Form1->WebPage->GetTextLen();
        // A page with room for all of it but one byte.
        const QString full(32758 - growth + 1, 'a');
        setPage({full}, 0);
        PageModified = false;
        // Clears what earlier cases asked, so the list below holds exactly the one message of this
        // case.
        user().reset();
        user().expectMessage("Text greater than 32K");
        add(c.set());
        EXPECT_EQ(user().asked(), QStringList{"message: Text greater than 32K"}) << c.name;
        EXPECT_EQ(page(), full) << c.name;
        EXPECT_EQ(caret(), 0) << c.name;
        EXPECT_FALSE(PageModified) << c.name;
        // An undo step here would mean that the text was inserted and then taken out again. The
        // refusal has to come before the page is touched.
        EXPECT_FALSE(Form1->WebPage->document()->isUndoAvailable()) << c.name;
    }
}

// ---- Entities ---------------------------------------------------------------

TEST_F(RollUpTest, TypedAccentedLettersBecomeEntities)
{
    for (TRollUpWindow *w : std::initializer_list<TRollUpWindow *>{TextRollUp, HeadingRollUp}) {
        // Each of the two windows declares its own RollUpText, so the field is picked by comparing
        // the window.
        lunet::TEdit *edit = w == TextRollUp ? TextRollUp->RollUpText : HeadingRollUp->RollUpText;
        w->Show();
        edit->setText("abc");
        // Selects the b, so the typed letter replaces it, and the caret ends up behind the entity,
        // where the next character goes in.
        edit->setSelection(1, 1);
        type(edit, QStringLiteral("\u00E9"));
        EXPECT_EQ(edit->Text(), "a&eacute;c");
        // The division sign lies in the same Latin-1 range as the accented letters but is no
        // letter, and it stays as typed.
        type(edit, QStringLiteral("\u00F7"));
        EXPECT_EQ(edit->Text(), QStringLiteral("a&eacute;\u00F7c"));
    }
}

TEST_F(RollUpTest, CharactersOutsideTheSetReachThePageAsReferences)
{
    setPage({});
    // Size 3 keeps the Font tag out, so the page holds nothing but the typed character.
    TextRollUp->FontSize->setText("3");
    TextRollUp->RollUpText->clear();
    type(TextRollUp->RollUpText, QStringLiteral("\u0142"));
    add(TextRollUp);
    // A letter outside Latin-1 goes in by its number in decimal: hexadecimal 142 is 322.
    EXPECT_EQ(page(), "&#322;");
}

// ---- List type --------------------------------------------------------------

TEST_F(RollUpTest, ListTypeShowsItsOwnOptions)
{
    ListRollUp->Show();
    // Values other than the starting ones, so the end of the test can tell whether hiding these
    // fields resets them.
    ListRollUp->OLTypes->setItemIndex(4);
    ListRollUp->StartAt->setText("7");
    QTest::mouseClick(ListRollUp->ListType->button(1), Qt::LeftButton);
    EXPECT_TRUE(ListRollUp->ULTypes->isVisible());
    EXPECT_FALSE(ListRollUp->OLTypes->isVisible());
    EXPECT_FALSE(ListRollUp->StartAt->isVisible());
    EXPECT_FALSE(ListRollUp->Label2->isVisible());
    // A second click on the chosen type must not switch the options back.
    QTest::mouseClick(ListRollUp->ListType->button(1), Qt::LeftButton); // already chosen
    EXPECT_TRUE(ListRollUp->ULTypes->isVisible());

    QTest::mouseClick(ListRollUp->ListType->button(0), Qt::LeftButton);
    EXPECT_FALSE(ListRollUp->ULTypes->isVisible());
    EXPECT_TRUE(ListRollUp->OLTypes->isVisible());
    EXPECT_TRUE(ListRollUp->StartAt->isVisible());
    EXPECT_TRUE(ListRollUp->Label2->isVisible());
    // Going back to the numbered list brings back the choices made before it was hidden.
    EXPECT_EQ(ListRollUp->OLTypes->ItemIndex(), 4);
    EXPECT_EQ(ListRollUp->StartAt->Text(), "7");
}

} // namespace
