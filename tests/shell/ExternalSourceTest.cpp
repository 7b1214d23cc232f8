// The external source pane: opening and closing another document, the drag
// of its text into the page, and the two splitter commands.
#include "tests/shell/MainWindowFixture.h"

#include "components/ThreeWaySplitter.h"
#include "platform/AnsiCodec.h"
#include "platform/DragManager.h"
#include "platform/Edit.h"
#include "platform/FileDialogs.h"
#include "platform/Header.h"
#include "platform/ListBox.h"
#include "platform/PageModel.h"
#include "tools/EvaluateForm.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace lunet;
using lunet::test::user;

namespace {

const QString kPrompt = QStringLiteral("Click left mouse button to drop text");

// Keeps the page in site and the external documents in other, below one temporary root, so that
// the current folder tells whether the program went back to the page after the dialog had moved
// away.
class ExternalSource : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the lines below already use Form1. EvaluateForm is
        // created as well, since the link list that outsideLinks reads belongs to it.
        MainWindowTest::SetUp();
        CreateForm(EvaluateForm, Form1);
        // Remembered before anything here can change the current folder; TearDown goes back to it.
        folder = QDir::currentPath();
        // The canonical path has its symbolic links resolved, as the current folder reported by
        // the system has. Without this the folder comparisons could fail on a temporary path that
        // contains a link.
        root = QDir(files.path()).canonicalPath();
        Form1->LoadFile(put("site/page.htm", "<p>page"));
        // Cleared last, so that a test which finds the flag set knows that its own steps did it.
        PageModified = false;
    }
    void TearDown() override
    {
        // Leaves the temporary folder before the member files removes it, which happens only when
        // the fixture is destroyed. The next test would otherwise start in a folder that is gone.
        QDir::setCurrent(folder);
        MainWindowTest::TearDown();
    }

    // Writes bytes unchanged below root, making the folders on the way, and returns the full path.
    // The file is closed when the local QFile goes out of scope, so the caller can load it at
    // once.
    QString put(const QString &name, const QByteArray &bytes)
    {
        const QString path = root + "/" + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The open dialog answers path after moving the current folder, as a
    // file dialog may.
    void expectOpen(const QString &path)
    {
        // The path is captured by value because the answer runs later, when the dialog opens and
        // this function has returned. An empty path gives an invalid QVariant, which stands for a
        // cancelled dialog.
        user().expect("open", "", [this, path](const Prompt &) -> QVariant {
            EXPECT_EQ(Form1->OpenWeb->FilterIndex, int(owHtmlDocument));
            // The folder exists only once put has written something below other, so a test has to
            // do that before the dialog opens.
            QDir::setCurrent(root + "/other");
            return path.isEmpty() ? QVariant() : QVariant(path);
        });
    }
    void open(const QString &path)
    {
        // The answer is queued before the click because the dialog opens during it. No pending
        // answer afterwards proves that the dialog was really asked for.
        expectOpen(path);
        Form1->SpeedButton13->click();
        EXPECT_EQ(user().pending(), 0);
    }
    // Encodes the text back to single bytes, so that it can be compared with what was written to
    // the file.
    static QByteArray paneBytes() { return ansi::encode(Form1->OutsideWebPage->Text()); }
    static QStringList outsideLinks() { return EvaluateForm->OutsideLinks->Items(); }

    QTemporaryDir files;
    QString root, folder;
};

// LF line ends, every byte from 0x80 up, a link twice and another.
const QByteArray kExternal = [] {
    QByteArray bytes = "<a href=\"A.htm\">a</a>\n";
    // Adds the 128 values from 0x80 to 0xFF, so a byte that is lost or changed on the way through
    // the pane's text shows up in the comparison.
    for (int b = 0x80; b < 0x100; ++b)
        bytes.append(char(b));
    return bytes + "\n<A HREF=\"A.htm\">again</A>\n<a href=\"b.htm\">b</a>";
}();

TEST_F(ExternalSource, OpeningReadsTheFileFirstAndReturnsToThePagesFolder)
{
    const QString ext = put("other/ext.htm", kExternal);
    open(ext);
    QByteArray crlf = kExternal;
    // A plain replace is enough, since kExternal contains no carriage return that could be
    // doubled.
    crlf.replace("\n", "\r\n");
    EXPECT_EQ(Form1->OutsideWeb->Text(), ext);
    EXPECT_EQ(paneBytes(), crlf);
    // The list holds lower-case names without duplicates: the two links to A.htm, one in an
    // upper-case tag, give a single a.htm.
    EXPECT_EQ(outsideLinks(), QStringList({"a.htm", "b.htm"}));
    EXPECT_EQ(Form1->SplitScreen->Bar2Position(), 100) << "opening does not show the pane";
    EXPECT_FALSE(PageModified);
    EXPECT_EQ(QDir::currentPath(), root + "/site");

    // Cancelled: nothing changes (the dialog's folder stays: nothing was read).
    expectOpen(QString());
    Form1->Openexternalsource1->trigger();
    EXPECT_EQ(Form1->OutsideWeb->Text(), ext);

    // Refused: the box, and the last document stays, named and listed.
    const QString big = put("other/big.htm", QByteArray(32759, 'x'));
    expectOpen(big);
    user().expectMessage("Text greater than 32K");
    Form1->Openexternalsource1->trigger();
    EXPECT_EQ(user().pending(), 0);
    EXPECT_EQ(Form1->OutsideWeb->Text(), ext);
    EXPECT_EQ(paneBytes(), crlf);
    EXPECT_EQ(outsideLinks(), QStringList({"a.htm", "b.htm"}));
    // The dialog had moved to other here too, so the way back to the page's folder must also be
    // taken when the document is refused.
    EXPECT_EQ(QDir::currentPath(), root + "/site");

    // Closing clears the name only; the next document replaces the rest.
    Form1->SpeedButton15->click();
    EXPECT_EQ(Form1->OutsideWeb->Text(), "");
    EXPECT_EQ(paneBytes(), crlf);
    EXPECT_EQ(outsideLinks(), QStringList({"a.htm", "b.htm"}));
    const QString next = put("other/next.htm", "<a href=\"c.htm\">");
    open(next);
    EXPECT_EQ(Form1->OutsideWeb->Text(), next);
    EXPECT_EQ(paneBytes(), "<a href=\"c.htm\">");
    EXPECT_EQ(outsideLinks(), QStringList({"c.htm"}));

    // A page in the root leaves the current folder at the root.
    PageFolder = "/";
    open(ext);
    EXPECT_EQ(QDir::currentPath(), "/");
}

TEST_F(ExternalSource, ViewingTheExternalSourceTakesThePreviewsPlace)
{
    // With bar 2 at 100 the click moves it to one past bar 1, as 50 to 51 or 10 to 11; from any
    // other place in these cases it returns to 100. With bar 1 at 99 one further is 100 itself, so
    // the pane gets no room and the caption still offers the external source.
    const struct {
        int bar1, bar2, bar2After;
        const char *caption;
    } cases[] = {
        {50, 100, 51, "View HTML"},
        {50, 51, 100, "View external HTML source"},
        {99, 100, 100, "View external HTML source"},
        {10, 100, 11, "View HTML"},
    };
    TThreeWaySplitter *split = Form1->SplitScreen;
    for (const TSplitDirection direction : {sdHorizontal, sdVertical}) {
        split->setSplitDirection(direction);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << direction << ": " << c.bar1 << ", " << c.bar2);
            // Bar 2 goes to the end first to be out of bar 1's way. The last case leaves it at 11,
            // and the next direction begins with bar 1 at 50.
            split->setBar2Position(100);
            split->setBar1Position(c.bar1);
            split->setBar2Position(c.bar2);
            Form1->SpeedButton16->click();
            EXPECT_EQ(split->Bar1Position(), c.bar1);
            EXPECT_EQ(split->Bar2Position(), c.bar2After);
            EXPECT_EQ(Form1->RightSide->text(), c.caption);
            const QSize pane = Form1->OutsideWebPage->size();
            // The pane has no extent along the split exactly when bar 2 is at 100; which side to
            // measure depends on the direction.
            EXPECT_EQ((direction == sdHorizontal ? pane.height() : pane.width()) == 0, c.bar2After == 100);
        }
    }
    split->setSplitDirection(sdHorizontal);
    // Hidden again, the preview has its full room back.
    split->setBar2Position(100);
    split->setBar1Position(50);
    split->setBar2Position(51);
    const int squeezed = Form1->HTMLSplit->height();
    Form1->RightSide->trigger();
    EXPECT_GT(Form1->HTMLSplit->height(), 10 * squeezed);
    EXPECT_EQ(Form1->OutsideWebPage->height(), 0);
}

TEST_F(ExternalSource, TheSplitStyleAlternatesAndIsKept)
{
    TThreeWaySplitter *split = Form1->SplitScreen;
    const QString ini = test::settingsFolder() + "/LUNET.INI";
    // The rows are in the order of the clicks. The window starts split horizontally, so the first
    // click has to give vertical and the second has to bring horizontal back.
    const struct {
        TSplitDirection direction;
        int cursor;
        const char *stored;
    } clicks[] = {{sdVertical, crHSplit, "SplitDirection=1"}, {sdHorizontal, crVSplit, "SplitDirection=0"}};
    for (const auto &c : clicks) {
        Form1->SpeedButton31->click();
        EXPECT_EQ(split->SplitDirection(), c.direction);
        EXPECT_EQ(split->DragCursor(), c.cursor);
        Form1->SaveIni();
        // Opened anew in each round, after SaveIni, and closed at the end of the round before the
        // next save writes the file.
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains(c.stored)) << c.stored;
    }
}

TEST_F(ExternalSource, TheSqueezedPreviewIsNotReloadedByTheTimer)
{
    const QString kTooLarge = QStringLiteral("HTML file too large, display truncated");
    QString page = "<title>one</title>";
    // Three thousand words make the page long enough to bring up the warning once it is squeezed.
    for (int i = 0; i < 3000; ++i)
        page += QStringLiteral("word%1 ").arg(i);
    Form1->WebPage->setText(page);
    // In this direction the external pane takes width from the preview, so the page has to wrap
    // into a narrow column.
    Form1->SpeedButton31->click(); // side by side
    Form1->Refresh1Click();
    ASSERT_EQ(Form1->windowTitle(), "one");

    // The preview laid out again at its few pixels: the viewer warns, once.
    user().expectMessage(kTooLarge);
    Form1->RightSideClick();
    EXPECT_EQ(user().pending(), 0);
    EXPECT_EQ(user().asked().size(), 1);

    // The page is changed in a copy, and only in its title, so the window title tells which
    // version the preview has loaded.
    Form1->WebPage->setText(QString(page).replace("<title>one", "<title>two"));
    const int reloads = Form1->UpdateWebViewRequests;
    // Two ticks with changed text must neither raise the request counter nor change the title as
    // long as the preview is squeezed.
    Form1->Timer1Timer();
    Form1->Timer1Timer();
    EXPECT_EQ(Form1->UpdateWebViewRequests, reloads);
    EXPECT_EQ(Form1->windowTitle(), "one");
    EXPECT_EQ(user().asked().size(), 1);

    // Asked for, the reload still runs.
    user().expectMessage(kTooLarge);
    Form1->Refresh1->trigger();
    EXPECT_EQ(user().pending(), 0);

    // Shows the preview at its full room again. After a tick the title has to be the new one,
    // whether the requested reload or the timer brought it.
    Form1->RightSideClick();
    Form1->Timer1Timer();
    EXPECT_EQ(Form1->windowTitle(), "two");
}

// The drag from the external pane into the editor, as QTest's events give it.
class ExternalDrag : public ExternalSource {
protected:
    void SetUp() override
    {
        ExternalSource::SetUp();
        Form1->resize(700, 500);
        Form1->RightSideClick(); // the pane in the preview's place
        // Lets the new size and the shown pane take effect before the tests work out mouse
        // positions from them.
        QApplication::processEvents();
        Form1->activateWindow();
        // A widget has the keyboard focus only in an active window, and the drop test checks the
        // editor's focus, so the tests wait for the activation.
        ASSERT_TRUE(QTest::qWaitFor([] { return Form1->isActiveWindow(); }));
        // Selects "world", the last 5 characters from position 6. The editor's caret goes to 4,
        // behind the line end and in front of "cd".
        setPane({"hello world"}, 6, 5);
        setEditor(4, 0);
        PageModified = false;
    }
    static void setPane(const QStringList &lines, int start, int length)
    {
        Form1->OutsideWebPage->setLogicalLines(lines);
        Form1->OutsideWebPage->setSelStart(start);
        Form1->OutsideWebPage->setSelLength(length);
    }
    static void setEditor(int start, int length)
    {
        Form1->WebPage->setText("ab\r\ncd");
        Form1->WebPage->setSelStart(start);
        Form1->WebPage->setSelLength(length);
    }
    // Mouse events for a scrolling widget arrive at its viewport, so the tests send them there and
    // use its coordinates.
    static QWidget *pane() { return Form1->OutsideWebPage->viewport(); }
    static QWidget *editor() { return Form1->WebPage->viewport(); }
    // A point of the editor's first row.
    static QPoint firstRow() { return Form1->WebPage->cursorRect(QTextCursor(Form1->WebPage->document())).center() + QPoint(40, 0); }
    static QString prompt() { return Form1->Header1->section(2); }
    // Everything but the final left click: the right press that starts the
    // drag, a move over the editor, the right release, a middle click.
    static void pickUp()
    {
        QTest::mousePress(pane(), Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseMove(editor(), firstRow());
        // The widget that took the press also gets the release, even with the mouse over another
        // one. The position is therefore sent to the pane in its own coordinates, although it lies
        // in the editor.
        QTest::mouseRelease(pane(), Qt::RightButton, {}, pane()->mapFromGlobal(editor()->mapToGlobal(firstRow())));
        QTest::mouseClick(editor(), Qt::MiddleButton, {}, firstRow());
    }
    static void dropOn(QWidget *w, QPoint at)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    }
    // A left click in the editor moves its caret: no grab is left.
    static void expectNoGrabLeft()
    {
        EXPECT_FALSE(TDragManager::instance().Dragging());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        Form1->WebPage->setSelStart(0); // the top in view
        QTextCursor second(Form1->WebPage->document());
        second.setPosition(1);
        QTest::mouseClick(editor(), Qt::LeftButton, {}, Form1->WebPage->cursorRect(second).center());
        EXPECT_EQ(Form1->WebPage->SelStart(), 1);
    }
};

TEST_F(ExternalDrag, TheSelectionGoesInAtTheCaretWithTheCaretInFront)
{
    // Both clipboards hold an X, so a middle click that pasted during the drag would leave one in
    // the text.
    QApplication::clipboard()->setText("X");
    QApplication::clipboard()->setText("X", QClipboard::Selection);
    // With 2 selected, "cd" is marked in the editor, and the expected text is the same: the drop
    // goes in front of a selection and does not replace it.
    for (const int selected : {0, 2}) {
        SCOPED_TRACE(selected);
        setEditor(4, selected);
        PageModified = false;
        QTest::mousePress(pane(), Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_EQ(prompt(), kPrompt);
        EXPECT_EQ(Form1->OutsideWebPage->SelText(), "world") << "the right press keeps the selection";
        // Presses the right button a second time while the drag is already on, which must not end
        // it or start it afresh without its text.
        pickUp();
        dropOn(editor(), firstRow());
        EXPECT_EQ(Form1->WebPage->Text(), "ab\r\nworldcd");
        EXPECT_EQ(Form1->WebPage->SelStart(), 4);
        EXPECT_EQ(Form1->WebPage->SelLength(), 0);
        EXPECT_EQ(prompt(), "");
        EXPECT_TRUE(Form1->WebPage->hasFocus());
        EXPECT_TRUE(PageModified);
        expectNoGrabLeft();
    }
}

TEST_F(ExternalDrag, ReleasedElsewhereNothingIsDroppedAndThePromptStays)
{
    // The pane itself is among the targets: letting go over the source is no drop either.
    for (QWidget *elsewhere : std::initializer_list<QWidget *>{Form1->HTMLSplit, pane(), Form1->ButtonPanel1}) {
        setEditor(4, 0);
        pickUp();
        dropOn(elsewhere, QPoint(3, 3));
        EXPECT_EQ(Form1->WebPage->Text(), "ab\r\ncd");
        EXPECT_EQ(prompt(), kPrompt);
        expectNoGrabLeft();
    }
    // After three drags without a drop a new one still has to work, with the old prompt still
    // showing.
    setEditor(4, 0);
    pickUp();
    dropOn(editor(), firstRow());
    EXPECT_EQ(Form1->WebPage->Text(), "ab\r\nworldcd");
}

// The pane is read, not typed in: the arrow over its text, also after a
// move of the mouse there.
TEST_F(ExternalDrag, ThePaneShowsTheArrow)
{
    EXPECT_EQ(pane()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(pane(), QPoint(5, 5));
    EXPECT_EQ(pane()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(editor()->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(ExternalDrag, ARightPressWithoutASelectionDoesNothing)
{
    // Position 3 with length 0 is a caret without a selection, so there is nothing to drag.
    setPane({"hello world"}, 3, 0);
    const QString before = prompt();
    QTest::mousePress(pane(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(pane(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(TDragManager::instance().Dragging());
    EXPECT_EQ(prompt(), before);
    EXPECT_EQ(Form1->OutsideWebPage->contextMenuPolicy(), Qt::NoContextMenu);
    expectNoGrabLeft();
}

TEST_F(ExternalDrag, EscABoxOrHidingThePaneCancels)
{
    // Each act has to end a drag that has begun but not been dropped. The box queues its own
    // answer first, since MessageDlg waits until it is closed.
    const struct {
        const char *name;
        std::function<void()> act;
    } cases[] = {
        {"Esc", [] { QTest::keyClick(Form1->WebPage, Qt::Key_Escape); }},
        {"a box", [] {
             user().expectMessage("HTML file too large, display truncated");
             MessageDlg("HTML file too large, display truncated", MsgDlgType::Warning, mbOK);
         }},
        {"the pane hidden", [] { Form1->OutsideWebPage->hide(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round because a case may have hidden the pane, and the right press has to
        // land on a visible one.
        Form1->OutsideWebPage->show();
        setEditor(4, 0);
        QTest::mousePress(pane(), Qt::RightButton, {}, QPoint(5, 5));
        c.act();
        EXPECT_FALSE(TDragManager::instance().Dragging());
        // The click that would have dropped the text comes after the cancelling and has to leave
        // the editor as it was.
        dropOn(editor(), firstRow());
        EXPECT_EQ(Form1->WebPage->Text(), "ab\r\ncd");
        expectNoGrabLeft();
    }
}

TEST_F(ExternalDrag, ALongSelectionArrivesWholeByteForByte)
{
    QString text = ansi::decode(QByteArray("\xA0\xE9\x93"));
    text += QString(400, 'a') + "\r\n" + QString(400, 'b') + "\r\n";
    // Fills up to exactly 1000 characters: 3 from the bytes above and two lines of 402 with their
    // line ends make 807, so 193 are added. The selection covers the whole text.
    text += QString(1000 - text.size(), 'c');
    Form1->OutsideWebPage->setText(text);
    Form1->OutsideWebPage->setSelStart(0);
    Form1->OutsideWebPage->setSelLength(1000);
    pickUp();
    dropOn(editor(), firstRow());
    // Compared as bytes, so that the three characters from above 0x7F must come through with their
    // codes. The caret set by SetUp puts the text between the line end and "cd".
    EXPECT_EQ(ansi::encode(Form1->WebPage->Text()), ansi::encode("ab\r\n" + text + "cd"));
    expectNoGrabLeft();
}

} // namespace
