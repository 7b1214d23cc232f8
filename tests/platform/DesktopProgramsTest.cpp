// The desktop's programs as this machine has them: processes the test starts
// found through /proc, and the mailto handler named through the desktop's
// own tool in a desktop of the test's.
#include "platform/DesktopPrograms.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/TestDesktop.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace lunet {
namespace {

using test::FakeProgram;
using test::TestDesktop;

class DesktopProgramsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path()).canonicalPath();
    }
    void TearDown() override
    {
        if (sleeper.state() != QProcess::NotRunning) {
            sleeper.kill();
            sleeper.waitForFinished();
        }
    }
    // Runs the executable file (not a script) for a while.
    bool runBinary(const QString &program)
    {
        sleeper.start(program, {"30"});
        return sleeper.waitForStarted();
    }

    QTemporaryDir dir;
    QString root;
    QProcess sleeper;
};

TEST_F(DesktopProgramsTest, AProgramRunsWhenAProcessRunsItsFileOrAScriptsName)
{
    DesktopPrograms &desktop = DesktopPrograms::current();
    FakeProgram browser(root, "web"), idle(root, "idle");
    ASSERT_TRUE(browser.run());
    ASSERT_TRUE(QFile::link(browser.path(), root + "/alternative"));

    // An executable of the test's own, reached through a link as well.
    const QString sleep = QStandardPaths::findExecutable("sleep");
    const QString own = root + "/snooze" + QString::number(::getpid());
    ASSERT_TRUE(QFile::copy(sleep, own));
    ASSERT_TRUE(QFile::link(own, root + "/link"));
    ASSERT_TRUE(runBinary(own));
    // A copy of the same program under the same name elsewhere is another program.
    QDir(root).mkdir("elsewhere");
    const QString namesake = root + "/elsewhere/" + QFileInfo(own).fileName();
    ASSERT_TRUE(QFile::copy(sleep, namesake));

    const struct {
        QString program;
        bool runs;
    } cases[] = {
        {browser.path(), true},
        {root + "/alternative", true},
        {idle.path(), false},
        {own, true},
        {root + "/link", true},
        {namesake, false},
        {root + "/missing", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(desktop.isRunning(c.program), c.runs) << c.program.toStdString();
}

TEST_F(DesktopProgramsTest, ABareNameIsLookedUpOnThePath)
{
    ASSERT_TRUE(runBinary(QStandardPaths::findExecutable("sleep")));
    EXPECT_TRUE(DesktopPrograms::current().isRunning("sleep"));
}

TEST_F(DesktopProgramsTest, TheMailHandlerIsTheDesktopsEntryForMailtoLinks)
{
    TestDesktop desktop;
    FakeProgram mail(root, "mail");
    const QString link = "mailto:a b\";c";
    DesktopPrograms &programs = DesktopPrograms::current();
    EXPECT_EQ(programs.mailCommand(link), QStringList()) << "no handler";

    desktop.addEntry("vendor/post.desktop", mail.path() + " -compose %u");
    desktop.setMailHandler("vendor-post.desktop");
    EXPECT_EQ(programs.mailCommand(link), QStringList({mail.path(), "-compose", link}));

    desktop.setMailHandler("missing.desktop");
    EXPECT_EQ(programs.mailCommand(link), QStringList()) << "a handler without an entry";
}

} // namespace
} // namespace lunet
