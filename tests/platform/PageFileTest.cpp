/*
 * Checks how page files are read into lines and written back, using real files in a temporary
 * folder that each test gets for itself. The put helper stores raw bytes, the functions under test
 * read or replace them, and bytesOf and entries then show the exact content and whether anything
 * extra stayed in the folder. The parameterised suite covers line breaks, and the other tests
 * cover the character set, the size limit, name lookup, replacement by rename and failures. Tests
 * that lower the file size limit or remove folder permissions put them back before they look at
 * the disk.
 */
#include "platform/PageFile.h"

#include "platform/Exceptions.h"
#include "tests/support/PageBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunet {
namespace {

class PageFile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The canonical form has no symbolic links in it, so paths built from root compare equal
        // as strings to resolved ones.
        root = QDir(dir.path()).canonicalPath();
    }

    // Gives the full path. The QFile destructor flushes and closes the file on return, so the
    // bytes are on disk before the caller uses that path.
    QString put(const QString &name, const QByteArray &bytes)
    {
        QFile file(root + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QByteArray bytesOf(const QString &name)
    {
        QFile file(root + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    // Hidden names are listed too, so a leftover temporary file shows up even if its name starts
    // with a dot.
    QStringList entries() { return QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    QTemporaryDir dir;
    QString root;
};

struct LoadSave {
    QByteArray onDisk;
    QByteArray written;
};


class PageLoadSave : public PageFile, public testing::WithParamInterface<LoadSave> {};

// The comparison uses hex text so that a failure shows the control bytes, which would be invisible
// otherwise.
TEST_P(PageLoadSave, WritesWhatWasRead)
{
    const QString path = put("page.htm", GetParam().onDisk);
    writePageFile(path, readPageFile(path));
    EXPECT_EQ(bytesOf("page.htm").toHex(' '), GetParam().written.toHex(' '));
}

// A lone LF or a lone CR is a break of its own, and each break is written as CR LF. So "\n\r"
// makes two breaks, and "\r\r\n" makes two as well: a lone CR, then a pair. Text ends at the first
// NUL; that row passes the length 3 because a plain literal would already stop there.
INSTANTIATE_TEST_SUITE_P(
    Bytes, PageLoadSave,
    testing::Values(LoadSave{"A\r\nB", "A\r\nB"}, LoadSave{"A\r\nB\r\n", "A\r\nB\r\n"},
                    LoadSave{"A\nB\rC", "A\r\nB\r\nC"}, LoadSave{"A\n\rB", "A\r\n\r\nB"},
                    LoadSave{"A\r\r\nB", "A\r\n\r\nB"},
                    LoadSave{QByteArray("A\0B", 3), "A"}, LoadSave{"", ""},
                    LoadSave{lunet::test::everyByteButBreaks(), lunet::test::everyByteButBreaks()}));

TEST_F(PageFile, GivesLogicalLinesAndTheFinalBreak)
{
    // Bytes 0x93 and 0x94 are the curly quotes of Windows-1252. The blank line between the two
    // breaks stays as an empty string, while the last break sets endsWithBreak and adds no fourth
    // line.
    const PageText page = readPageFile(put("p.htm", "<p>\x93hi\x94\r\n\r\nend\r\n"));
    EXPECT_EQ(page.lines, QStringList({QString::fromUtf16(u"<p>\u201Chi\u201D"), "", "end"}));
    EXPECT_TRUE(page.endsWithBreak);
    EXPECT_EQ(page.text(), QString::fromUtf16(u"<p>\u201Chi\u201D\n\nend\n"));
    EXPECT_EQ(PageText::fromText(page.text()), page);
    EXPECT_EQ(PageText::fromText(""), PageText{});
}

TEST_F(PageFile, WritesCharactersOutsideTheSetAsReferences)
{
    // U+2192 has no byte in the set and becomes its decimal reference, 8594. U+00A0 has one, 0xA0,
    // and is written as that byte. The last argument, false, leaves out the final break.
    writePageFile(root + "/p.htm", {QString::fromUtf16(u"a\u2192b\u00A0")}, false);
    EXPECT_EQ(bytesOf("p.htm"), "a&#8594;b\xA0");
}

TEST_F(PageFile, RefusesAFileOverTheSizeLimit)
{
    // The limit is inclusive: exactly kMaxPageFileSize bytes still load, here as a single line,
    // and one byte more raises the error.
    const QString fits = put("fits.htm", QByteArray(kMaxPageFileSize, 'x'));
    EXPECT_EQ(readPageFile(fits).lines.value(0).size(), kMaxPageFileSize);
    const QString big = put("big.htm", QByteArray(kMaxPageFileSize + 1, 'x'));
    try {
        readPageFile(big);
        FAIL() << "no error";
    } catch (const EOutOfResources &e) {
        EXPECT_EQ(e.message(), "Text greater than 32K");
    }
}

TEST_F(PageFile, MissingFileIsAnError)
{
    EXPECT_THROW(readPageFile(root + "/none.htm"), EInOutError);
}

TEST_F(PageFile, SavingUnderAnotherSpellingRewritesTheFileFound)
{
    put("page.html", "old");
    // Differs from the stored name in separators, case and extension length. Reading and saving
    // must both resolve it to page.html, or the save would leave a second file beside the first.
    const QString held = QString(root).replace('/', '\\') + "\\PAGE.HTM";
    EXPECT_EQ(readPageFile(held).lines, QStringList{"old"});
    writePageFile(held, {"new"}, true);
    EXPECT_EQ(entries(), QStringList{"page.html"});
    EXPECT_EQ(bytesOf("page.html"), "new\r\n");
}

TEST_F(PageFile, ReplacesTheFileKeepingItsPermissionBits)
{
    const QString path = put("p.htm", "old");
    // Owner execute is not a bit that new files usually get, so it survives only if the mode is
    // copied to the replacement.
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther
                      | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    struct stat before;
    ASSERT_EQ(::stat(QFile::encodeName(path), &before), 0);
    writeFileAtomically(path, "new");
    struct stat after;
    ASSERT_EQ(::stat(QFile::encodeName(path), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "written to a new file and renamed";
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(bytesOf("p.htm"), "new");
    EXPECT_EQ(entries(), QStringList{"p.htm"});
}

TEST_F(PageFile, WritesThroughASymbolicLink)
{
    put("target.htm", "old");
    // The link holds a relative target. Renaming a new file over the link itself would turn it
    // into a plain file and leave target.htm old.
    ASSERT_TRUE(QFile::link("target.htm", root + "/link.htm"));
    writeFileAtomically(root + "/link.htm", "new");
    EXPECT_EQ(QFileInfo(root + "/link.htm").symLinkTarget(), root + "/target.htm");
    EXPECT_EQ(bytesOf("target.htm"), "new");
}

TEST_F(PageFile, CreatesANewFileAsNamed)
{
    writeFileAtomically(root + "/New.HTM", "x");
    EXPECT_EQ(entries(), QStringList{"New.HTM"});
}

TEST_F(PageFile, FailedWritesRaiseAndLeaveTheOldFile)
{
    QDir(root).mkdir("folder.htm");
    // One target is an existing folder, the other lies in a folder that does not exist. The
    // entries check afterwards shows that neither a temporary file nor the missing folder was
    // created.
    for (const QString &target : {root + "/folder.htm", root + "/missing/p.htm"}) {
        try {
            writeFileAtomically(target, "new");
            ADD_FAILURE() << "no error for " << target.toStdString();
        } catch (const EInOutError &e) {
            EXPECT_TRUE(e.message().startsWith("Unable to write to " + target)) << e.message().toStdString();
        }
    }
    EXPECT_EQ(entries(), QStringList{"folder.htm"});
}

TEST_F(PageFile, WriteThatFailsMidwayLeavesTheOldFile)
{
    const QString path = put("p.htm", "old");
    // A file size limit makes the write fail even for root.
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the code can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
    // again. The 5000 bytes of text are well past 1000, so the write stops partway.
    limit.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    try {
        writePageFile(path, {QString(5000, 'x')}, false);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError &e) {
        EXPECT_EQ(e.message(), "Unable to write to " + path + ": only part of the text could be written");
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(bytesOf("p.htm"), "old");
    EXPECT_EQ(entries(), QStringList{"p.htm"});
}

TEST_F(PageFile, ReadOnlyFileIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "every file is writable for root";
    const QString path = put("p.htm", "old");
    // A rename needs write permission on the folder alone, so it would succeed here. The file's
    // own missing write bit has to stop the save.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_THROW(writeFileAtomically(path, "new"), EInOutError);
    EXPECT_EQ(bytesOf("p.htm"), "old");
}

TEST_F(PageFile, FolderThatTakesNoNewFileIsWrittenDirectly)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "every folder takes new files for root";
    const QString path = put("p.htm", "old");
    // Without write permission the folder accepts no temporary file, but p.htm itself can still be
    // opened and overwritten.
    ASSERT_TRUE(QFile::setPermissions(root, QFile::ReadOwner | QFile::ExeOwner));
    writeFileAtomically(path, "new");
    // Write permission must come back, or QTemporaryDir could not delete the file at the end.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(bytesOf("p.htm"), "new");
    EXPECT_EQ(entries(), QStringList{"p.htm"});
}

} // namespace
} // namespace lunet
