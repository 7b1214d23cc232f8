#include "platform/Launcher.h"
#include "tests/support/FakeProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace lunet {
namespace {

class LauncherTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Resolved of symbolic links, so that a working folder reported in resolved form still
        // equals a path built from root.
        root = QDir(dir.path()).canonicalPath();
    }
    void TearDown() override { Launcher::uninstall(); }

    QTemporaryDir dir;
    QString root;
};

TEST_F(LauncherTest, HandsThePathOverAsOneArgumentWithoutAShell)
{
    // A shell would split this at the blank and the semicolon and run the touch, leaving a file p
    // that the loop below looks for.
    const QString site = root + "/My Site; $(touch p)";
    const QString page = site + "/a \"b\".htm";
    ASSERT_TRUE(QDir().mkpath(site));
    QFile(page).open(QIODevice::WriteOnly);
    const test::FakeProgram browser(root, "browser");

    ASSERT_TRUE(Launcher::start(browser.path(), {page}, site));
    const QList<test::FakeProgram::Start> starts = browser.settledStarts();
    ASSERT_EQ(starts.size(), 1) << "the script did not run";
    EXPECT_EQ(starts[0].arguments, QStringList{page});
    EXPECT_EQ(starts[0].folder, site);
    for (const QString &folder : {root, site, QDir::currentPath()})
        EXPECT_FALSE(QFile::exists(folder + "/p")) << folder.toStdString();
}

TEST_F(LauncherTest, ReportsAProgramThatCannotStart)
{
    const test::FakeProgram browser(root, "browser");
    // QFile creates it without execute permission, so it exists yet cannot be run.
    QFile plain(root + "/plain");
    plain.open(QIODevice::WriteOnly);
    plain.close();
    EXPECT_FALSE(Launcher::start(root + "/missing", {}, root));
    EXPECT_FALSE(Launcher::start("no-such-program-anywhere", {}, root)) << "nor on the PATH";
    EXPECT_FALSE(Launcher::start(plain.fileName(), {}, root));
    EXPECT_FALSE(Launcher::start(root, {}, root)) << "a folder is no program";
    EXPECT_FALSE(Launcher::start(browser.path(), {}, root + "/no folder"));
    EXPECT_TRUE(browser.starts().isEmpty());
}

TEST_F(LauncherTest, StandInReceivesEveryStart)
{
    QStringList calls;
    Launcher::install([&](const QString &program, const QStringList &arguments,
                          const QString &folder) {
        // Bars keep the three parts apart in one string; the false returned here is what start
        // must hand back.
        calls << program + "|" + arguments.join("|") + "|" + folder;
        return false;
    });
    EXPECT_FALSE(Launcher::start("/usr/bin/browser", {"/x/a.htm"}, "/x/"));
    EXPECT_EQ(calls, QStringList{"/usr/bin/browser|/x/a.htm|/x/"});
}

} // namespace
} // namespace lunet
