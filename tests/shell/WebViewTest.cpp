// The "Web View" window: what an activation shows, the picture button, the
// link panel, and the window's life through its commands.
#include "tests/shell/MainWindowFixture.h"

#include "platform/Exceptions.h"
#include "platform/Guard.h"
#include "platform/TextMetrics.h"
#include "shell/WebViewForm.h"
#include "viewer/HtmlViewer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <functional>

using lunet::Prompt;
using lunet::test::user;

namespace {

// An activation, delivered as the window system delivers it.
void activate(QWidget *window)
{
    // The event is sent, not posted, so the window's handler has finished when this returns. That
    // includes message boxes it opens, which is how activations come to be nested in the tests
    // below.
    QEvent event(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &event);
}

void setPage(const QString &html) { Form1->WebPage->setText(html); }

// Sets up a small site in a temporary folder and makes it the current one, so that pages can name
// "pic.bmp", "a.htm" and "other.htm" without a path. Most tests act on the window through
// withWebView; those that expect a message during the first load handle the modal window
// themselves.
class WebView : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(site.isValid());
        // Tall enough that the 32 x 32 placeholder in its place shows.
        QImage picture(40, 400, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(site.filePath("pic.bmp"), "BMP"));
        write("a.htm", "<TITLE>A</TITLE><P>page a");
        write("other.htm", "<TITLE>Other</TITLE><P>the other page");
        QDir::setCurrent(site.path());
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(site.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Opens the web view by command; body runs while it is up (shown and
    // activated once), then the window closes.
    void withWebView(const std::function<void(TWebViewForm *)> &body,
                     const std::function<void()> &command = [] { Form1->View1->trigger(); })
    {
        whileModal<TWebViewForm>("WebViewForm", command, [&](TWebViewForm *form) {
            EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
            // This activation loads the page, so the body starts with a filled viewer. Tests count
            // later activations from here.
            activate(form);
            body(form);
            form->Close();
        });
    }

    lunet::TFixedTextMetrics metrics;
    // Takes the metrics declared just before it, so the order of the two matters: members are
    // built in this order and destroyed in reverse, and the metrics outlive their use.
    lunet::TScopedScreenMetrics installed{metrics};
    QTemporaryDir site;
};

QString paragraphs(int count)
{
    // The title element is exactly 19 characters long; a test below cuts it off by that number.
    QString html = QStringLiteral("<TITLE>long</TITLE>");
    for (int i = 0; i < count; ++i)
        html += QStringLiteral("<P>Paragraph %1 of a long page.\n").arg(i);
    return html;
}

TEST_F(WebView, TheFirstActivationShowsTheEditorsText)
{
    setPage("<TITLE>T</TITLE><P>one");
    withWebView([](TWebViewForm *form) {
        EXPECT_EQ(form->windowTitle(), "Web View");
        EXPECT_EQ(form->HTMLViewer1->DocTitle(), "T");
        // The search gives a position, or a negative number when the text is not in the document.
        EXPECT_GE(form->HTMLViewer1->Document().FindTextInCell(0, "one", true), 0);
        EXPECT_EQ(form->HTMLViewer1->VScrollPosition(), 0);
    });
}

// Three cases in turn: the same text keeps the place, a changed text reloads from the top, and
// another document in the viewer is replaced by the edited page even though the editor's text is
// unchanged.
TEST_F(WebView, ALaterActivationReloadsOnlyWhatChanged)
{
    setPage(paragraphs(400));
    withWebView([](TWebViewForm *form) {
        THTMLViewer *viewer = form->HTMLViewer1;
        // A place well away from 0, namely 131077, so that a reload, which goes back to the top,
        // cannot go unnoticed.
        const int place = 2 * 65536 + 5;
        viewer->setViewPosition(place);
        ASSERT_EQ(viewer->ViewPosition(), place);
        activate(form);
        EXPECT_EQ(viewer->ViewPosition(), place) << "same text: no reload";

        // Dropping the first 19 characters removes the old title, so only the new one, "U",
        // remains in the page.
        setPage("<TITLE>U</TITLE>" + paragraphs(400).mid(19));
        activate(form);
        EXPECT_EQ(viewer->DocTitle(), "U");
        EXPECT_EQ(viewer->VScrollPosition(), 0);

        viewer->setViewPosition(place);
        viewer->DisplayFile("other.htm"); // as a followed link shows it
        ASSERT_EQ(viewer->DocTitle(), "Other");
        activate(form);
        EXPECT_EQ(viewer->DocTitle(), "U") << "back to the edited page";
        EXPECT_EQ(viewer->VScrollPosition(), 0);
    });
}

TEST_F(WebView, AnAnchorJumpInTheEditedPageStays)
{
    setPage(paragraphs(300) + "<A NAME=\"end\">end</A>");
    withWebView([](TWebViewForm *form) {
        ASSERT_TRUE(form->HTMLViewer1->JumpToAnchor("end"));
        const int place = form->HTMLViewer1->ViewPosition();
        // At 0 the check after the activation would pass even if the page had been reloaded.
        ASSERT_NE(place, 0);
        activate(form);
        EXPECT_EQ(form->HTMLViewer1->ViewPosition(), place);
    });
}

TEST_F(WebView, ABrokenPageShowsItsBoxOnce)
{
    // The comment is never closed, which makes the viewer raise its message while it loads the
    // page.
    setPage("<TITLE>Broken</TITLE><P>before<!-- x");
    TWebViewForm *inside = nullptr;
    user().expect("modal", "WebViewForm", [&](const Prompt &p) {
        inside = qobject_cast<TWebViewForm *>(p.window);
        // Queued before the first activation, which opens the box from inside the load. The
        // activation in the answer comes while that load is still under way and must not start
        // another.
        user().expect("message", "Open Comment at End of HTML File", [&](const Prompt &) {
            activate(inside); // closing the box activates the window again
            return QVariant(lunet::mrOk);
        });
        inside->show();
        activate(inside);
        // The text is still the same, so these two further activations may not load it, nor ask,
        // again.
        activate(inside);
        activate(inside);
        EXPECT_EQ(inside->HTMLViewer1->DocTitle(), "Broken");
        inside->Close();
        return QVariant();
    });
    Form1->View1->trigger();
    EXPECT_EQ(user().asked().filter("Open Comment").size(), 1);
}

TEST_F(WebView, ALayoutWarningIsNotReenteredByAnActivation)
{
    QString html = QStringLiteral("<TITLE>tall</TITLE>");
    for (int i = 0; i < 2500; ++i)
        html += QStringLiteral("<P>row %1\n").arg(i);
    setPage(html);
    // Starts as false and is set only inside the answer, so the check at the end also fails if the
    // box never came up.
    bool processing = false;
    user().expect("modal", "WebViewForm", [&](const Prompt &p) {
        auto *form = qobject_cast<TWebViewForm *>(p.window);
        user().expect("message", "HTML file too large, display truncated", [&](const Prompt &) {
            // Recorded while the box is open, to show that the warning comes in the middle of the
            // viewer's work, the moment at which a nested activation could do harm.
            processing = form->HTMLViewer1->Processing();
            activate(form);
            return QVariant(lunet::mrOk);
        });
        form->show();
        activate(form);
        activate(form);
        form->Close();
        return QVariant();
    });
    Form1->View1->trigger();
    EXPECT_TRUE(processing);
    EXPECT_EQ(user().asked().filter("too large").size(), 1);
}

// The page has changed, so an activation would normally reload it. It has to wait while a box is
// open, and the first activation after the box catches up.
TEST_F(WebView, NoReloadWhileAnErrorBoxIsOpen)
{
    setPage("<TITLE>before</TITLE>");
    withWebView([](TWebViewForm *form) {
        setPage("<TITLE>after</TITLE>");
        QString inside;
        user().expect("message", "a handler failed", [&](const Prompt &) {
            activate(form);
            inside = form->HTMLViewer1->DocTitle();
            return QVariant(lunet::mrOk);
        });
        // The guard catches the exception and shows its text as a message, which runs the answer
        // queued above.
        lunet::guard([] { throw lunet::Exception("a handler failed"); });
        EXPECT_EQ(inside, "before");
        activate(form);
        EXPECT_EQ(form->HTMLViewer1->DocTitle(), "after");
    });
}

TEST_F(WebView, ShowsTheLogicalLinesNotTheWrappedRows)
{
    // The 59 short words and the last one make 303 characters in one logical line, far more than
    // fits in the width of 120 set below.
    const QString paragraph = QString("word ").repeated(59) + "lastword";
    setPage("<IMG SRC=\"pic.bmp\">\n<P>" + paragraph);
    Form1->WebPage->setFixedWidth(120);
    QCoreApplication::processEvents();
    // The page has two logical lines, so a count above 2 proves the wrapping.
    ASSERT_GT(Form1->WebPage->Lines.Count(), 2); // the rows did wrap
    withWebView([](TWebViewForm *form) {
        form->SpeedButton1->click();
        ASSERT_TRUE(form->HTMLViewer1->ViewImages());
        // The picture is 400 high, so the document can exceed that only with the picture itself in
        // it; the placeholder is 32 high.
        EXPECT_GT(form->HTMLViewer1->FormatDocument(), 400) << "the picture, not the error picture";
        EXPECT_GE(form->HTMLViewer1->Document().FindTextInCell(0, "lastword", true), 0);
    });
}

TEST_F(WebView, TheButtonSwitchesPicturesAndKeepsThePlace)
{
    setPage("<IMG SRC=\"pic.bmp\">\n" + paragraphs(200));
    withWebView([](TWebViewForm *form) {
        THTMLViewer *viewer = form->HTMLViewer1;
        EXPECT_FALSE(viewer->ViewImages());
        const int placeholder = viewer->FormatDocument();
        const int place = 3 * 65536 + 2;
        viewer->setViewPosition(place);
        form->SpeedButton1->click();
        EXPECT_TRUE(viewer->ViewImages());
        // The picture adds 400 - 32 = 368 over the placeholder; asking for 300 leaves some room
        // for the layout around it.
        EXPECT_GT(viewer->FormatDocument(), placeholder + 300);
        // Switching the pictures lays the page out anew, yet the place set before the click has to
        // survive it.
        EXPECT_EQ(viewer->ViewPosition(), place);
        form->SpeedButton1->click();
        EXPECT_FALSE(viewer->ViewImages());
        EXPECT_EQ(form->SpeedButton1->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(form->SpeedButton1->isCheckable());
        EXPECT_EQ(form->SpeedButton1->toolTip(), "Click to view images");
        // It shows its picture, not an empty caption.
        EXPECT_EQ(form->SpeedButton1->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_FALSE(form->SpeedButton1->icon().pixmap(20, 16).isNull());
    });
}

TEST_F(WebView, ThePanelShowsTheLinkUnderTheMouse)
{
    setPage("<P><A HREF=\"a.htm\">link a</A> and plain text after the link");
    // The pointer goes to the topmost window where it is: only this one.
    Form1->hide();
    withWebView([](TWebViewForm *form) {
        QWidget *panel = reinterpret_cast<QWidget *>(form->HTMLViewer1->PaintPanel());
        // Qt drops a move to where the mouse already is: come from elsewhere.
        QTest::mouseMove(panel, QPoint(300, 100));
        QTest::mouseMove(panel, QPoint(30, 20));
        EXPECT_EQ(form->Panel1->Caption(), "a.htm");
        // Still on the same line but to the right of the link, so the caption has to be cleared
        // again.
        QTest::mouseMove(panel, QPoint(300, 20));
        EXPECT_EQ(form->Panel1->Caption(), "");
    });
}

// Each round leaves pictures on and a caption in the panel, and the next window must show neither.
// This fails if a command brings back an earlier window or its state.
TEST_F(WebView, EveryCommandOpensAFreshWindowThatEscDoesNotClose)
{
    setPage("<TITLE>T</TITLE><P><A HREF=\"a.htm\">link</A>");
    const std::function<void()> commands[] = {
        [] { Form1->View1->trigger(); },
        [] { Form1->SpeedButton6->click(); },
        [] {
            // A shortcut works only in the active window, so the main window is activated and
            // waited for before the key is sent.
            Form1->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
            QTest::keyClick(Form1->WebPage, Qt::Key_O, Qt::ControlModifier);
        },
    };
    EXPECT_EQ(Form1->View1->shortcut(), QKeySequence("Ctrl+O"));
    QPointer<TWebViewForm> last;
    for (const auto &command : commands) {
        withWebView(
            [&](TWebViewForm *form) {
                EXPECT_NE(form, last.data());
                EXPECT_FALSE(form->HTMLViewer1->ViewImages());
                EXPECT_EQ(form->Panel1->Caption(), "");
                QTest::keyClick(form->HTMLViewer1, Qt::Key_Escape);
                EXPECT_TRUE(form->isVisible());
                form->SpeedButton1->click();
                form->Panel1->setCaption("a.htm");
                last = form;
            },
            command);
        // Deferred deletions are not carried out by ordinary event processing at this level, so
        // they are run here; the guarded pointer then turns null if the closed window was
        // released.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(last.isNull()) << "released after its close";
    }
}

} // namespace
