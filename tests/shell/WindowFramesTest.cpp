// What each window asks of the window manager for its frame, and a close
// through the window manager, which ends the same way as the window's own
// close button.
#include "tests/shell/MainWindowFixture.h"

#include "platform/Memo.h"
#include "platform/PageModel.h"
#include "platform/TabSet.h"
#include "shell/PrintForm.h"
#include "shell/Splash.h"
#include "shell/ToolWindows.h"
#include "tools/EffectsForm.h"
#include "tools/InitialValues.h"
#include "tools/WiseGuy.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <functional>
#include <map>

using namespace lunet;
using lunet::test::user;

namespace {

// Reads the flags of each native window and compares them with a table keyed by class name, then
// checks that two ways of closing a window leave the same state. The close test runs each case
// twice, once through the window's own button and once through the native window, and compares the
// snapshots. Both tests reach the windows through global pointers, so the fixture clears the
// global flags and creates the tool windows first.
QString className(const QObject *object)
{
    // Keeps the part after the last "::", so lunet::TPrintForm becomes TPrintForm; a name without
    // "::" stays whole.
    return QString::fromLatin1(object->metaObject()->className()).section("::", -1);
}

// The frame as the window system gets it: the flags of the native window
// and whether its size may change.
QStringList askedFrame(QWidget *window)
{
    // Asking for the id makes Qt create the native window. Before that windowHandle() is null for
    // a window that was never shown.
    window->winId();
    const Qt::WindowFlags flags = window->windowHandle()->flags();
    if (flags & Qt::FramelessWindowHint)
        return {"no frame"};
    QStringList parts;
    // Lists compare in order, so the expected frames in the test must follow the order of this
    // table, with "resizable" last.
    const std::pair<Qt::WindowType, const char *> hints[] = {
        {Qt::WindowTitleHint, "title"},           {Qt::WindowSystemMenuHint, "window menu"},
        {Qt::WindowMinimizeButtonHint, "minimise"}, {Qt::WindowMaximizeButtonHint, "maximise"},
        {Qt::WindowCloseButtonHint, "close"},
    };
    for (const auto &[hint, name] : hints)
        if (flags & hint)
            parts << name;
    // A fixed size is a minimum equal to the maximum; a difference in width or height alone counts
    // as resizable.
    if (window->minimumSize() != window->maximumSize())
        parts << "resizable";
    return parts;
}

class WindowFrames : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        PageWizardOn = FormWizardOn = ViewerBusy = PageModified = false;
        CreateToolWindows();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        // The flags are globals and outlive the fixture, so a wizard left on here would still be
        // on in the next test.
        PageWizardOn = FormWizardOn = false;
    }
};

TEST_F(WindowFrames, DialogsWithoutBorderIconsOfferACloseButtonAtMost)
{
    CreateForm(Spash);
    auto *print = new TPrintForm(Form1);
    print->create();
    // A dialog border: a title bar and a size of its own. The window menu
    // comes with any button of the title bar.
    const QStringList closeOnly{"title", "window menu", "close"};
    const std::map<QString, QStringList> frames{
        {"TEffectsForm", closeOnly},   {"TPrintForm", closeOnly},       {"TWiseGuyForm", {"title"}},
        {"TSpash", {"no frame"}},      {"TTextRollUp", {"no frame"}},   {"THeadingRollUp", {"no frame"}},
        {"TTableRollUp", {"no frame"}}, {"TListRollUp", {"no frame"}}, {"ThrRollUp", {"no frame"}},
    };
    std::map<QString, QStringList> asked;
    // The cast skips top-level widgets that are not forms, such as menus.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<TForm *>(window) && window != Form1)
            asked[className(window)] = askedFrame(window);
    // A class with no window gets an empty list from asked[name], which fails the comparison
    // instead of crashing.
    for (const auto &[name, frame] : frames)
        EXPECT_EQ(asked[name], frame) << name.toStdString();
    // No dialog of the program offers to minimise or maximise it.
    for (const auto &[name, frame] : asked) {
        // This loop also covers forms that the table above does not name.
        EXPECT_FALSE(frame.contains("minimise")) << name.toStdString();
        EXPECT_FALSE(frame.contains("maximise")) << name.toStdString();
    }
    delete print;
    delete Spash;
    Spash = nullptr;
}

// A close as the window manager sends it: the native window is asked to close.
void closeByWindowManager(QWidget *window) { window->windowHandle()->close(); }

TEST_F(WindowFrames, AWindowManagersCloseEndsLikeTheWindowsOwnClose)
{
    const auto state = [] {
        // isVisibleTo() tells whether the button would show if its dialog did. The dialog may be
        // hidden by now, and isVisible() would then be false whatever the close had done.
        return QStringList{
            "page: " + Form1->WebPage->Text(),
            QString("modified: %1").arg(PageModified),
            QString("page wizard: %1").arg(PageWizardOn),
            QString("guide shown: %1").arg(WiseGuyForm->isVisible()),
            QString("element dialog shown: %1").arg(EffectsForm->isVisible()),
            QString("its close button: %1").arg(EffectsForm->CloseButton->isVisibleTo(EffectsForm)),
            QString("its tabs enabled: %1").arg(EffectsForm->TabSet1->isEnabled()),
        };
    };
    const auto startPageWizard = [] {
        Form1->WiseGuy1Click();
        whileModal<TInitialValuesForm>("InitialValuesForm", [] { WiseGuyForm->Start->Click(); },
                                       [](TInitialValuesForm *form) { form->Button1->Click(); });
        ASSERT_TRUE(EffectsForm->isVisible());
    };
    // Opens the window, then closes it with the given close.
    using Close = std::function<void(QWidget *)>;
    // The close is a parameter, so both ways share the same opening steps. Only the print dialog's
    // own close uses its argument; the others go through the globals.
    struct Case {
        const char *window;
        std::function<void(const Close &)> openAndClose;
        Close ownClose;
    };
    const Case cases[] = {
        {"the guide on its greeting",
         [](const Close &close) {
             Form1->WiseGuy1Click();
             close(WiseGuyForm);
         },
         [](QWidget *) { WiseGuyForm->WiseGuyClose->Click(); }},
        {"the guide driving the element dialog",
         [&](const Close &close) {
             startPageWizard();
             close(WiseGuyForm);
         },
         [](QWidget *) { WiseGuyForm->WiseGuyClose->Click(); }},
        {"the element dialog opened by a command",
         [](const Close &close) {
             whileModal<TEffectsForm>("EffectsForm", [] { Form1->Heading1Click(); },
                                      [&](TEffectsForm *dialog) { close(dialog); });
         },
         [](QWidget *) { EffectsForm->CloseButton->click(); }},
        {"the print dialog",
         [](const Close &close) {
             // QPointer turns null when the dialog is deleted, so the check after the modal run
             // holds for a dialog that was hidden or destroyed.
             QPointer<TPrintForm> shown;
             whileModal<TPrintForm>("PrintForm", [] { Form1->Print1Click(); }, [&](TPrintForm *dialog) {
                 shown = dialog;
                 close(dialog);
             });
             EXPECT_TRUE(shown.isNull() || !shown->isVisible());
         },
         [](QWidget *dialog) { static_cast<TPrintForm *>(dialog)->BitBtn2->Click(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        std::map<QString, QStringList> ends;
        for (const char *way : {"own", "window manager"}) {
            Form1->WebPage->setText("one\r\ntwo");
            Form1->WebPage->setSelStart(6);
            // Must follow setText(), which marks the page as modified; otherwise the snapshot
            // could not show whether the close changed it.
            PageModified = false;
            c.openAndClose(QString(way) == "own" ? c.ownClose : closeByWindowManager);
            // Lets events queued by the close run before the snapshot is taken.
            QApplication::processEvents();
            ends[way] = state();
            EXPECT_EQ(user().pending(), 0) << way;
        }
        EXPECT_EQ(ends["window manager"], ends["own"]);
    }
}

} // namespace
