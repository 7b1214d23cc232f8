// File masks, the filter text and the drive, folder, filter and file lists.
#include "platform/Exceptions.h"
#include "platform/FileControls.h"
#include "tests/support/ScriptedUser.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace lunet {
namespace {

// A list shows what its masks say: "*.htm" lists no ".html" file.
TEST(FileMask, MatchesInAnyCaseExactlyWhatTheMasksSay)
{
    // A mask must cover the whole name, and one match among those between semicolons is enough.
    // "*.*" also takes names without a dot such as README, "?" stands for exactly one character,
    // and an empty mask matches nothing.
    const struct {
        const char *masks, *name;
        bool matches;
    } cases[] = {
        {"*.htm", "page.htm", true},
        {"*.htm", "PAGE.HTM", true},
        {"*.htm", "page.html", false},
        {"*.htm", "page.HTMLX", false},
        {"*.htm;*.html", "page.html", true},
        {"*.htm", "page.ht", false},
        {"*.htm", "page.xhtm", false},
        {"*.htm", "page.htm.bak", false},
        {"*.html", "B.HTM", false},
        {"*.html", "a.HTML", true},
        {"*.jpg;*.gif", "x.GIF", true},
        {"*.jpg;*.gif", "x.png", false},
        {"*.*", "README", true},
        {"*.*", "a.b", true},
        {"a?c.txt", "ABC.TXT", true},
        {"a?c.txt", "abbc.txt", false},
        {"", "anything", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileMask(QString(c.masks)).matches(c.name), c.matches) << c.masks << " / " << c.name;
}

TEST(FileMask, ParsesFilterTextDroppingEmptyMasks)
{
    // Descriptions and masks alternate between the bars. The semicolon after *.gif leaves an empty
    // third mask, which is dropped.
    const QList<FileFilter> filters =
        parseFilterText("Web Page|*.htm|Graphic|*.jpg;*.gif;|HTML Documents|*.htm;*.html|Executable|*.exe");
    const QList<FileFilter> expected{{"Web Page", {"*.htm"}},
                                     {"Graphic", {"*.jpg", "*.gif"}},
                                     {"HTML Documents", {"*.htm", "*.html"}},
                                     {"Executable", {"*.exe"}}};
    EXPECT_EQ(filters, expected);
    // An entry whose masks are all empty keeps its place.
    EXPECT_EQ(parseFilterText("A||B|*.b").size(), 2);
}

// The fixture builds a small folder tree and makes it the current folder, because the lists start
// there when no folder is set. Tests that enter other folders change that for the whole process,
// so it is set anew for each test.
class FileControls : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The temporary path may lead through a link, while the current path is reported resolved.
        // Without this the comparisons could fail on equal folders.
        root = QDir(dir.path()).canonicalPath();
        // The hidden file here and the folder.htm made below both fit "*.htm", yet no file list
        // may show them.
        for (const char *name : {"a.html", "B.HTM", "c.txt", "Mixed Case.Htm", ".hidden.htm"})
            put(name);
        QDir(root).mkpath("sub/deeper");
        QDir(root).mkpath("folder.htm");
        put("sub/d.html");
        ASSERT_TRUE(QDir::setCurrent(root));
    }

    void put(const QString &name)
    {
        QFile file(root + "/" + name);
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    static QStringList names(const QListWidget &list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(FileControls, FileListShowsThePlainFilesThatMatchAsOnDisk)
{
    TFileListBox list;
    // No folder was set, so the list took the current one.
    EXPECT_EQ(list.Directory(), root);
    EXPECT_EQ(names(list), QStringList({"a.html", "B.HTM", "c.txt", "Mixed Case.Htm"}));
    list.setMask("*.htm");
    EXPECT_EQ(names(list), QStringList({"B.HTM", "Mixed Case.Htm"}));
    list.setMask("*.html");
    EXPECT_EQ(names(list), QStringList{"a.html"});
    // The mask stays in force when the folder changes, so *.html now picks d.html.
    list.setDirectory(root + "/sub");
    EXPECT_EQ(names(list), QStringList{"d.html"});
}

TEST_F(FileControls, FileListReportsSelectionDoubleClickAndKeys)
{
    TFileListBox list;
    int changes = 0, doubleClicks = 0;
    QList<int> keys;
    list.OnChange = [&] { ++changes; };
    list.OnDblClick = [&] { ++doubleClicks; };
    // The handler gets the key by reference and can change it before the list acts on it.
    list.OnKeyPress = [&](char &key) {
        keys << key;
        if (key == 'c')
            key = 0; // swallowed: the list does not jump to "c.txt"
    };
    list.resize(200, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    // Row 1 is B.HTM, since the names are sorted without regard to case.
    const QPoint second = list.visualItemRect(list.item(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(list.FileName(), "B.HTM");
    EXPECT_EQ(changes, 1);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(doubleClicks, 1);
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_C);
    // Enter arrives as the character 13, and the letter key as a lower-case c.
    EXPECT_EQ(keys, QList<int>({13, 'c'}));
    EXPECT_EQ(list.FileName(), "B.HTM");

    // Re-reading the folder is no change of the user's.
    changes = 0;
    // Reading the folder again clears the selection, so FileName becomes empty although OnChange
    // stays silent.
    list.Update();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(list.FileName(), "");
}

TEST_F(FileControls, FolderListEntersFoldersAndDrivesTheFileListAndLabel)
{
    TDirectoryListBox folders;
    TFileListBox files;
    QLabel label;
    // Once linked, the folder list passes each folder it enters on to the file list and the label.
    // The label is filled at once, before any change.
    folders.setFileList(&files);
    folders.setDirLabel(&label);
    EXPECT_EQ(label.text(), root);

    // Ancestors from "/" down, then the subfolders.
    QStringList paths;
    for (int i = 0; i < folders.count(); ++i)
        paths << folders.ItemPath(i);
    EXPECT_EQ(paths.first(), "/");
    // The ancestors above the test's folder differ between machines, so the comparison starts at
    // root. folder.htm belongs here because it is a folder.
    EXPECT_EQ(paths.mid(paths.indexOf(root)), QStringList({root, root + "/folder.htm", root + "/sub"}));
    EXPECT_EQ(folders.item(folders.currentRow())->text().trimmed(), QDir(root).dirName());

    folders.resize(300, 400);
    folders.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&folders));
    const int sub = int(paths.indexOf(root + "/sub"));
    // The ancestors may push the row out of view, and a click needs a visible point.
    folders.scrollToItem(folders.item(sub));
    const QPoint at = folders.visualItemRect(folders.item(sub)).center();
    QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(folders.viewport(), Qt::LeftButton, {}, at);
    // Entering a folder also makes it the process's current folder.
    EXPECT_EQ(QDir::currentPath(), root + "/sub");
    EXPECT_EQ(folders.Directory(), root + "/sub");
    EXPECT_EQ(files.Directory(), root + "/sub");
    EXPECT_EQ(names(files), QStringList{"d.html"});
    EXPECT_EQ(label.text(), root + "/sub");
    // sub has become the opened folder, so its own subfolder is now the last row.
    EXPECT_EQ(folders.ItemPath(folders.count() - 1), root + "/sub/deeper");

    // Back up to an ancestor.
    folders.setDirectory(root);
    EXPECT_EQ(QDir::currentPath(), root);
    // The four are a.html, B.HTM, c.txt and Mixed Case.Htm.
    EXPECT_EQ(names(files).size(), 4);
}

TEST_F(FileControls, AFolderThatCannotBeEnteredChangesNothing)
{
    TDirectoryListBox folders;
    EXPECT_THROW(folders.setDirectory(root + "/missing"), EInOutError);
    // After the exception the process's folder and the list's must still agree, so neither may
    // move before entering has succeeded.
    EXPECT_EQ(QDir::currentPath(), root);
    EXPECT_EQ(folders.Directory(), root);
}

TEST_F(FileControls, DriveListOffersTheRootAndTheHomeFolder)
{
    TDriveComboBox drives;
    TDirectoryListBox folders;
    drives.setDirList(&folders);
    ASSERT_GE(drives.count(), 1);
    EXPECT_EQ(drives.itemData(0).toString(), "/");
    // Home gets an entry of its own only when it is not the root folder.
    if (QDir::homePath() != "/") {
        EXPECT_EQ(drives.itemData(1).toString(), QDir::homePath());
    }
    // Moves away from "/" first, so that the Home key below really changes the entry.
    drives.setCurrentIndex(1);
    QTest::keyClick(&drives, Qt::Key_Home);
    EXPECT_EQ(folders.Directory(), "/");
    EXPECT_EQ(QDir::currentPath(), "/");
}

TEST_F(FileControls, PickingAFilterSetsTheFileListsMask)
{
    TFilterComboBox filter;
    TFileListBox files;
    // This differs from the filter's first entry, so a link that set the mask would be noticed.
    files.setMask("*.html");
    filter.setFilter("HTML (*.htm)|*.htm|HTML (*.html)|*.html|All Files|*.*");
    filter.setFileList(&files);
    EXPECT_EQ(filter.count(), 3);
    EXPECT_EQ(filter.itemText(2), "All Files");
    // Linking sets no mask.
    EXPECT_EQ(files.Mask(), "*.html");
    // A pick by key counts as the user's and goes through to the linked file list.
    QTest::keyClick(&filter, Qt::Key_End);
    EXPECT_EQ(files.Mask(), "*.*");
    EXPECT_EQ(names(files).size(), 4);
    QTest::keyClick(&filter, Qt::Key_Home);
    EXPECT_EQ(filter.Mask(), "*.htm");
    EXPECT_EQ(names(files), QStringList({"B.HTM", "Mixed Case.Htm"}));
}

TEST_F(FileControls, ListsSortByNameIgnoringCaseThenByCharacters)
{
    QDir(root).mkpath("order");
    for (const char *name : {"c.GIF", "B.JPG", "b.gif", "a.gif", "A.GIF"})
        put(QString("order/") + name);
    TFileListBox list;
    list.setDirectory(root + "/order");
    // A.GIF and a.gif are equal when case is ignored, so the character codes decide and the
    // capital comes first. b.gif precedes B.JPG because g comes before j; plain character order
    // would put B.JPG before a.gif.
    EXPECT_EQ(names(list), QStringList({"A.GIF", "a.gif", "b.gif", "B.JPG", "c.GIF"}));
}

TEST_F(FileControls, TheLabelShortensMiddleFoldersToFitAndTheListKeepsTheWholeFolder)
{
    QString deep = root;
    // Ten folders, a to j, each with a name of 20 letters, add 210 characters to the path, far
    // more than 300 pixels can show.
    for (char c = 'a'; c < 'k'; ++c)
        deep += "/" + QString(20, c);
    QDir(root).mkpath(deep);
    TDirectoryListBox folders;
    QLabel label;
    // The width must be set before the folder, as the text is shortened to fit it.
    label.resize(300, 17);
    folders.setDirLabel(&label);
    folders.setDirectory(deep);
    EXPECT_EQ(folders.Directory(), deep);
    EXPECT_TRUE(label.text().contains("/.../")) << label.text().toStdString();
    // The last folder's name stays whole; the folders before it give way.
    EXPECT_TRUE(label.text().endsWith("/" + QString(20, 'j')));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width());
    // A folder that fits shows whole.
    label.resize(4000, 17);
    folders.setDirectory(root);
    EXPECT_EQ(label.text(), root);
}

TEST_F(FileControls, TheNameFieldShowsTheMaskOrTheSelectedFile)
{
    TFileListBox list;
    QLineEdit field;
    list.setFileEdit(&field);
    // Linking the field fills it at once, and a list whose mask was never set shows "*.*".
    EXPECT_EQ(field.text(), "*.*");
    list.setMask("*.htm;*.html");
    EXPECT_EQ(field.text(), "*.htm;*.html");
    list.resize(200, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    EXPECT_EQ(field.text(), list.item(1)->text());
}

} // namespace
} // namespace lunet
