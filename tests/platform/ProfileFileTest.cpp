/*
 * Checks reading and writing of INI settings and the choice of the folder that holds them. The
 * fixture points LUNET_WINDIR at a temporary folder, where a ProfileFile given the bare name
 * LUNET.INI then looks. Reading tests store raw bytes before they create the object; writing tests
 * change values, call UpdateFile and compare the stored bytes. The last suite calls windowsFolder
 * directly under different environment settings.
 */
#include "platform/ProfileFile.h"

#include "platform/Exceptions.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lunet {
namespace {

class ProfileFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path()).canonicalPath();
        // The variable belongs to the whole process, so it is set anew for each test, before a
        // ProfileFile is created.
        qputenv("LUNET_WINDIR", QFile::encodeName(root + "/win"));
        QDir(root).mkdir("win");
    }

    void put(const QByteArray &bytes)
    {
        QFile file(root + "/win/LUNET.INI");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray stored()
    {
        QFile file(root + "/win/LUNET.INI");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir dir;
    QString root;
};

// One row: the text placed in the [Defaults] section, the key to look up, and the results expected
// from both read methods.
struct Reading {
    QByteArray fileText;
    const char *key;
    int value; // what ReadInteger gives with the default 7 (ReadBool: default true)
    bool flag;
};

class ProfileReader : public ProfileFileTest, public testing::WithParamInterface<Reading> {};

TEST_P(ProfileReader, ReadsTheValue)
{
    // The MasterBar=0 under [Other] is a trap: a search that ran past the end of [Defaults] would
    // give 0 where the default 7 is expected. The mix of LF and CR LF checks that both end a line.
    put("; settings\r\n[Defaults]\n" + GetParam().fileText + "\r\n[Other]\r\nMasterBar=0\r\n");
    const ProfileFile ini("LUNET.INI");
    EXPECT_EQ(ini.ReadInteger("Defaults", GetParam().key, 7), GetParam().value);
    EXPECT_EQ(ini.ReadBool("DEFAULTS", GetParam().key, true), GetParam().flag);
}

// Leading digits count and the rest is ignored, so "12px" gives 12 and "-0x1F;" gives -31. Text
// with no number, or one outside the 32-bit signed range, gives the default: 0xFFFFFFFF is 7 here,
// not -1. In "Width=0\rWidth=5" the lone CR ends the line and the first of the two keys wins. A
// line without "=" is no key.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileReader,
    testing::Values(Reading{"masterbar=0", "MasterBar", 0, false},
                    Reading{" MasterBar = 0x10 ", "MasterBar", 16, true},
                    Reading{"MasterBar=0x0", "MasterBar", 0, false},
                    Reading{"MasterBar=yes", "MasterBar", 7, true},
                    Reading{"MasterBar=", "MasterBar", 7, true},
                    Reading{"MasterBar=-1", "MasterBar", -1, true},
                    Reading{"Width=12px", "Width", 12, true},
                    Reading{"Width=-0x1F;", "Width", -31, true},
                    Reading{"Width=2147483647", "Width", 2147483647, true},
                    Reading{"Width=-2147483648", "Width", -2147483647 - 1, true},
                    Reading{"Width=2147483648", "Width", 7, true},
                    Reading{"Width=0xFFFFFFFF", "Width", 7, true},
                    Reading{"Width=99999999999999999999", "Width", 7, true},
                    Reading{"Width=0\rWidth=5", "Width", 0, false},
                    Reading{"; MasterBar=0", "MasterBar", 7, true},
                    Reading{"MasterBar 0", "MasterBar", 7, true}));

TEST_F(ProfileFileTest, ReadsStringsAndDefaults)
{
    // Spaces around a value are trimmed but the one inside "My Site" stays, and the bytes C3 A9
    // are read as UTF-8. File2 is present with nothing after "=", so it gives an empty string and
    // not the default.
    put("[LastFiles]\r\nFile1 =  /home/u/My Site/\xC3\xA9t\xC3\xA9.htm \r\nFile2=\r\n"
        "[lastfiles]\r\nFile3=second section\r\n");
    const ProfileFile ini("LUNET.INI");
    EXPECT_EQ(ini.FileName(), root + "/win/LUNET.INI");
    EXPECT_EQ(ini.ReadString("lastfiles", "FILE1", "d"), QString::fromUtf16(u"/home/u/My Site/\u00E9t\u00E9.htm"));
    EXPECT_EQ(ini.ReadString("LastFiles", "File2", "d"), "");
    EXPECT_EQ(ini.ReadString("LastFiles", "File3", "d"), "d") << "only the first section counts";
    EXPECT_EQ(ini.ReadString("Nothing", "File1", "d"), "d");
}

TEST_F(ProfileFileTest, MissingFileReadsDefaultsAndCreatesNothing)
{
    // The folder is still empty, so rmdir can remove it. Neither creating the object nor reading
    // from it may bring it back.
    QDir(root).rmdir("win");
    const ProfileFile ini("LUNET.INI");
    EXPECT_TRUE(ini.ReadBool("Defaults", "ShowHints", true));
    EXPECT_FALSE(QDir(root + "/win").exists());
}

TEST_F(ProfileFileTest, ChangesOnlyTheValueOfAnExistingKey)
{
    // The key keeps its own spelling, "masterbar", though the caller writes "MasterBar". AttrBar
    // receives the value it already has, and its line must stay the same byte for byte, spaces
    // included. The line that is neither key nor section also survives.
    const QByteArray before = "; my settings\r\n[Tools]\r\nweird line\r\nx=1\r\n\r\n"
                              "[Defaults]\r\nmasterbar=1\r\n  AttrBar = 1 \r\n";
    put(before);
    ProfileFile ini("LUNET.INI");
    ini.WriteBool("Defaults", "MasterBar", false);
    ini.WriteBool("DEFAULTS", "attrbar", true);
    ini.UpdateFile();
    QByteArray expected = before;
    expected.replace("masterbar=1", "masterbar=0");
    EXPECT_EQ(stored(), expected);
}

TEST_F(ProfileFileTest, AppendsKeysToTheirSectionsAndSectionsAtTheEnd)
{
    // The new key goes right after the last key of its section, so k2 lands before the note and
    // the blank line. Each break becomes CR LF, whether it was LF, the lone CR after [B] or
    // missing after b=2. New sections follow a blank line at the end.
    put("[A]\nk1=1\n; note\n\n[B]\rb=2");
    ProfileFile ini("LUNET.INI");
    ini.WriteString("a", "k2", "two");
    ini.WriteInteger("B", "c", -3);
    ini.WriteString("New", "Path", QString::fromUtf16(u"/x/\u00E9.htm"));
    ini.WriteString("New", "Empty", "");
    ini.UpdateFile();
    EXPECT_EQ(stored(), "[A]\r\nk1=1\r\nk2=two\r\n; note\r\n\r\n[B]\r\nb=2\r\nc=-3\r\n\r\n"
                        "[New]\r\nPath=/x/\xC3\xA9.htm\r\nEmpty=\r\n");
    EXPECT_EQ(ProfileFile("LUNET.INI").ReadInteger("b", "C", 0), -3);
}

TEST_F(ProfileFileTest, FirstWriteCreatesTheWindowsFolder)
{
    // Neither "new" nor "win" exists, so both levels have to be created. The blank line separates
    // sections, and the first one in an empty file gets none.
    qputenv("LUNET_WINDIR", QFile::encodeName(root + "/new/win"));
    ProfileFile ini("LUNET.INI");
    ini.WriteBool("LastFiles", "AutoLoad", true);
    ini.WriteString("Defaults", "Browser", "");
    ini.UpdateFile();
    QFile file(root + "/new/win/LUNET.INI");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[LastFiles]\r\nAutoLoad=1\r\n\r\n[Defaults]\r\nBrowser=\r\n");
}

TEST_F(ProfileFileTest, FindsTheFileInAnotherCase)
{
    QFile file(root + "/win/lunet.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Defaults]\r\nBrowser=/usr/bin/b\r\n");
    // Closing flushes the bytes, which the ProfileFile below must be able to read.
    file.close();
    ProfileFile ini("LUNET.INI");
    EXPECT_EQ(ini.ReadString("Defaults", "Browser", ""), "/usr/bin/b");
    ini.WriteString("Defaults", "Browser", "/usr/bin/c");
    ini.UpdateFile();
    // A single entry shows that the save rewrote lunet.ini and made no second file in capitals.
    EXPECT_EQ(QDir(root + "/win").entryList(QDir::Files), QStringList{"lunet.ini"});
}

TEST_F(ProfileFileTest, WriteFailureNamesTheFile)
{
    // A plain file stands where the folder should be, so nothing can be created below it, whatever
    // the user's rights.
    QFile blocker(root + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("LUNET_WINDIR", QFile::encodeName(root + "/file"));
    ProfileFile ini("LUNET.INI");
    ini.WriteBool("LastFiles", "AutoLoad", true);
    try {
        ini.UpdateFile();
        FAIL() << "no error";
    } catch (const EInOutError &e) {
        EXPECT_EQ(e.message(), "Unable to write to " + root + "/file/LUNET.INI");
    }
}

struct FolderCase {
    const char *windir;
    const char *config; // "" is empty, nullptr unset
    QString expected;   // "~" stands for the home folder
};

class WindowsFolder : public testing::TestWithParam<FolderCase> {
protected:
    // If LUNET_WINDIR was unset before, it is left empty here, which windowsFolder treats alike,
    // as the row with an empty value shows.
    void TearDown() override
    {
        qputenv("LUNET_WINDIR", savedWindir);
        if (savedConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig);
    }
    QByteArray savedWindir = qgetenv("LUNET_WINDIR");
    // A null array records that the variable was unset, as distinct from set but empty. Both
    // members are filled when the test object is constructed, before the test body changes the
    // environment.
    QByteArray savedConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME") ? qgetenv("XDG_CONFIG_HOME") : QByteArray();
};

TEST_P(WindowsFolder, FollowsTheEnvironment)
{
    const auto set = [](const char *var, const char *value) {
        if (value)
            qputenv(var, value);
        else
            qunsetenv(var);
    };
    set("LUNET_WINDIR", GetParam().windir);
    set("XDG_CONFIG_HOME", GetParam().config);
    QString expected = GetParam().expected;
    expected.replace("~", QDir::homePath());
    EXPECT_EQ(windowsFolder(), expected);
}

// LUNET_WINDIR is used as it stands, while "lunet" is appended to the configuration folder without
// doubling a final slash. An empty or relative XDG_CONFIG_HOME is ignored in favour of ~/.config.
INSTANTIATE_TEST_SUITE_P(
    Environment, WindowsFolder,
    testing::Values(FolderCase{"/w/in", "/cfg", "/w/in"}, FolderCase{nullptr, "/cfg", "/cfg/lunet"},
                    FolderCase{"", "/cfg/", "/cfg/lunet"},
                    FolderCase{nullptr, nullptr, "~/.config/lunet"},
                    FolderCase{nullptr, "", "~/.config/lunet"},
                    FolderCase{nullptr, "rel/cfg", "~/.config/lunet"}));

} // namespace
} // namespace lunet
