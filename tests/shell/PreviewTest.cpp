// The main window's live preview: reload gating, place, caption, history.
#include "tests/shell/MainWindowFixture.h"

#include "platform/Guard.h"
#include "platform/PageModel.h"
#include "viewer/HtmlViewer.h"

#include <QDir>
#include <QFile>

using lunet::test::user;

namespace {

// One tick of the main window's timer, run the way the timer runs it.
void tick()
{
    // Calling the handler directly lets a test decide when a tick happens, without waiting for the
    // clock.
    lunet::guard([] { Form1->Timer1Timer(); });
}

// Changes the editor only. The preview follows at a tick or a refresh, and shown() tells by the
// title which text it loaded last.
void setPage(const QString &html) { Form1->WebPage->setText(html); }

QString shown() { return Form1->HTMLSplit->DocTitle(); }

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed assertion leaves only this helper and the calling test goes on. The file is closed
    // when f goes out of scope, so the bytes are on disk for the caller.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString paragraphs(int count)
{
    QString html = QStringLiteral("<TITLE>long</TITLE>");
    for (int i = 0; i < count; ++i)
        html += QStringLiteral("<P>Paragraph %1 of a long page, long enough to fill a row.\n").arg(i);
    return html;
}

} // namespace

class PreviewTest : public MainWindowTest {};

TEST_F(PreviewTest, ReloadsFollowTheAutoUpdateMarkAndTheBusyFlag)
{
    struct Case {
        const char *name;
        bool autoUpdate;
        bool busy;
        bool tickReloads;
        bool refreshReloads;
    };
    // The mark holds back the tick alone, while the busy flag holds back the tick and the refresh.
    const Case cases[] = {
        {"auto update on", true, false, true, true},
        {"auto update off", false, false, false, true},
        {"a tool holds the busy flag", true, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // trigger() flips the mark, and the same window serves all cases, so it is called only
        // when the mark differs from what the case wants.
        if (Form1->AutoUpdateHTMLViewer1->isChecked() != c.autoUpdate)
            Form1->AutoUpdateHTMLViewer1->trigger();
        setPage("<TITLE>before</TITLE>");
        // A busy viewer would refuse this refresh too, so the flag is set to the case's value only
        // after the known starting page is shown.
        ViewerBusy = false;
        Form1->Refresh1Click();
        ASSERT_EQ(shown(), "before");

        ViewerBusy = c.busy;
        setPage("<TITLE>after tick</TITLE>");
        tick();
        EXPECT_EQ(shown(), c.tickReloads ? "after tick" : "before");
        setPage("<TITLE>after F5</TITLE>");
        Form1->Refresh1->trigger();
        // When the refresh is refused, the preview still holds what the tick left. In the busy
        // case that was refused as well, so "before" stays.
        EXPECT_EQ(shown(), c.refreshReloads ? "after F5" : (c.tickReloads ? "after tick" : "before"));
        // Neither path may change a flag that somebody else holds.
        EXPECT_EQ(ViewerBusy, c.busy);
        ViewerBusy = false;
    }
}

TEST_F(PreviewTest, CtrlUSwitchesAutoUpdateOff)
{
    ASSERT_TRUE(Form1->AutoUpdateHTMLViewer1->isChecked());
    // Qt matches a window's shortcuts only while that window is active.
    Form1->activateWindow();
    // The key goes to the editor, so the menu shortcut has to win over the editor's own key
    // handling.
    QTest::keyClick(Form1->WebPage, Qt::Key_U, Qt::ControlModifier);
    EXPECT_FALSE(Form1->AutoUpdateHTMLViewer1->isChecked());
}

TEST_F(PreviewTest, ABrokenPageShowsOneBoxAtATime)
{
    setPage("<TITLE>Broken</TITLE><P>before<!-- x");
    int ticksInside = 0;
    // The box is answered from within tick(), so its answer is scripted first. The two inner ticks
    // run before the outer one has returned.
    user().expect("message", "Open Comment at End of HTML File", [&](const lunet::Prompt &) {
        // The timer keeps firing while the box is open: those ticks add no box.
        tick();
        tick();
        ticksInside = 2;
        return QVariant(lunet::mrOk);
    });
    tick();
    EXPECT_EQ(ticksInside, 2);
    // A box opened by an inner tick would have made this 2 or more.
    EXPECT_EQ(user().asked().size(), 1);
    EXPECT_EQ(Form1->windowTitle(), "Broken");
    EXPECT_FALSE(ViewerBusy);

    // The next tick after OK reloads and shows it again.
    user().expectMessage("Open Comment at End of HTML File");
    tick();
    EXPECT_EQ(user().asked().size(), 2);

    user().expectMessage("Open Comment at End of HTML File");
    Form1->Refresh1->trigger();
    EXPECT_FALSE(ViewerBusy);

    setPage("<TITLE>Broken</TITLE><P>before<!-- x -->");
    Form1->Refresh1->trigger();
    // Still the three boxes from two ticks and one refresh: the closed comment adds none.
    EXPECT_EQ(user().asked().size(), 3);
    EXPECT_EQ(shown(), "Broken");
}

TEST_F(PreviewTest, ATickDuringLayoutWarningDoesNothing)
{
    // A page taller than 32767 pixels warns at every layout; switching the
    // pictures lays it out again, and a tick inside that warning is skipped.
    QString html = QStringLiteral("<TITLE>tall</TITLE>");
    // With 2500 rows, a little over 13 pixels a row is enough to pass 32767.
    for (int i = 0; i < 2500; ++i)
        html += QStringLiteral("<P>row %1\n").arg(i);
    setPage(html);
    user().expectMessage("HTML file too large, display truncated");
    Form1->Refresh1Click();
    bool processing = false;
    user().expect("message", "HTML file too large, display truncated", [&](const lunet::Prompt &) {
        // Read inside the box, this shows that the viewer really was in the middle of a layout
        // when the tick came.
        processing = Form1->HTMLSplit->Processing();
        tick();
        return QVariant(lunet::mrOk);
    });
    Form1->Viewinlineimages1->trigger();
    EXPECT_TRUE(processing);
    // One warning comes from the refresh and one from switching the pictures; a tick that was not
    // skipped would add a third.
    EXPECT_EQ(user().asked().size(), 2);
}

TEST_F(PreviewTest, AReloadKeepsTheViewsPlace)
{
    setPage(paragraphs(60));
    Form1->Refresh1Click();
    // The value is 1310727. A reload that kept only the multiple of 65536 would give back 1310720
    // and fail.
    const int place = 20 * 65536 + 7;
    Form1->HTMLSplit->setViewPosition(place);
    // If the viewer had adjusted the position here, the comparisons after the reload would prove
    // nothing.
    ASSERT_EQ(Form1->HTMLSplit->ViewPosition(), place);
    tick();
    EXPECT_EQ(Form1->HTMLSplit->ViewPosition(), place);

    // Switching the pictures keeps it too, and flips the mark.
    const bool images = Form1->Viewinlineimages1->isChecked();
    Form1->Viewinlineimages1->trigger();
    EXPECT_EQ(Form1->Viewinlineimages1->isChecked(), !images);
    EXPECT_EQ(Form1->HTMLSplit->ViewImages(), !images);
    EXPECT_EQ(Form1->HTMLSplit->ViewPosition(), place);
}

TEST_F(PreviewTest, TheCaptionIsThePagesTitle)
{
    QTemporaryDir site;
    writeFile(site.filePath("titled.htm"), "<TITLE>A title</TITLE><P>text\n<P>more text");
    writeFile(site.filePath("plain.htm"), "<P>no title");
    Form1->LoadFile(site.filePath("titled.htm"));
    EXPECT_EQ(Form1->windowTitle(), "A title");
    // Loading a file starts at the top, unlike a reload of the page being edited.
    EXPECT_EQ(Form1->HTMLSplit->VScrollPosition(), 0);
    Form1->LoadFile(site.filePath("plain.htm"));
    // A page without a title has to clear the caption, not leave "A title" standing.
    EXPECT_EQ(Form1->windowTitle(), "");
}

// Sets up a chain of pages: the edited text links to a.htm, which links to b.htm. Tests follow it
// by mouse and compare the buttons, the history menu and the preview after each move.
class PreviewHistoryTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The repeated words make the link wide enough to lie under the fixed point that
        // followTopLink() clicks.
        writeFile(site.filePath("a.htm"), "<TITLE>A</TITLE><A HREF=\"b.htm\">to b to b to b</A>");
        writeFile(site.filePath("b.htm"), "<TITLE>B</TITLE><P>page b");
        // The edited text names a.htm without a folder, so the link is looked up from the current
        // directory.
        QDir::setCurrent(site.path());
        // With the mark on, a timer tick would load the editor's text over the page a link has
        // just opened.
        if (Form1->AutoUpdateHTMLViewer1->isChecked())
            Form1->AutoUpdateHTMLViewer1->trigger();
        setPage("<TITLE>edited</TITLE><A HREF=\"a.htm\">to a to a to a</A>");
        Form1->Refresh1Click();
    }

    // Clicks the link at the top left of the preview.
    void followTopLink()
    {
        QWidget *panel = reinterpret_cast<QWidget *>(Form1->HTMLSplit->PaintPanel());
        // The first move takes the mouse off the link. After an earlier call it still rests at
        // (30, 12), and a move to the same point would not count.
        QTest::mouseMove(panel, QPoint(400, 180));
        QTest::mouseMove(panel, QPoint(30, 12));
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(30, 12));
    }

    struct State {
        bool back;
        bool forward;
        bool menu;
        int items;
        int checked; // -1: none
        QString shown;
    };
    void expectState(const State &s)
    {
        EXPECT_EQ(Form1->BackButton->isEnabled(), s.back);
        EXPECT_EQ(Form1->FWDButton->isEnabled(), s.forward);
        EXPECT_EQ(Form1->HistoryMenuItem->menuAction()->isVisible(), s.menu);
        int visible = 0;
        int checked = -1;
        for (int i = 0; i < 10; ++i) {
            if (Form1->HistoryItems[i]->isVisible())
                ++visible;
            // A hidden item may still carry a mark, so only visible ones count.
            if (Form1->HistoryItems[i]->isVisible() && Form1->HistoryItems[i]->isChecked())
                checked = i;
        }
        EXPECT_EQ(visible, s.items);
        // Without visible items there is no mark to compare.
        if (s.items > 0) {
            EXPECT_EQ(checked, s.checked);
        }
        EXPECT_EQ(shown(), s.shown);
    }

    QTemporaryDir site;
};

TEST_F(PreviewHistoryTest, BackAndForwardWalkTheHistory)
{
    {
        SCOPED_TRACE("reload");
        // The edited page is not an entry itself, so the history begins empty.
        expectState({false, false, false, 0, -1, "edited"});
    }
    followTopLink();
    {
        SCOPED_TRACE("link to a.htm");
        expectState({true, false, true, 1, 0, "A"});
    }
    followTopLink();
    {
        SCOPED_TRACE("link to b.htm");
        // The newest entry comes first: B is item 0 and A has moved to item 1.
        expectState({true, false, true, 2, 0, "B"});
    }
    Form1->BackButton->click();
    {
        SCOPED_TRACE("back");
        // Back keeps both entries and only moves the mark, which is what lets Forward return to B.
        expectState({true, true, true, 2, 1, "A"});
    }
    Form1->FWDButton->click();
    EXPECT_EQ(shown(), "B");
    Form1->HistoryItems[1]->trigger();
    EXPECT_EQ(shown(), "A");
    // A is the oldest entry, so this step leads out of the history to the edited page and empties
    // the menu.
    Form1->BackButton->click();
    {
        SCOPED_TRACE("back from the oldest entry");
        expectState({false, false, false, 0, -1, "edited"});
    }
    EXPECT_TRUE(user().asked().isEmpty());
}

TEST_F(PreviewHistoryTest, TheHeaderShowsTheLinkUnderTheMouse)
{
    QWidget *panel = reinterpret_cast<QWidget *>(Form1->HTMLSplit->PaintPanel());
    // Qt drops a move to where the mouse already is: come from elsewhere.
    QTest::mouseMove(panel, QPoint(400, 180));
    QTest::mouseMove(panel, QPoint(30, 12));
    // The header gives the link as the page writes it, not as a full path.
    EXPECT_EQ(Form1->Header1->section(2), "a.htm");
    // Plain text, or the page's empty part, still inside the preview.
    QTest::mouseMove(panel, QPoint(std::min(300, panel->width() - 2), std::min(60, panel->height() - 2)));
    EXPECT_EQ(Form1->Header1->section(2), "");
}

TEST_F(PreviewTest, ThePreviewGetsTheEditorsLogicalLines)
{
    QTemporaryDir site;
    QDir(site.path()).mkdir("images");
    // Tall enough that the error picture in its place would be noticed.
    QImage picture(30, 400, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(site.filePath("images/photograph.bmp"), "BMP"));
    QDir::setCurrent(site.path());
    if (!Form1->Viewinlineimages1->isChecked())
        Form1->Viewinlineimages1->trigger();

    // Sixty words, 303 characters, in a single logical line.
    const QString paragraph = QString("word ").repeated(59) + "lastword";
    setPage("<IMG SRC=\"images/photograph.bmp\">\n<P>" + paragraph);
    Form1->WebPage->setFixedWidth(120);
    // Lets the new width take effect, so that the editor wraps its rows before they are counted.
    QCoreApplication::processEvents();
    // The text has two logical lines, so a third row can only come from wrapping.
    ASSERT_GT(Form1->WebPage->Lines.Count(), 2); // the rows did wrap
    Form1->Refresh1Click();
    // The picture alone is 400 pixels high. Had the editor's row breaks reached the preview, one
    // inside the file name would have lost it.
    EXPECT_GT(Form1->HTMLSplit->FormatDocument(), 400);
    EXPECT_GE(Form1->HTMLSplit->Document().FindTextInCell(0, "lastword", true), 0);
}
