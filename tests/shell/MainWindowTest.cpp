/*
 * Drives the main window through its own actions, clicks and key events and checks what the user
 * would see: how the bars stack, what the menu marks show, which key reaches which command and
 * what closing asks. The window tests get a new Form1 from the fixture, but PageModified and the
 * current page are globals, so a test that depends on them sets them first. Message boxes and
 * modal windows are answered by the scripted user, whose expectation has to be queued before the
 * action that opens them. The two ExceptionGuard tests run without a window and check the guard's
 * box and its count.
 */
#include "tests/shell/MainWindowFixture.h"

#include "platform/Exceptions.h"
#include "platform/Guard.h"
#include "platform/PageModel.h"

#include <QFile>
#include <QSignalSpy>

using lunet::test::user;

namespace {

struct BarStep {
    const char *toggle; // "M", "A" or "C"
};

// One row of the stacking table. A bar toggled twice ends up visible again, but its place in the
// stack may have changed.
struct StackCase {
    const char *name;
    std::vector<const char *> toggles;
    std::vector<QString> expectedOrder; // visible bars from the top
    int visibleHeight;
};

void toggle(const char *which)
{
    // Only the first letter counts, and whatever is neither M nor A toggles the character bar.
    switch (which[0]) {
    case 'M': Form1->MasterButtonBar1->trigger(); break;
    case 'A': Form1->AttrButtonBar1->trigger(); break;
    default: Form1->CharButtonBar1->trigger(); break;
    }
}

QStringList visibleStack()
{
    QList<QWidget *> bars = {Form1->ButtonPanel1, Form1->ButtonPanel2, Form1->ButtonPanel3};
    // Hiding a widget does not move it, so hidden bars have to be taken out before the sort by y.
    bars.erase(std::remove_if(bars.begin(), bars.end(), [](QWidget *w) { return w->isHidden(); }),
               bars.end());
    std::sort(bars.begin(), bars.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
    QStringList names;
    for (QWidget *w : bars)
        names << w->objectName();
    return names;
}

} // namespace

TEST_F(MainWindowTest, BarsStackInTheOrderOfTheirToggles)
{
    // Each 25 pixel bar goes back below the bars still shown, except the master bar, which returns
    // to the top. With M, C, C the design order 1, 3, 2 becomes 3, 2, then 3, and the character
    // bar comes back directly at the top: 2, 3, 50 pixels high.
    const StackCase cases[] = {
        {"design order", {}, {"ButtonPanel1", "ButtonPanel3", "ButtonPanel2"}, 75},
        {"attribute bar back below the character bar", {"A", "A"},
         {"ButtonPanel1", "ButtonPanel2", "ButtonPanel3"}, 75},
        {"character bar back directly below the master bar", {"C", "C"},
         {"ButtonPanel1", "ButtonPanel2", "ButtonPanel3"}, 75},
        {"character bar at the top without the master bar", {"M", "C", "C"},
         {"ButtonPanel2", "ButtonPanel3"}, 50},
        {"all hidden", {"M", "A", "C"}, {}, 0},
        {"all hidden, then the attribute bar at the top", {"M", "A", "C", "A"}, {"ButtonPanel3"}, 25},
        {"master bar always back on top", {"M", "A", "A", "M"},
         {"ButtonPanel1", "ButtonPanel2", "ButtonPanel3"}, 75},
    };
    for (const StackCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is rerun by hand so that every row starts from the design order and not from
        // the stack the previous row left.
        TearDown();
        SetUp();
        for (const char *t : c.toggles)
            toggle(t);
        QStringList expected;
        for (const QString &n : c.expectedOrder)
            expected << n;
        EXPECT_EQ(visibleStack(), expected);
        EXPECT_EQ(VisibleBarsHeight, c.visibleHeight);
        // The bars stack without gaps from the top, the splitter right below them.
        int y = 0;
        for (const QString &n : visibleStack()) {
            QWidget *bar = Form1->findChild<QWidget *>(n);
            EXPECT_EQ(bar->y(), y);
            y += bar->height();
        }
        // With three bars the sum is 75; with all hidden the loop above does not run and the
        // splitter has to sit at 0.
        EXPECT_EQ(Form1->SplitScreen->y(), y);
    }
}

TEST_F(MainWindowTest, BarTogglesFlipTheirMenuMarks)
{
    EXPECT_TRUE(Form1->MasterButtonBar1->isChecked());
    Form1->MasterButtonBar1->trigger();
    EXPECT_FALSE(Form1->MasterButtonBar1->isChecked());
    EXPECT_TRUE(Form1->ButtonPanel1->isHidden());
    Form1->MasterButtonBar1->trigger();
    EXPECT_TRUE(Form1->MasterButtonBar1->isChecked());
    EXPECT_FALSE(Form1->ButtonPanel1->isHidden());
}

TEST_F(MainWindowTest, ShowHintsSwitchesToolTipsOffAndOn)
{
    EXPECT_TRUE(Form1->ShowHints1->isChecked());
    Form1->ShowHints1->trigger();
    EXPECT_FALSE(Form1->ShowHints1->isChecked());
    EXPECT_FALSE(Form1->ShowHint());

    // A tool tip event for a bar button is swallowed while hints are off.
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), Form1->SpeedButton1->mapToGlobal(QPoint(2, 2)));
    // The filter is called directly, so no hover time is involved. True stops the event before the
    // button sees it, false lets Qt go on and show the tip.
    EXPECT_TRUE(Form1->eventFilter(Form1->SpeedButton1, &tip));
    Form1->ShowHints1->trigger();
    EXPECT_TRUE(Form1->ShowHint());
    EXPECT_FALSE(Form1->eventFilter(Form1->SpeedButton1, &tip));
}

TEST_F(MainWindowTest, MenuKeysWinOverTheFocusedEditor)
{
    QSignalSpy heading(Form1->Heading1, &QAction::triggered);
    QSignalSpy bar(Form1->HorizontalBar1, &QAction::triggered);
    QSignalSpy cell(Form1->TableCellAttributes1, &QAction::triggered);
    // Its window is not built yet; enabled, its key must still reach it.
    Form1->Heading1->setEnabled(true);
    // Shortcuts are matched in the active window, so it is activated before the editor gets the
    // focus and the keys.
    Form1->activateWindow();
    Form1->WebPage->setFocus();
    QTest::keyClick(Form1->WebPage, Qt::Key_H, Qt::ControlModifier);
    // Ctrl+A would select all in a plain editor. Here it opens a modal window, so the cancelling
    // answer must be waiting before the key is sent.
    lunet::test::user().expect("modal", "TableAttrForm", QVariant(lunet::mrCancel));
    QTest::keyClick(Form1->WebPage, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(heading.count(), 1);
    // Two items show Ctrl+H, but only the heading may be triggered by it.
    EXPECT_EQ(bar.count(), 0);
    EXPECT_EQ(cell.count(), 1);
    // The horizontal bar item still shows its key.
    EXPECT_TRUE(Form1->HorizontalBar1->text().endsWith("Ctrl+H"));
}

TEST_F(MainWindowTest, UnmodifiedPageClosesWithoutAQuestion)
{
    // The flag is global and may still be set by an earlier test.
    PageModified = false;
    EXPECT_TRUE(Form1->close());
    EXPECT_TRUE(user().asked().isEmpty());
}

TEST_F(MainWindowTest, ModifiedPageAsksBeforeLeaving)
{
    PageModified = true;
    user().expectMessage("Save page before leaving Lunet?", lunet::mrCancel);
    EXPECT_FALSE(Form1->close());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(PageModified);

    // The cancelled close must leave the window able to ask again; only this second answer ends
    // the program.
    user().expectMessage("Save page before leaving Lunet?", lunet::mrNo);
    EXPECT_TRUE(Form1->close());
    EXPECT_TRUE(lunet::Application::terminated());
}

TEST(ExceptionGuard, AnErrorInAHandlerShowsOneBoxAndTheProgramGoesOn)
{
    user().expect("message", "Text greater than 32K", lunet::mrOk);
    int after = 0;
    QAction action;
    QObject::connect(&action, &QAction::triggered, &action, lunet::guarded([](bool) {
                         throw lunet::EOutOfResources("Text greater than 32K");
                     }));
    // Slots run in the order they were connected, so this counter runs after the throwing one and
    // shows that the exception did not stop the signal.
    QObject::connect(&action, &QAction::triggered, &action, [&] { ++after; });
    action.trigger();
    EXPECT_EQ(user().asked().size(), 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(lunet::openGuardBoxes(), 0);
}

TEST(ExceptionGuard, CountsItsOpenBoxes)
{
    // The count is taken while the box is up; -1 would remain if the box never came.
    int seen = -1;
    user().expect("message", "boom", [&](const lunet::Prompt &) {
        seen = lunet::openGuardBoxes();
        return QVariant(lunet::mrOk);
    });
    // The guard reports a caught exception by returning false.
    EXPECT_FALSE(lunet::guard([] { throw std::runtime_error("boom"); }));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(lunet::openGuardBoxes(), 0);
}

TEST_F(MainWindowTest, ContentsShowsTheHelpFileOfTheProgramFolder)
{
    const QString help = programFolder.filePath("lunet.hlp");
    // The first call finds no file in the new program folder; the same command works once the file
    // is written, without a restart.
    user().expectMessage("Cannot find the help file " + help + ".");
    Form1->Contents1->trigger();

    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<h1>Lunet! Help</h1>");
    file.close();
    Form1->Contents1->trigger();
    const auto windows = QApplication::topLevelWidgets();
    const bool shown = std::any_of(windows.begin(), windows.end(), [](QWidget *w) {
        return w->isVisible() && w->windowTitle() == "Lunet! Help";
    });
    EXPECT_TRUE(shown);
    // The list holds hidden windows too, so the help window is picked by its title and closed
    // before the next test.
    for (QWidget *w : windows)
        if (w->windowTitle() == "Lunet! Help")
            w->close();
}

TEST_F(MainWindowTest, ClipboardKeysWorkInTheEditor)
{
    Form1->activateWindow();
    Form1->WebPage->setFocus();
    Form1->WebPage->setText("abc");
    Form1->WebPage->setSelStart(0);
    Form1->WebPage->setSelLength(2);
    QTest::keyClick(Form1->WebPage, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Form1->WebPage->Text(), "c");
    EXPECT_TRUE(PageModified);
    QTest::keyClick(Form1->WebPage, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(Form1->WebPage, Qt::Key_V, Qt::ControlModifier);
    // The cut takes "ab" and leaves the caret before "c", so two pastes give "ab", "ab", "c".
    EXPECT_EQ(Form1->WebPage->Text(), "ababc");
}
