#include "platform/Launcher.h"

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
        root = QDir(dir.path()).canonicalPath();
    }
    void TearDown() override { Launcher::uninstall(); }

    // A script that records its arguments and working folder, NUL-separated,
    // in the file out (renamed into place when complete).
    QString recorder(const QString &out)
    {
        const QString path = root + "/record.sh";
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The fields are the argument count, each argument, and the folder with links resolved,
        // which matches the canonical root. The output path stands in single quotes, so it must
        // not contain one itself.
        script.write("#!/bin/sh\n"
                     "out='" + QFile::encodeName(out) + "'\n"
                     "{ printf '%s\\0' \"$#\"; for a; do printf '%s\\0' \"$a\"; done;"
                     " printf '%s\\0' \"$(pwd -P)\"; } > \"$out.part\"\n"
                     "mv \"$out.part\" \"$out\"\n");
        // The script has to be closed before it is run: Linux refuses to execute a file that is
        // still open for writing.
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(LauncherTest, HandsThePathOverAsOneArgumentWithoutAShell)
{
    // A shell would split this path at the blank and the semicolon and run the touch command,
    // leaving a file named p. The quotes in the page name would be lost as well.
    const QString site = root + "/My Site; $(touch p)";
    const QString page = site + "/a \"b\".htm";
    ASSERT_TRUE(QDir().mkpath(site));
    QFile(page).open(QIODevice::WriteOnly);
    const QString out = root + "/seen";

    ASSERT_TRUE(Launcher::start(recorder(out), {page}, site));
    // The start does not wait for the script to finish, so the test polls for up to ten seconds.
    // The file gets its name when it is complete, so no half-written record is read.
    for (int i = 0; i < 500 && !QFile::exists(out); ++i)
        QTest::qWait(20);
    QFile seen(out);
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly)) << "the script did not run";
    // Each of the three fields ends in a NUL, so splitting leaves an empty fourth piece.
    const QList<QByteArray> fields = seen.readAll().split('\0');
    ASSERT_EQ(fields.size(), 4); // count, argument, folder, and the empty end
    EXPECT_EQ(fields[0], "1");
    EXPECT_EQ(QFile::decodeName(fields[1]), page);
    EXPECT_EQ(QFile::decodeName(fields[2]), site);
    // These are the folders where an executed touch would most likely have left its file.
    for (const QString &folder : {root, site, QDir::currentPath()})
        EXPECT_FALSE(QFile::exists(folder + "/p")) << folder.toStdString();
}

TEST_F(LauncherTest, ReportsAProgramThatCannotStart)
{
    // A script that works, so the last start below can fail for its working folder alone. The
    // missing record at the end proves that it did not run anyway.
    const QString script = recorder(root + "/seen");
    QFile plain(root + "/plain");
    plain.open(QIODevice::WriteOnly);
    plain.close();
    EXPECT_FALSE(Launcher::start(root + "/missing", {}, root));
    EXPECT_FALSE(Launcher::start(plain.fileName(), {}, root));
    EXPECT_FALSE(Launcher::start(root, {}, root)) << "a folder is no program";
    EXPECT_FALSE(Launcher::start(script, {}, root + "/no folder"));
    EXPECT_FALSE(QFile::exists(root + "/seen"));
}

TEST_F(LauncherTest, StandInReceivesEveryStart)
{
    QStringList calls;
    Launcher::install([&](const QString &program, const QStringList &arguments,
                          const QString &folder) {
        calls << program + "|" + arguments.join("|") + "|" + folder;
        return false;
    });
    EXPECT_FALSE(Launcher::start("/usr/bin/browser", {"/x/a.htm"}, "/x/"));
    EXPECT_EQ(calls, QStringList{"/usr/bin/browser|/x/a.htm|/x/"});
}

} // namespace
} // namespace lunet
