// Handing a link to a running browser or mail program, on a desktop of
// windows the test builds.
#include "tests/support/ForeignWindowsDouble.h"
#include "tests/support/ScriptedUser.h"
#include "tools/LinkHandOff.h"

#include <gtest/gtest.h>

using namespace lunet;
using lunet::test::ForeignWindowsDouble;
using lunet::test::user;

namespace {

// The next box must be an information box with OK and this text.
void expectInformation(const QString &text)
{
    user().expect("message", text, [](const Prompt &p) {
        EXPECT_EQ(p.type, MsgDlgType::Information);
        EXPECT_EQ(p.buttons, int(mbOK));
        return QVariant(int(mrOk));
    });
}

TEST(LinkHandOff, WithNothingRunningEachBranchSaysSo)
{
    const struct {
        const char *item, *message;
    } cases[] = {
        {"http://a.com/x", "Netscape is not currently running or we just could not find it."},
        {"mailto:x@y.z", "Eudora is not currently running or we just could not find it."},
    };
    for (const auto &c : cases) {
        ForeignWindowsDouble desktop;
        desktop.addTopLevel("Other", "Netscape - [Home]", 800, 600);
        expectInformation(c.message);
        handOffLink(c.item, desktop);
        EXPECT_EQ(user().pending(), 0) << c.item;
        EXPECT_TRUE(desktop.texts.isEmpty());
    }
}

TEST(LinkHandOff, TheDesktopsFinderFindsNoWindow)
{
    expectInformation("Netscape is not currently running or we just could not find it.");
    handOffLink("http://a.com/x", TForeignWindows::current());
    expectInformation("Eudora is not currently running or we just could not find it.");
    handOffLink("mailto:x@y.z", TForeignWindows::current());
    EXPECT_EQ(user().pending(), 0);
}

// A browser frame titled title, its location bar A at (0, 40) and the
// field B in it at (60, 0); the field when there is a bar.
ForeignWindow browser(ForeignWindowsDouble &desktop, const QByteArray &title, bool bar = true)
{
    const ForeignWindow frame = desktop.addTopLevel("AfxFrameOrView", title, 640, 480);
    if (!bar)
        return NoWindow;
    const ForeignWindow a = desktop.addChild(frame, 0, 40, 600, 30);
    return desktop.addChild(a, 60, 0, 100, 20);
}

TEST(LinkHandOff, TheBrowsersLocationFieldGetsTheWholeLink)
{
    ForeignWindowsDouble desktop;
    const ForeignWindow field = browser(desktop, "Netscape - [Home]");
    handOffLink("http://a.com/x", desktop);
    ASSERT_EQ(desktop.texts.size(), 1);
    EXPECT_EQ(desktop.texts[0].first, field);
    EXPECT_EQ(desktop.texts[0].second, "http://a.com/x");
}

TEST(LinkHandOff, AnotherProgramsFrameOrNoBarGetsNothingAndNoBox)
{
    const struct {
        QByteArray title;
        bool bar;
    } cases[] = {{"Netscap", true}, {"netscape - x", true}, {"Netscape - [Home]", false}};
    for (const auto &c : cases) {
        ForeignWindowsDouble desktop;
        browser(desktop, c.title, c.bar);
        handOffLink("http://a.com/x", desktop);
        EXPECT_TRUE(desktop.texts.isEmpty()) << c.title.constData();
    }
}

TEST(LinkHandOff, TheMailProgramsFieldGetsTheItemLessItsFirstSevenCharacters)
{
    const struct {
        const char *item;
        QByteArray sent;
    } cases[] = {{"mailto:x@y.z", "x@y.z"}, {"http://a.com/mailto:x", "a.com/mailto:x"}};
    for (const auto &c : cases) {
        ForeignWindowsDouble desktop;
        // Children nested so that (0, 0), (0, 0), (0, 29), (84, 0) each hit the next.
        ForeignWindow w = desktop.addTopLevel("UIW_MDIFRAME", "PC Eudora", 640, 480);
        w = desktop.addChild(w, 0, 0, 600, 400);
        w = desktop.addChild(w, 0, 0, 500, 300);
        w = desktop.addChild(w, 0, 29, 400, 40);
        const ForeignWindow field = desktop.addChild(w, 84, 0, 200, 20);
        handOffLink(c.item, desktop);
        ASSERT_EQ(desktop.texts.size(), 1) << c.item;
        EXPECT_EQ(desktop.texts[0].first, field);
        EXPECT_EQ(desktop.texts[0].second, c.sent);
    }
}

TEST(LinkHandOff, AMailFrameWithoutChildrenGetsTheAddressItself)
{
    ForeignWindowsDouble desktop;
    const ForeignWindow frame = desktop.addTopLevel("UIW_MDIFRAME", "PC Eudora - [In]", 640, 480);
    handOffLink("mailto:x@y.z", desktop);
    ASSERT_EQ(desktop.texts.size(), 1);
    EXPECT_EQ(desktop.texts[0].first, frame);
    EXPECT_EQ(desktop.texts[0].second, "x@y.z");
}

} // namespace
