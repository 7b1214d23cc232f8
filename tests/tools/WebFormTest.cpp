// The web-form builder driven as the user and the form wizard drive it:
// fields, cells and boxes set, a tab chosen by code, then "Add".
#include "platform/BitBtn.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/SpinEdit.h"
#include "platform/StringGrid.h"
#include "platform/TabSet.h"
#include "tests/tools/RollUpFixture.h"
#include "tests/tools/WebFormFixture.h"
#include "viewer/HtmlViewer.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QStackedWidget>

namespace {

const QString kForm = QStringLiteral("<FORM METHOD=\"POST\" ACTION=\"mailto:\" >");
const QString kSubmit = QStringLiteral("<INPUT TYPE=\"submit\" VALUE=\"Submit Form\">");
const QString kReset = QStringLiteral("<INPUT TYPE=\"reset\" VALUE=\"Reset Form\">");
const QString kCheckBox = QStringLiteral("<INPUT TYPE=\"checkbox\" NAME=\"agree\" VALUE=\"I agree\" >I agree<br>");
// The page after a block went in above "B".
QStringList between(const QStringList &block) { return QStringList{"A", ""} + block + QStringList{"B"}; }

// The length column holds "abc" here, and SIZE repeats it unchanged.
const QString kEntry = QStringLiteral("Name:     <INPUT TYPE=\"text\" NAME=\"name\" SIZE=abc><br><br>");

TEST_F(WebFormTest, EachPageInsertsItsLinesAboveTheCaretsLineBehindAnEmptyLine)
{
    const QString longCaption(300, QLatin1Char('w'));
    const struct {
        const char *name;
        int page;
        // Takes the form as an argument because the window is rebuilt for every case; a pointer
        // taken while the table is built would be stale by then.
        std::function<void(TWebFormForm &)> set;
        QStringList lines;
    } cases[] = {
        {"the form, start values", 0, [](TWebFormForm &) {}, {kForm, "", kSubmit, kReset, "</FORM>"}},
        {"the form, preformatted, mailed to me@x.org", 0,
         [](TWebFormForm &f) {
             f.Preformatted->setChecked(true);
             f.MailFormTo->setText("me@x.org");
         },
         {"<FORM METHOD=\"POST\" ACTION=\"mailto:me@x.org\" ><pre>", "", "</pre>" + kSubmit, kReset, "</FORM>"}},
        {"a checked box in all three fonts", 1,
         [](TWebFormForm &f) {
             fillRow(f.CBGrid, 1, {"X", "agree", "I agree"});
             f.FormBold->setChecked(true);
             f.FormUnderline->setChecked(true);
             f.FormItalics->setChecked(true);
         },
         {"<INPUT TYPE=\"checkbox\" NAME=\"agree\" VALUE=\"I agree\" CHECKED><i><u><b>I agree</b></u></i><br>"}},
        {"an unchecked box", 1, [](TWebFormForm &f) { fillRow(f.CBGrid, 1, {"", "agree", "I agree"}); }, {kCheckBox}},
        {"rows after a gap are left out", 1,
         [](TWebFormForm &f) {
             fillRow(f.CBGrid, 1, {"", "agree", "I agree"});
             // Row 2 stays empty, so the list ends at row 1 and the filled row 3 gives no line.
             fillRow(f.CBGrid, 3, {"X", "other", "Other"});
         },
         {kCheckBox}},
        {"a radio group without entries", 2, [](TWebFormForm &) {}, {"<menu>", "</menu>"}},
        {"a radio group, the default picked by caption", 2,
         [](TWebFormForm &f) {
             f.GroupName->setText("g");
             fillRow(f.RGrid, 1, {"v1", "Yes"});
             fillRow(f.RGrid, 2, {"v2", "No"});
             // The default is compared with the caption "No", not with the variable name "v2".
             f.DefaultRadio->setText("No");
         },
         {"<menu>", "<INPUT TYPE=\"radio\" NAME=\"g\" VALUE=\"Yes\" >Yes<br>",
          "<INPUT TYPE=\"radio\" NAME=\"g\" VALUE=\"No\" CHECKED>No<br>", "</menu>"}},
        {"no default: the entry without a caption is checked", 2,
         [](TWebFormForm &f) { fillRow(f.RGrid, 1, {"v1", ""}); },
         {"<menu>", "<INPUT TYPE=\"radio\" NAME=\"\" VALUE=\"\" CHECKED><br>", "</menu>"}},
        {"a text entry, its length as typed", 3,
         [](TWebFormForm &f) { fillRow(f.EditGrid, 1, {"name", "Name:", "abc"}); }, {kEntry}},
        {"a selection list of three", 4,
         [](TWebFormForm &f) {
             f.LBCaption->setText("Pick:");
             f.LBVarName->setText("p");
             // Row 0 holds the heading, so the items start at row 1: 'a' + 1 - 1 is "a", and row 3
             // gives "c". With no default field on this page, the first item is the SELECTED one.
             for (int row = 1; row <= 3; ++row)
                 f.LBGrid->setCells(0, row, QString(QChar('a' + row - 1)));
         },
         {"<br>Pick:   <SELECT NAME=\"p\">", "<OPTION SELECTED> a", "<OPTION > b", "<OPTION > c", "</SELECT><br>"}},
        {"a selection list without items", 4,
         [](TWebFormForm &f) {
             f.LBCaption->setText("Pick:");
             f.LBVarName->setText("p");
         },
         {"<br>Pick:   <SELECT NAME=\"p\">", "</SELECT><br>"}},
        {"a comment box, start size", 5,
         [](TWebFormForm &f) {
             f.CommentVar->setText("c");
             f.TextAreaCaption->setText("Note:");
         },
         {"Note:<br>     <TEXTAREA NAME=\"c\" ROWS=4 COLS=45></TEXTAREA><br>"}},
        {"a comment box whose columns are no number", 5,
         [](TWebFormForm &f) {
             f.CommentVar->setText("c");
             // A text that is no number reads as 0 here, unlike the length column of the data
             // entry page, which is passed on as text. The rows keep their start value 4.
             f.ColCount->setText("x");
         },
         {"<br>     <TEXTAREA NAME=\"c\" ROWS=4 COLS=0></TEXTAREA><br>"}},
        {"a caption longer than 255 characters stays whole", 1,
         [&](TWebFormForm &f) { fillRow(f.CBGrid, 1, {"", "n", longCaption}); },
         {"<INPUT TYPE=\"checkbox\" NAME=\"n\" VALUE=\"" + longCaption + "\" >" + longCaption + "<br>"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once before the body and runs TearDown once
        // after it, so tearing down first keeps the calls paired and leaves one window at a time.
        TearDown();
        SetUp();
        showPage(c.page);
        c.set(*form);
        add();
        EXPECT_EQ(page(), between(c.lines));
        // After the form page the caret stands on the empty line inside it.
        EXPECT_EQ(caret(), c.page == 0 ? lineStart(3) : lineStart(2 + int(c.lines.size())));
        EXPECT_TRUE(PageModified);
        // The flag holds back preview reloads, so it has to be down again once the insertion is
        // over.
        EXPECT_FALSE(ViewerBusy);
    }
}

TEST_F(WebFormTest, NineFilledRowsGiveNineEntries)
{
    showPage(1);
    QStringList lines;
    // Rows 1 to 9 are filled without a gap, so the count of entries is limited by the grid and not
    // by an empty row.
    for (int row = 1; row <= 9; ++row) {
        const QString n = QString::number(row);
        fillRow(form->CBGrid, row, {"", "v" + n, "c" + n});
        lines << "<INPUT TYPE=\"checkbox\" NAME=\"v" + n + "\" VALUE=\"c" + n + "\" >c" + n + "<br>";
    }
    add();
    EXPECT_EQ(page(), between(lines));
}

TEST_F(WebFormTest, AFormBuiltInStepsTakesEachBlockInsideInOrder)
{
    // Each later block goes in above the caret's line, behind an empty line of its own. With the
    // caret kept on the empty line before the submit line, the check box lands behind the FORM
    // line and the text entry behind the check box; a caret left elsewhere would change the order
    // or put a block outside the form.
    const QStringList expected = {"A", "", kForm, "", kCheckBox, "", kEntry, "", kSubmit, kReset, "</FORM>", "B"};
    // The inner empty line, before the submit line, after each step.
    auto innerEmptyLine = [&] { return lineStart(int(page().indexOf(kSubmit)) - 1); };
    // At 80 characters the submit line fits on one display row; at 30 it wraps. Running both shows
    // that the insertion row and the caret are worked out from logical lines whatever the
    // wrapping.
    for (int chars : {80, 30}) {
        SCOPED_TRACE(chars);
        TearDown();
        SetUp();
        // Has to follow SetUp, which sets the width back to 80.
        setWidth(chars);
        add();
        EXPECT_EQ(caret(), innerEmptyLine());
        showPage(1);
        fillRow(form->CBGrid, 1, {"", "agree", "I agree"});
        add();
        EXPECT_EQ(caret(), innerEmptyLine());
        showPage(3);
        fillRow(form->EditGrid, 1, {"name", "Name:", "abc"});
        add();
        EXPECT_EQ(page(), expected);
        EXPECT_EQ(caret(), innerEmptyLine());
        if (chars == 30) { // the submit and reset lines did wrap
            EXPECT_GE(host.memo.Lines.Count(), int(expected.size()) + 2);
        }
    }
}

TEST_F(WebFormTest, ClearDataEmptiesThePageAndPutsAllHeadingsBack)
{
    const QStringList cbHeadings = {"X", "Variable Name", "Caption"};
    auto headings = [](lunet::TStringGrid *grid) {
        QStringList cells;
        for (int col = 0; col < grid->ColCount(); ++col)
            cells << grid->Cells(col, 0);
        return cells;
    };
    // Row 0 is left out because the headings are expected to be there after clearing.
    auto filled = [](lunet::TStringGrid *grid) {
        for (int row = 0; row < grid->RowCount(); ++row)
            for (int col = 0; col < grid->ColCount(); ++col)
                if (row > 0 && !grid->Cells(col, row).isEmpty())
                    return true;
        return false;
    };
    struct Case {
        const char *name;
        lunet::TBitBtn *button;
        lunet::TStringGrid *grid;
        std::function<void()> set;
        std::function<void()> check;
    };
    // The cases hold pointers into the current window, so the loop below works on one form
    // throughout and must not rebuild it as the other tables do.
    const Case cases[] = {
        {"check boxes", form->ClearCheckBox, form->CBGrid, [] {}, [] {}},
        {"radio group", form->ClearRadio, form->RGrid,
         [&] {
             form->GroupName->setText("g");
             // Both the list and the text are set, since clearing the text alone would leave the
             // old captions on offer.
             form->DefaultRadio->setItems({"Yes", "No"});
             form->DefaultRadio->setText("No");
         },
         [&] {
             EXPECT_EQ(form->GroupName->Text(), "");
             EXPECT_EQ(form->DefaultRadio->Text(), "");
             EXPECT_EQ(form->DefaultRadio->count(), 0);
         }},
        {"data entry", form->ClearEntry, form->EditGrid, [] {}, [] {}},
        {"list box", form->ClearLB, form->LBGrid,
         [&] {
             form->LBVarName->setText("p");
             form->LBCaption->setText("Pick:");
         },
         [&] {
             EXPECT_EQ(form->LBVarName->Text(), "");
             EXPECT_EQ(form->LBCaption->Text(), "");
         }},
        {"comment boxes", form->ClearComments, nullptr,
         [&] {
             // 10 and 2 differ from the start values 45 and 4, so the check can tell a reset from
             // fields left alone.
             form->ColCount->setValue(10);
             form->RowCount->setValue(2);
             form->CommentVar->setText("c");
             form->TextAreaCaption->setText("Note:");
         },
         [&] {
             EXPECT_EQ(form->ColCount->Value(), 45);
             EXPECT_EQ(form->RowCount->Value(), 4);
             EXPECT_EQ(form->CommentVar->Text(), "");
             EXPECT_EQ(form->TextAreaCaption->Text(), "");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.grid) {
            // Overwrites the first heading and fills row 4 behind the empty rows 1 to 3. A
            // clearing that stopped at the first empty row would leave the "x" behind.
            fillRow(c.grid, 0, {"mine"});
            fillRow(c.grid, 4, {"x"});
        }
        form->CBGrid->setCells(2, 0, "overwritten"); // another grid's heading
        for (QCheckBox *box : {form->FormBold, form->FormUnderline, form->FormItalics})
            box->setChecked(true);
        c.set();

        c.button->Click();

        if (c.grid) {
            EXPECT_FALSE(filled(c.grid));
        }
        // All four grids are checked in every case, whichever button was clicked: the comment
        // boxes have no grid of their own, yet their button also has to replace "overwritten" with
        // "Caption".
        EXPECT_EQ(headings(form->CBGrid), cbHeadings);
        EXPECT_EQ(headings(form->RGrid), QStringList({"Variable Name", "Caption"}));
        EXPECT_EQ(headings(form->EditGrid), QStringList({"Variable Name", "Caption", "Length"}));
        EXPECT_EQ(headings(form->LBGrid), QStringList{"Selections"});
        for (QCheckBox *box : {form->FormBold, form->FormUnderline, form->FormItalics})
            EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
        c.check();
    }
}

TEST_F(WebFormTest, TheDefaultsListOffersTheCaptionsAsTheyStandAtEachOpening)
{
    showPage(2);
    form->show();
    fillRow(form->RGrid, 1, {"v1", "Yes"});
    fillRow(form->RGrid, 2, {"v2", "No"});
    // Opening the popup is what refills the list, so it is opened and closed again before the
    // items are read.
    auto items = [&] {
        form->DefaultRadio->showPopup();
        form->DefaultRadio->hidePopup();
        QStringList texts;
        for (int i = 0; i < form->DefaultRadio->count(); ++i)
            texts << form->DefaultRadio->itemText(i);
        return texts;
    };
    // The list takes all nine rows of the grid, empty ones too: two captions and seven empty
    // strings.
    const QStringList empty(7, QString());
    EXPECT_EQ(items(), QStringList({"Yes", "No"}) + empty);

    // Column 1 is the caption. Changing it after the first opening shows that the list is read
    // from the grid again and not kept.
    form->RGrid->setCells(1, 2, "Maybe");
    form->DefaultRadio->setText("typed");
    EXPECT_EQ(items(), QStringList({"Yes", "Maybe"}) + empty);
    EXPECT_EQ(form->DefaultRadio->Text(), "typed"); // refilling keeps the text

    // Picking an item is what CHECKED compares with.
    form->DefaultRadio->showPopup();
    QAbstractItemView *list = form->DefaultRadio->view();
    // Model row 1 is the second item, "Maybe", as the list counts from 0 and has no heading row.
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(form->DefaultRadio->Text(), "Maybe");
    add();
    // The lines before it are "A", the empty line, the menu tag and the "Yes" entry, so the second
    // radio entry is at index 4.
    EXPECT_EQ(page()[4], "<INPUT TYPE=\"radio\" NAME=\"\" VALUE=\"Maybe\" CHECKED>Maybe<br>");
}

TEST_F(WebFormTest, PreformatFlipsTheFontOptionsWhichStillApplyWhenHidden)
{
    form->show();
    // Ends on true, so the font group is hidden when the bold box is set below and the tag must
    // come from a box the user cannot see.
    for (bool checked : {true, false, true}) {
        form->Preformatted->setChecked(checked);
        EXPECT_EQ(form->FontGroup->isVisible(), !checked);
    }
    form->FormBold->setChecked(true);
    showPage(1);
    fillRow(form->CBGrid, 1, {"", "n", "Cap"});
    add();
    EXPECT_EQ(page()[2], "<INPUT TYPE=\"checkbox\" NAME=\"n\" VALUE=\"Cap\" ><b>Cap</b><br>");
}

// The grid still has its cell editor open when "Add" is clicked, so the typed text has to be
// fetched from the editor first; otherwise the line would carry an empty or older name.
TEST_F(WebFormTest, TheTextOfACellStillBeingTypedCounts)
{
    const struct {
        const char *name;
        bool otherWindowFirst;
        QString typed, inPage;
    } cases[] = {
        {"Add at once", false, "agree", "agree"},
        {"after a click into another window", true, "agree", "agree"},
        {"a character outside the 8-bit set", false, QString::fromUtf8("a\u2192b"), "a&#8594;b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        showPage(1);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        form->CBGrid->setFocus();
        form->CBGrid->setCurrentCell(1, 1);
        // The first key goes to the grid and opens the editor; the rest go to the editor itself.
        // It is sent as an 8-bit character, so a typed text has to start with one, as "a" does in
        // all three cases.
        QTest::keyClick(form->CBGrid, c.typed[0].toLatin1());
        QWidget *editor = form->CBGrid->cellEditor(1, 1);
        ASSERT_NE(editor, nullptr);
        // Sent with the text and no key code, because a character such as the arrow U+2192 has no
        // 8-bit key to click. Its code is 8594 in decimal, which is the number in the expected
        // entity.
        for (QChar ch : c.typed.mid(1))
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        if (c.otherWindowFirst) {
            // Takes the focus out of the grid while the cell is being edited, so the text must
            // also survive the editor losing its window's activation.
            host.memo.activateWindow();
            QTest::mouseClick(host.memo.viewport(), Qt::LeftButton);
        }
        add();
        EXPECT_TRUE(page()[2].contains("NAME=\"" + c.inPage + "\"")) << page()[2].toStdString();
    }
}

TEST_F(WebFormTest, AFailedInsertionShowsOneErrorAndLetsThePreviewReloadAgain)
{
    host.failInsertion = true;
    // Scripted before the click, since the message comes up while the click is still being
    // handled.
    lunet::test::user().expectMessage("Text greater than 32K");
    add();
    EXPECT_EQ(lunet::test::user().pending(), 0);
    EXPECT_FALSE(ViewerBusy);
    // The host counts a reload only while ViewerBusy is down. A count of exactly 1 means that
    // "Add" itself caused none and that this one got through.
    host.UpdateWebView();
    EXPECT_EQ(host.reloads, 1);
}

TEST_F(WebFormTest, TheWindowStartsOnTheFormPageAndKeepsItsFieldsWhenShownAgain)
{
    EXPECT_EQ(form->windowTitle(), "Form Functions");
    EXPECT_EQ(form->FormNotebook->currentIndex(), 0);
    EXPECT_EQ(form->ClientWidth(), form->FormNotebook->width());
    EXPECT_EQ(form->CBGrid->Cells(1, 0), "Variable Name");
    EXPECT_EQ(form->LBGrid->Cells(0, 0), "Selections");
    for (QCheckBox *box : {form->FormBold, form->FormUnderline, form->FormItalics})
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(form->FormTabs->Tabs(), QStringList({"Gen. Form Info.", "Check Box", "Radio Group", "Data Entry",
                                                   "List Box", "Comment Boxes"}));
    // Goes forward, back and forward again, and ends on page 5, which the last check expects to
    // find still open.
    for (int page : {4, 1, 5}) {
        showPage(page);
        EXPECT_EQ(form->FormNotebook->currentIndex(), page);
    }

    form->Show();
    form->MailFormTo->setText("me@x.org");
    form->EditGrid->setCells(2, 3, "12");
    form->FormItalics->setChecked(true);
    // Closing hides the window without destroying it, so the same pointer and its fields are used
    // again below.
    form->CloseButton->Click();
    EXPECT_FALSE(form->isVisible());
    form->Show();
    EXPECT_EQ(form->MailFormTo->Text(), "me@x.org");
    EXPECT_EQ(form->EditGrid->Cells(2, 3), "12");
    EXPECT_TRUE(form->FormItalics->isChecked());
    EXPECT_EQ(form->FormNotebook->currentIndex(), 5);
}

} // namespace

// On the main window: the form goes into its editor, marks the page
// modified, and F5 reloads the preview afterwards.
class WebFormOnMainWindow : public RollUpTest {};

TEST_F(WebFormOnMainWindow, AddWritesIntoTheEditorAndThePreviewReloadsAfterwards)
{
    // The window becomes a child widget of Form1, and Qt destroys children with their parent, so
    // the test does not delete it.
    lunet::CreateForm(WebFormForm, Form1);
    EXPECT_EQ(WebFormForm->parentWidget(), Form1);
    // The title line has 16 characters and its line end 2, so position 18 is the start of "B".
    setPage({"<title>A</title>", "B"}, 18);
    PageModified = false;
    WebFormForm->AddToForm->Click();
    EXPECT_EQ(page(), "<title>A</title>\r\n\r\n" + kForm + "\r\n\r\n" + kSubmit + "\r\n" + kReset + "\r\n</FORM>\r\nB");
    // From 18 on come the empty line with 2 characters, the FORM line and its line end, so the
    // caret is at the start of the empty line inside the form.
    EXPECT_EQ(caret(), 18 + 2 + int(kForm.size()) + 2);
    EXPECT_TRUE(PageModified);
    EXPECT_FALSE(ViewerBusy);
    // The viewer takes the title from the reloaded page. Were ViewerBusy still set, the reload
    // would be held back.
    Form1->Refresh1Click();
    EXPECT_EQ(Form1->HTMLSplit->DocTitle(), "A");
}
