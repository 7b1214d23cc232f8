/*
 * Checks resolvePath and fileExists against real files in a temporary folder. The fixture makes
 * that folder the current directory and gives it one subfolder, sub. Tests add empty files with
 * touch, ask for them in other spellings, and compare the answer with the full path on disk. A
 * name without a match also comes back as a path, so only fileExists tells whether a file is
 * there.
 */
#include "platform/PathResolver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <ctime>
#include <sys/stat.h>

namespace lunet {
namespace {

class PathResolver : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The expected paths are built from root, so symbolic links in the temporary path are
        // resolved first; otherwise they could differ from a path derived from the current
        // directory.
        root = QDir(dir.path()).canonicalPath();
        QDir::setCurrent(root);
        QDir().mkpath("sub");
    }

    void touch(const QString &name)
    {
        QFile file(root + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(PathResolver, FindsAnotherCaseAndALongerExtension)
{
    touch("sub/page.html");
    // For a root of /tmp/x this gives c:\tmp\x\sub\Page.HTM. The copy of root matters because
    // replace changes the string in place.
    const QString backslashed = "c:" + QString(root).replace('/', '\\') + "\\sub\\Page.HTM";
    for (const QString &name : {backslashed, QString("SUB/PAGE.HTM"), QString("c:sub\\page.htm"),
                                QString("./Sub/x/../Page.Htm")})
        EXPECT_EQ(resolvePath(name), root + "/sub/page.html") << name.toStdString();
    EXPECT_TRUE(fileExists("SUB\\PAGE.HTM"));
}

TEST_F(PathResolver, PrefersExactThenCaseThenExtensionThenByteOrder)
{
    for (const char *name : {"sub/Page.htm", "sub/page.htm", "sub/page.html", "sub/PAGE.HTML",
                             "sub/other.htmx", "sub/other.htmb"})
        touch(name);
    EXPECT_EQ(resolvePath("sub/page.htm"), root + "/sub/page.htm");
    EXPECT_EQ(resolvePath("sub/Page.htm"), root + "/sub/Page.htm");
    EXPECT_EQ(resolvePath("sub/PAGE.HTM"), root + "/sub/Page.htm"); // "P" sorts before "p"
    // Both page.html and PAGE.HTML match when case is ignored and neither is exact, so byte order
    // decides again.
    EXPECT_EQ(resolvePath("sub/page.HTML"), root + "/sub/PAGE.HTML");
    // No other.htm exists in any case, so the names one letter longer compete; htmb wins although
    // htmx was created first.
    EXPECT_EQ(resolvePath("sub/OTHER.HTM"), root + "/sub/other.htmb");
}

TEST_F(PathResolver, LongerExtensionOnlyForThreeLetterExtensions)
{
    for (const char *name : {"sub/page.html.bak", "sub/notes.textfile", "sub/a.jp"})
        touch(name);
    EXPECT_EQ(resolvePath("sub/page.htm"), root + "/sub/page.htm");
    EXPECT_EQ(resolvePath("sub/notes.te"), root + "/sub/notes.te");
    EXPECT_EQ(resolvePath("sub/a.j"), root + "/sub/a.j");
}

TEST_F(PathResolver, MissingNamesKeepTheirSpellingUnderResolvedFolders)
{
    // Only the folder part is corrected here: SUB becomes sub, and the unmatched file name stays
    // as typed.
    EXPECT_EQ(resolvePath("SUB/New Page.HTM"), root + "/sub/New Page.HTM");
    EXPECT_EQ(resolvePath("Missing/Sub/A.htm"), root + "/Missing/Sub/A.htm");
    EXPECT_FALSE(fileExists("SUB/New Page.HTM"));
    EXPECT_FALSE(fileExists("sub")) << "a folder is not a file";
    EXPECT_FALSE(fileExists("sub/")) << "nor is a folder named with its trailing slash";
    EXPECT_FALSE(fileExists("/dev/null")) << "only a regular file counts";
    EXPECT_EQ(resolvePath(""), QString());
    EXPECT_FALSE(fileExists(""));
}

TEST_F(PathResolver, MatchesNonAsciiNamesIgnoringCase)
{
    touch(QString::fromUtf16(u"sub/\u00C9t\u00E9.html"));
    EXPECT_EQ(resolvePath(QString::fromUtf16(u"SUB/\u00E9T\u00C9.HTM")),
              root + QString::fromUtf16(u"/sub/\u00C9t\u00E9.html"));
}

TEST_F(PathResolver, FindsNamesAddedToAFolderSearchedBefore)
{
    touch("sub/old.html");
    EXPECT_EQ(resolvePath("sub/NEW.HTM"), root + "/sub/NEW.HTM");
    touch("sub/new.html");
    EXPECT_EQ(resolvePath("sub/NEW.HTM"), root + "/sub/new.html") << "a folder just changed";

    // Listings of folders left alone for a while are kept; wait for that.
    struct stat state;
    const QByteArray sub = QFile::encodeName(root + "/sub");
    ASSERT_EQ(::stat(sub.constData(), &state), 0);
    // The change time was read once, so this waits until it is more than 2 seconds old, for at
    // most 50 x 100 ms.
    for (int i = 0; i < 50 && std::time(nullptr) - state.st_ctim.tv_sec <= 2; ++i)
        QThread::msleep(100);
    EXPECT_EQ(resolvePath("sub/OLD.HTM"), root + "/sub/old.html");
    // The repeated lookup can be answered from a kept listing. The file added next must still be
    // found, and the removed one forgotten.
    EXPECT_EQ(resolvePath("sub/OLD.HTM"), root + "/sub/old.html");
    touch("sub/Later.htm");
    EXPECT_EQ(resolvePath("sub/LATER.HTM"), root + "/sub/Later.htm");
    ASSERT_TRUE(QFile::remove(root + "/sub/old.html"));
    EXPECT_EQ(resolvePath("sub/OLD.HTM"), root + "/sub/OLD.HTM");
}

} // namespace
} // namespace lunet
