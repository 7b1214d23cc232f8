// "Cell Attributes": the main window's command runs the real dialog, whose
// fields become attribute text at the caret, by a click on OK and by Enter.
#include "platform/BitBtn.h"
#include "platform/ComboBox.h"
#include "platform/Memo.h"
#include "platform/PageModel.h"
#include "platform/SpinEdit.h"
#include "tests/shell/MainWindowFixture.h"
#include "tools/CellAttributes.h"

#include <QLineEdit>
#include <QPointer>

using lunet::mrCancel;
using lunet::Prompt;
using lunet::test::user;

namespace {

class CellAttributes : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // These globals outlast a single test, so each one starts from an unnamed, unmodified
        // page.
        PageFileName.clear();
        PageModified = false;
    }

    // Runs the command; the user does what act says on the shown dialog.
    void runDialog(const std::function<void(TTableAttrForm &)> &act)
    {
        whileModal<TTableAttrForm>("TableAttrForm", [] { Form1->TableCellAttributes1->trigger(); },
                                   [&](TTableAttrForm *dialog) {
                                       EXPECT_EQ(dialog->windowTitle(), "Cell Attributes");
                                       // Kept before act runs, so that a test can still ask about
                                       // the dialog after it has closed.
                                       shown = dialog;
                                       act(*dialog);
                                   });
        // An expectation still queued here would mean that something the test waited for was never
        // asked.
        EXPECT_EQ(user().pending(), 0);
    }

    // Typed into the field as the keyboard would, over what it held.
    static void type(QLineEdit *field, const QString &text)
    {
        // Selecting everything makes the first character replace the old content. An empty text
        // sends no key at all and leaves the old content standing.
        field->setFocus();
        field->selectAll();
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // Picked from the list when it offers the text, typed otherwise.
    static void choose(lunet::TComboBox *box, const QString &text)
    {
        // The match respects case, so that "None" is not taken for the list's "none" but typed as
        // it stands. Typing needs an editable box: lineEdit() is null for any other.
        const int item = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (item >= 0)
            box->setCurrentIndex(item);
        else
            type(box->lineEdit(), text);
    }

    static void setPage(const QString &text, int caret)
    {
        Form1->WebPage->setText(text);
        Form1->WebPage->setSelStart(caret);
        // Cleared last, so that filling the page does not count as a change and the flag shows
        // only what the command did.
        PageModified = false;
    }

    // A QPointer turns null when its object is deleted, which lets a test check that the dialog is
    // really gone.
    QPointer<TTableAttrForm> shown;
};

TEST_F(CellAttributes, TheFieldsGoInAtTheCaretByAClickOnOkAndByEnter)
{
    // Each row gives what is entered and the text it must become. A span of 1 and the word "none"
    // add nothing; "None" differs in case and is written out. 150 is cut to 100, while "abc" and 0
    // count as 1. A typed alignment goes in as it is, without quotes, but a character such as
    // U+2192 becomes its decimal reference, 8594.
    const struct {
        const char *rows, *columns, *vertical, *horizontal, *text;
    } cases[] = {
        {"1", "1", "none", "none", ""},
        {"3", "1", "middle", "none", " rowspan=3 valign=middle"},
        {"1", "2", "none", "center", " colspan=2 align=center"},
        {"1", "1", "None", "none", " valign=None"},
        {"150", "1", "none", "none", " rowspan=100"},
        {"abc", "0", "none", "none", ""},
        {"2", "3", "top", "left x", " rowspan=2 colspan=3 valign=top align=left x"},
        {"1", "1", "none", "\u2192", " align=&#8594;"},
    };
    for (const bool byEnter : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.text) + (byEnter ? " (Enter)" : " (click)"));
            // Offset 3 lies between "<TD" and ">", where attributes belong.
            setPage("<TD>x", 3);
            runDialog([&](TTableAttrForm &dialog) {
                type(dialog.RowSpan->findChild<QLineEdit *>(), c.rows);
                type(dialog.ColSpan->findChild<QLineEdit *>(), c.columns);
                choose(dialog.VAlign, c.vertical);
                choose(dialog.HAlign, c.horizontal);
                // Filling in the other fields has moved the focus away from the row span, so it is
                // typed again. With 150, Return arrives while the field holds the raw number, and
                // the result must still be rowspan=100.
                if (byEnter) {
                    // Straight from the spin edit: no focus change clamps it first.
                    type(dialog.RowSpan->findChild<QLineEdit *>(), c.rows);
                    QTest::keyClick(dialog.RowSpan->findChild<QLineEdit *>(), Qt::Key_Return);
                } else {
                    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
                }
                EXPECT_FALSE(dialog.isVisible());
            });
            const QString text = QString(c.text);
            EXPECT_EQ(Form1->WebPage->Text(), "<TD" + text + ">x");
            // The caret ends behind the inserted text: for " rowspan=3 valign=middle", 24
            // characters long, at 27.
            EXPECT_EQ(Form1->WebPage->SelStart(), 3 + text.size());
            EXPECT_EQ(Form1->WebPage->SelLength(), 0);
            // An empty text changes nothing, so the page stays unmodified.
            EXPECT_EQ(PageModified, !text.isEmpty());
        }
    }
}

TEST_F(CellAttributes, ASelectionIsCollapsedAndItsTextStays)
{
    // The selection covers "TD", from 1 to 3. The attribute goes in at its start and "TD" follows
    // it, so the insertion must not replace what is selected.
    setPage("<TD>x", 1);
    Form1->WebPage->setSelLength(2);
    runDialog([](TTableAttrForm &dialog) {
        dialog.HAlign->setCurrentIndex(dialog.HAlign->findText("right"));
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(Form1->WebPage->Text(), "< align=rightTD>x");
    EXPECT_EQ(Form1->WebPage->SelLength(), 0);
}

TEST_F(CellAttributes, CancelInsertsNothing)
{
    setPage("<TD>x", 3);
    for (const bool byEscape : {false, true}) {
        runDialog([&](TTableAttrForm &dialog) {
            // A value other than the default, so that a cancel that inserted anyway would show up
            // as rowspan=4. The page is set only once, since neither way out may change it.
            dialog.RowSpan->setValue(4);
            if (byEscape)
                QTest::keyClick(dialog.RowSpan->findChild<QLineEdit *>(), Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(Form1->WebPage->Text(), "<TD>x");
        EXPECT_FALSE(PageModified);
    }
}

TEST_F(CellAttributes, EveryUseStartsFromTheDefaultsAndTheDialogGoesAfterwards)
{
    setPage("<TD>", 3);
    runDialog([](TTableAttrForm &dialog) {
        dialog.RowSpan->setValue(5);
        dialog.VAlign->setCurrentIndex(dialog.VAlign->findText("bottom"));
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    });
    // A deferred deletion waits for the event loop, which this test does not return to, so it is
    // carried out here before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    // Had the first use left its values behind, the row span would read 5 and the vertical
    // alignment "bottom".
    runDialog([](TTableAttrForm &dialog) {
        EXPECT_EQ(dialog.RowSpan->Text(), "1");
        EXPECT_EQ(dialog.ColSpan->Text(), "1");
        EXPECT_EQ(dialog.VAlign->Text(), "none");
        EXPECT_EQ(dialog.HAlign->Text(), "none");
        EXPECT_EQ(dialog.parentWidget(), Form1);
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    });
}

TEST_F(CellAttributes, CtrlAInTheEditorOpensTheDialog)
{
    // The key reaches the editor's shortcut only in an active window with the focus in the editor.
    Form1->activateWindow();
    Form1->WebPage->setFocus();
    // The scripted answer closes the dialog at once. If Ctrl+A did not open it, for instance by
    // selecting all the text instead, the expectation would stay queued and the last check would
    // fail.
    user().expect("modal", "TableAttrForm", QVariant(mrCancel));
    QTest::keyClick(Form1->WebPage, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(user().pending(), 0);
}

} // namespace
