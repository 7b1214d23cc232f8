// Undo and redo of the insertions at the caret: each insertion is one step,
// and the caret, the view and the status header stay at the place of the
// change. A page loaded or made whole by a command starts a history of its
// own: undo never goes past it.
#include "tests/shell/MainWindowFixture.h"

#include "platform/FileControls.h"
#include "platform/PageModel.h"
#include "shell/OpenPageDialog.h"
#include "tools/FrameAttrForm.h"
#include "tools/FrameForm.h"
#include "tools/ImageIndex.h"
#include "tools/InitialValues.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <functional>

using lunet::mrYes;
using lunet::TMemo;
using lunet::test::user;

namespace {

// Drives the editor with real key clicks and compares the whole text, the caret, the view and the
// header before and after each step. The first fixture loads 200 unwrapped rows, so that row 150
// can be scrolled to and any jump of the view shows. The second one runs commands that replace the
// page, then tries to undo past the replacement. Both work on the global main window, and some
// cases there start the program again, so the memo has to be fetched anew after the command.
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
        // The start goes first, because the length is counted from it. The events are processed at
        // the end so that scrolling and header updates have settled before a test reads them.
        memo->setSelStart(memo->LineIndex(row) + col);
        memo->setSelLength(length);
        memo->centerCursor();
        QApplication::processEvents();
    }
    // The vertical bar of a QPlainTextEdit counts in lines, not pixels, so its value is the index
    // of the top row while nothing is folded or wrapped.
    int firstVisibleRow() const { return memo->verticalScrollBar()->value(); }
    void undo() { QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier); }
    void redo() { QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    TMemo *memo = nullptr;
};

// One way to change the page at row 150. A length of 0 puts a plain caret at col; otherwise the
// run meets a selection.
struct Insertion {
    const char *name;
    int col;    // of the selection at row 150 ("word" at 9, the colour at 14)
    int length;
    std::function<void()> run;
};

// Each case goes through change, undo, redo and undo again. The last undo gives the next case the
// same starting text.
TEST_F(UndoTest, EachInsertionIsOneStepThatKeepsThePlace)
{
    const Insertion insertions[] = {
        {"bold", 9, 4, [] { Form1->Bold1Click(); }},
        {"bullet", 9, 4, [] { Form1->SpeedButton38Click(); }},
        {"special character", 9, 0, [] { Form1->SpeedButton20Click(); }},
        {"accented letter", 9, 4, [this] {
             // The letter travels in the event's text, as the key code is unknown. It replaces the
             // four selected letters of "word", so removal and insertion have to undo together.
             QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(QChar(0xE9)), Qt::NoModifier);
         }},
        {"line at the caret row", 9, 0, [] {
             // The location is taken first because the next line reads the caret's row from
             // CaretRow.
             Form1->GetLocation();
             Form1->WebPage->Lines.Insert(CaretRow, QStringLiteral("<hr>"));
         }},
        {"colour of the selected tag", 14, 15, [] {
             // The answer is queued before the click, since the colour is asked for while the
             // click is still being handled.
             user().expect("color", "", QColor(Qt::red));
             Form1->SpeedButton32->click();
         }},
    };
    for (const Insertion &c : insertions) {
        SCOPED_TRACE(c.name);
        const QString before = memo->Text();
        caretAt(150, c.col, c.length);
        const int rowStart = memo->LineIndex(150);
        // The cursor's position counts a line break as one character, while SelStart counts two,
        // so the 150 breaks above are added. For a caret at column 9, with rows of 29 characters:
        // 150 * 30 + 9 + 150 = 4659, which is LineIndex 4650 plus 9.
        const int caret = memo->textCursor().position() + 150; // CR LF count two
        const int top = firstVisibleRow();
        // The view has to be scrolled well down. At the top, the checks that it stays in place
        // would hold even if undo reset it.
        ASSERT_GT(top, 100);

        c.run();
        // A command that changed nothing would make the undo check below pass without testing
        // anything.
        ASSERT_NE(memo->Text(), before);
        const QString after = memo->Text();
        const int caretAfter = memo->SelStart();

        // A single undo has to bring back the whole text; an insertion recorded as two steps would
        // leave a half-changed page here.
        undo();
        EXPECT_EQ(memo->Text(), before);
        // The caret stands at the undone change: on its row, not past where it was.
        EXPECT_GE(memo->SelStart(), rowStart);
        // A range is allowed, since the caret may land at either end of the restored text, but it
        // may not go beyond its earlier place.
        EXPECT_LE(memo->SelStart(), caret);
        EXPECT_EQ(firstVisibleRow(), top);
        // The header counts from one, so row 150 reads 151.
        EXPECT_EQ(Form1->Header1->section(1), QStringLiteral("Row: 151"));

        redo();
        EXPECT_EQ(memo->Text(), after);
        // Only the row is compared: redo may leave the caret at another column than the command
        // did.
        EXPECT_EQ(memo->LineFromChar(memo->SelStart()), memo->LineFromChar(caretAfter));
        EXPECT_EQ(firstVisibleRow(), top);
        EXPECT_EQ(Form1->Header1->section(1), QStringLiteral("Row: ") +
                                                  QString::number(memo->LineFromChar(memo->SelStart()) + 1));

        undo();
        EXPECT_EQ(memo->Text(), before);
        // Nothing left pending means that the queued colour question was really asked.
        EXPECT_EQ(user().pending(), 0);
    }
}

// A tool's insertion moves the caret; the header follows it as after typing.
TEST_F(UndoTest, HeaderFollowsTheCaretAfterAnInsertionByCode)
{
    // The caret goes from column 9 to 13 with the four characters of "<br>", shown as 14.
    // Inserting a line at row 40 then leaves it at the start of row 41, shown as row 42, column 1.
    caretAt(150, 9);
    Form1->GetLocation();
    Form1->InsertText(QStringLiteral("<br>"));
    EXPECT_EQ(Form1->Header1->section(0), QStringLiteral("Col: 14"));
    memo->Lines.Insert(40, QStringLiteral("<hr>"));
    EXPECT_EQ(Form1->Header1->section(1), QStringLiteral("Row: 42"));
    EXPECT_EQ(Form1->Header1->section(0), QStringLiteral("Col: 1"));
}

// ---- A fresh history for every new page -----------------------------------

class PageHistoryTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(pages.isValid());
        // The canonical path has symbolic links resolved, and the closing slash lets file names be
        // appended directly.
        root = QDir(pages.path()).canonicalPath() + "/";
        write(root + "page.html", "<p>Loaded page</p>\r\n<p>second line</p>\r\n");
        QDir(root).mkpath("pics");
        // An empty file will do: the image index case looks for the name in the page, not for a
        // picture.
        write(root + "pics/a.gif", "");
        oldFolder = QDir::currentPath();
    }
    void TearDown() override
    {
        // The working folder is moved out before the temporary folder is removed with the
        // fixture's members; some systems refuse to delete a folder in use.
        QDir::setCurrent(oldFolder);
        MainWindowTest::TearDown();
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // A failed open ends this helper only; the calling test runs on with the failure recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    // The program started again with this settings file.
    void startWith(const QStringList &ini)
    {
        // The settings are written between the two calls so that the new start finds them. The
        // base versions are named explicitly: this fixture's own SetUp would also rewrite its
        // files and oldFolder.
        MainWindowTest::TearDown();
        write(lunet::test::settingsFolder() + "/LUNET.INI", (ini.join("\r\n") + "\r\n").toUtf8());
        MainWindowTest::SetUp();
    }
    // An edited page with a history of its own, saved.
    static void editedPage()
    {
        // The typed letters leave a step that a faulty command would let undo reach. The flag is
        // cleared last because typing sets it.
        Form1->WebPage->setText("<p>Old page</p>");
        Form1->WebPage->setSelStart(Form1->WebPage->GetTextLen());
        QTest::keyClicks(Form1->WebPage, "typed");
        PageModified = false;
    }
    // File > Open; the dialog, on the page's folder, takes page.html.
    void openPage(bool byDoubleClick)
    {
        ASSERT_TRUE(QDir::setCurrent(root));
        whileModal<TOpenHTMLForm>("OpenHTMLForm", [] { Form1->SpeedButton1->click(); },
                                  [&](TOpenHTMLForm *dialog) {
                                      QListWidget *list = dialog->FileListBox1;
                                      const auto found = list->findItems("page.html", Qt::MatchExactly);
                                      ASSERT_EQ(found.size(), 1);
                                      const QRect place = list->visualItemRect(found.first());
                                      // The first click selects the file. After that either the
                                      // double click alone or the OK button has to close the
                                      // dialog.
                                      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
                                      if (byDoubleClick)
                                          QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
                                      else
                                          dialog->OKBtn->click();
                                  });
    }
    static void undo() { QTest::keyClick(Form1->WebPage, Qt::Key_Z, Qt::ControlModifier); }

    QTemporaryDir pages;
    QString root, oldFolder;
};

TEST_F(PageHistoryTest, UndoNeverGoesPastAPageLoadedOrMadeWhole)
{
    const QString loaded = "<p>Loaded page</p>\r\n<p>second line</p>\r\n";
    const struct {
        const char *name;
        std::function<void()> run;
        QString page;  // what the command leaves; empty: checked by contains
        // Never null, as its first character decides the check: an empty string asks for an exact
        // match with page, so Close with both empty demands an empty editor.
        const char *contains;
        bool modified; // as the command leaves the page
    } ways[] = {
        {"Open, the dialog's OK", [this] { editedPage(); openPage(false); }, loaded, "", false},
        {"Open, a double click in the open-page dialog", [this] { editedPage(); openPage(true); }, loaded, "",
         false},
        {"recent file", [this] {
             editedPage();
             Form1->SetLastFiles(root + "page.html");
             Form1->Last1->trigger();
         }, loaded, "", false},
        {"auto-load at start", [this] {
             startWith({"[LastFiles]", "File1=" + root + "page.html", "AutoLoad=1"});
         }, loaded, "", false},
        {"first-use page", [this] {
             // With auto-load on and no recent file in the settings, the start shows this page. It
             // is deleted afterwards so that no later start picks it up.
             write(programFolder.path() + "/welcome.HTM", "<p>Welcome</p>\r\n");
             startWith({"[LastFiles]", "AutoLoad=1"});
             QFile::remove(programFolder.path() + "/welcome.HTM");
         }, "<p>Welcome</p>\r\n", "", false},
        {"New", [] {
             editedPage();
             whileModal<TInitialValuesForm>("InitialValuesForm", [] { Form1->New1->trigger(); },
                                            [](TInitialValuesForm *form) { form->Button1->Click(); });
         }, "", "<TITLE>Web Page Title Here</TITLE>", true},
        {"Close", [] {
             editedPage();
             Form1->CloseWeb1->trigger();
         }, "", "", false},
        {"frameset", [] {
             editedPage();
             lunet::CreateForm(FrameForm, Form1);
             lunet::CreateForm(FrameAttrForm, Form1);
             // The prompts are queued in the order in which the command raises them: the question
             // first, then the frame window.
             user().expectMessage("Clear current page to create Frame Structure?", mrYes);
             user().expect("modal", "FrameForm", [](const lunet::Prompt &p) {
                 qobject_cast<TFrameForm *>(p.window)->FramesOk->trigger();
                 return QVariant();
             });
             Form1->FrameWiseGuy1->trigger();
         }, "", "<FRAMESET ROWS=", true},
        {"image index", [this] {
             editedPage();
             ASSERT_TRUE(QDir::setCurrent(root + "pics"));
             whileModal<TImageIndexForm>("ImageIndexForm", [] { Form1->CreateIndexofImages1->trigger(); },
                                         [](TImageIndexForm *dialog) { dialog->BitBtn2->click(); });
         }, "", "a.gif\"><br>", true},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        way.run();
        ASSERT_EQ(user().pending(), 0);
        // Read after the run, because the cases that start the program again replace the main
        // window and its memo.
        TMemo *memo = Form1->WebPage;
        const QString page = memo->Text();
        if (way.contains[0])
            EXPECT_TRUE(page.contains(way.contains)) << page.toStdString();
        else
            EXPECT_EQ(page, way.page);
        EXPECT_EQ(PageModified, way.modified);

        // The stack has to be empty, and the key press after it may change neither the text nor
        // the modified flag.
        EXPECT_FALSE(memo->document()->isUndoAvailable());
        undo();
        EXPECT_EQ(memo->Text(), page);
        EXPECT_EQ(PageModified, way.modified);

        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_X);
        EXPECT_NE(memo->Text(), page);
        EXPECT_TRUE(PageModified);
        undo();
        // The first undo takes back the typed letter; this second one has nothing left and must
        // stop at the loaded page.
        undo();
        EXPECT_EQ(memo->Text(), page);
    }
}

} // namespace
