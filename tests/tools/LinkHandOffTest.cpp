// Handing a link to a running browser or mail program: fake programs of the
// test, run by it and found running through /proc, and a mailto handler in a
// desktop of the test's own.
#include "platform/DesktopPrograms.h"
#include "platform/Launcher.h"
#include "platform/PageModel.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestDesktop.h"
#include "tools/LinkHandOff.h"

#include <gtest/gtest.h>

using namespace lunet;
using lunet::test::FakeProgram;
using lunet::test::TestDesktop;
using lunet::test::user;

namespace {

// The same text is expected when no browser is set, when it is not running, when the item begins
// with a dash and when the start itself fails.
const QString kBrowserMissing = "Netscape is not currently running or we just could not find it.";
const QString kMailMissing = "Eudora is not currently running or we just could not find it.";

class LinkHandOffTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The blank in the folder name shows that the working folder reaches the started program
        // in one piece.
        site = desktop.root() + "/My Site";
        ASSERT_TRUE(QDir().mkpath(site));
        // PageFolder is shared by the whole program, so the old value is kept and TearDown puts it
        // back.
        savedFolder = PageFolder;
        PageFolder = site + "/";
        // The handler's command is the fake mail program, with %u standing for the link in a
        // desktop entry.
        desktop.addEntry("fake-mail.desktop", mail.path() + " %u");
        desktop.setMailHandler("fake-mail.desktop");
    }
    void TearDown() override
    {
        PageFolder = savedFolder;
        Launcher::uninstall();
    }
    void runBoth()
    {
        ASSERT_TRUE(browser.run());
        ASSERT_TRUE(mail.run());
    }
    void handOff(const QString &item) { handOffLink(item, browser.path(), DesktopPrograms::current()); }
    // Hands item over, expecting the information box and no start at all.
    void expectRefused(const QString &item, const QString &message, const QString &browserEntry)
    {
        QStringList started;
        Launcher::install([&](const QString &program, const QStringList &, const QString &) {
            started << program;
            return true;
        });
        // The answer has to be queued before the hand-off, because the box asks for it while
        // handOffLink runs.
        user().expect("message", message, [](const Prompt &p) {
            EXPECT_EQ(p.type, MsgDlgType::Information);
            EXPECT_EQ(p.buttons, int(mbOK));
            return QVariant(int(mrOk));
        });
        handOffLink(item, browserEntry, DesktopPrograms::current());
        // Nothing pending means that the box did appear; without this check a silent refusal would
        // pass.
        EXPECT_EQ(user().pending(), 0) << item.toStdString();
        EXPECT_EQ(started, QStringList()) << item.toStdString();
        Launcher::uninstall();
    }
    void expectRefused(const QString &item, const QString &message) { expectRefused(item, message, browser.path()); }

    // The desktop is declared first because both fake programs are built from its root. Members
    // are destroyed in reverse, so the desktop also outlives them.
    TestDesktop desktop;
    FakeProgram browser{desktop.root(), "web"};
    FakeProgram mail{desktop.root(), "mail"};
    QString site, savedFolder;
};

TEST_F(LinkHandOffTest, TheRunningProgramIsStartedWithTheLinkAsItsOneArgument)
{
    runBoth();
    // A shell would split this text at its blanks and the semicolon and run touch, which leaves a
    // file named p. Reaching the program unchanged as one argument shows that no shell reads it.
    const QString odd = R"(my "page" one;$(touch p)`touch p`.htm)";
    const struct {
        QString item;
        bool toMail;
        QString argument;
    } cases[] = {
        {"http://a.com/x", false, "http://a.com/x"},
        {odd, false, odd},
        {"mailto:someone@example.org", true, "mailto:someone@example.org"},
        {"http://a.com/mailto:x", true, "mailto:a.com/mailto:x"},
        {R"(mailto:a b"c;d$(touch p))", true, R"(mailto:a b"c;d$(touch p))"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        const FakeProgram &target = c.toMail ? mail : browser;
        const FakeProgram &other = c.toMail ? browser : mail;
        // Both records are cleared for each case, so one start means one start for this item.
        browser.forgetStarts();
        mail.forgetStarts();
        handOff(c.item);
        const QList<FakeProgram::Start> starts = target.settledStarts();
        ASSERT_EQ(starts.size(), 1);
        EXPECT_EQ(starts[0].arguments, QStringList{c.argument});
        // The working folder is the page folder without its closing slash.
        EXPECT_EQ(starts[0].folder, site);
        EXPECT_TRUE(other.starts().isEmpty());
    }
    EXPECT_EQ(user().pending(), 0);
    // A file p could appear in the folder of the start, in the desktop's root or in the test's own
    // current folder, so all three are looked at.
    for (const QString &folder : {site, desktop.root(), QDir::currentPath()})
        EXPECT_FALSE(QFile::exists(folder + "/p")) << folder.toStdString();
}

TEST_F(LinkHandOffTest, AProgramThatIsNotRunningGetsNothing)
{
    expectRefused("http://a.com/x", kBrowserMissing);
    expectRefused("mailto:someone@example.org", kMailMissing);
    // A running browser does not help a mail link; each link depends on its own program.
    ASSERT_TRUE(browser.run());
    expectRefused("mailto:someone@example.org", kMailMissing);
}

TEST_F(LinkHandOffTest, WithoutABrowserOrAMailHandlerNothingIsStarted)
{
    runBoth();
    // Both programs are running here, so the refusals come from the missing setting alone: an
    // empty browser entry, a handler whose desktop entry does not exist, and then no handler list.
    expectRefused("http://a.com/x", kBrowserMissing, "");
    desktop.setMailHandler("none.desktop");
    expectRefused("mailto:someone@example.org", kMailMissing);
    QFile::remove(desktop.root() + "/config/mimeapps.list");
    expectRefused("mailto:someone@example.org", kMailMissing);
}

TEST_F(LinkHandOffTest, AnItemThatBeginsWithADashIsNotHanded)
{
    runBoth();
    expectRefused("-new-window", kBrowserMissing);
    // The dash refuses the item, but mailto: inside it still decides which of the two messages
    // appears.
    expectRefused("--x=mailto:y", kMailMissing);
}

TEST_F(LinkHandOffTest, AStartThatFailsSaysSo)
{
    runBoth();
    // The programs are running, but the working folder for the start does not exist, so the
    // hand-off gets as far as the start and fails there.
    PageFolder = desktop.root() + "/gone/";
    user().expectMessage(kBrowserMissing);
    handOff("http://a.com/x");
    user().expectMessage(kMailMissing);
    handOff("mailto:someone@example.org");
    EXPECT_EQ(user().pending(), 0);
}

} // namespace
