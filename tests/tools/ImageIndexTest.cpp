// The image index: the lines it builds, and the main window's command
// running the real dialog over a folder of (empty) picture files.
#include "platform/Exceptions.h"
#include "platform/Memo.h"
#include "platform/PageModel.h"
#include "tests/shell/MainWindowFixture.h"
#include "tools/ImageIndex.h"

#include <QDir>
#include <QFile>
#include <QPointer>

using lunet::mrOk;
using lunet::Prompt;
using lunet::test::user;

namespace {

// Page text uses this break on every platform, so expected pages are built with it and not with a
// plain \n.
const QString kBreak = QStringLiteral("\r\n");

// The two lines a picture gets, each followed by its line break.
QString entry(const QString &path)
{
    return "File location: " + path + "<br>" + kBreak + "<img src=\"" + path + "\"><br>" + kBreak;
}

TEST(ImageIndexLines, JoinTheFolderAndTheNameWithOneSlash)
{
    // The root folder already ends in a slash, and adding another would give "//A.GIF".
    EXPECT_EQ(joinFolder("/", "A.GIF"), "/A.GIF");
    EXPECT_EQ(joinFolder("/home/u/pics", "A.GIF"), "/home/u/pics/A.GIF");
}

TEST(ImageIndexLines, NamesThatCannotStandInATagAreLeftOutAndTheFirstIsKept)
{
    // & and < go in as they are, without escaping, while a double quote would end the src value
    // early. The name with U+0142 is dropped as well. The two empty strings at the end are the
    // blank lines that close an index.
    const TImageIndex index = buildImageIndex("/p", {"a&<b.gif", "x\"y.gif", "\u0142.gif", "z.jpg"});
    EXPECT_EQ(index.lines, QStringList({"File location: /p/a&<b.gif<br>", "<img src=\"/p/a&<b.gif\"><br>",
                                        "File location: /p/z.jpg<br>", "<img src=\"/p/z.jpg\"><br>", "", ""}));
    // Two names were dropped, but only the first in list order is reported.
    EXPECT_EQ(index.firstUnfit, "/p/x\"y.gif");
}

TEST(ImageIndexLines, AnIndexOneByteOverWhatAPageHoldsIsRefused)
{
    // One picture's two lines and their breaks: 2 * (15 + 4 + 2) + 17 + 2 + ... per name.
    auto bytesFor = [](const QString &name) {
        QString all;
        for (const QString &line : buildImageIndex("/", {name}).lines)
            all += line + kBreak;
        return int(all.size());
    };
    // The size with an empty name: 22 for the first line, 19 for the second and 4 for the two
    // blank ones, 45 in all.
    const int fixed = bytesFor(QString());
    // Each character of the name is in both lines.
    const int fits = (32758 - fixed) / 2;
    const QString name = QString(fits, u'n');
    ASSERT_EQ(bytesFor(name), 32758 - (32758 - fixed) % 2);
    EXPECT_NO_THROW(buildImageIndex("/", {name}));
    // Two more characters add four bytes, 32761 in all, which is over the limit of 32758.
    EXPECT_THROW(buildImageIndex("/", {name + "nn"}), lunet::EOutOfResources);
}

class ImageIndex : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the steps below and the tests rely on the main window's
        // state.
        MainWindowTest::SetUp();
        PageFileName.clear();
        // The command clears the page at its start, and a page marked as modified would raise a
        // question that no test expects.
        PageModified = false;
        ASSERT_TRUE(tmp.isValid());
        // The temporary folder may be reached through a symbolic link. The current folder is
        // reported with links resolved, so the expected paths must be too.
        root = QDir(tmp.path()).canonicalPath();
        pics = root + "/pics";
        QDir(root).mkpath("pics");
        // The dialog opens on the current folder, so this decides what it lists.
        ASSERT_TRUE(QDir::setCurrent(pics));
    }

    // The files stay empty because only their names matter to the index.
    void put(const QStringList &names)
    {
        for (const QString &name : names) {
            QFile file(pics + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        }
    }

    // Runs the command; the user does what act says on the shown dialog.
    void runIndex(const std::function<void(TImageIndexForm &)> &act)
    {
        // trigger() returns only after the dialog has closed, so act must close it, by Create or
        // Cancel. Checks placed after runIndex see the finished command.
        whileModal<TImageIndexForm>("ImageIndexForm", [] { Form1->CreateIndexofImages1->trigger(); },
                                    [&](TImageIndexForm *dialog) {
                                        EXPECT_EQ(dialog->windowTitle(), "ImageIndexForm");
                                        act(*dialog);
                                    });
        // A message box that was expected but never appeared would still be queued here.
        EXPECT_EQ(user().pending(), 0);
    }

    // Setting the index from code does not emit activated(), which Qt keeps for a user's choice,
    // so the signal is sent by hand.
    static void pickFilter(TImageIndexForm &dialog, int index)
    {
        dialog.FilterComboBox1->setCurrentIndex(index);
        emit dialog.FilterComboBox1->activated(index);
    }

    static void create(TImageIndexForm &dialog) { QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton); }

    static QString page() { return Form1->WebPage->Text(); }

    QTemporaryDir tmp;
    QString root, pics;
};

TEST_F(ImageIndex, CreateAppendsTwoLinesForEveryListedPictureInListOrder)
{
    // Filter 0 takes gif and jpg, 1 only gif, 2 only jpg, whatever the case of the extension. The
    // order ignores case too: by character code B.JPG would come before a.gif.
    const struct {
        QStringList files;
        int filter;
        QStringList indexed;
    } cases[] = {
        {{"A.GIF", "B.JPG", "c.png", "d.txt"}, 0, {"A.GIF", "B.JPG"}},
        {{"a.gif", "B.JPG", "c.GIF"}, 0, {"a.gif", "B.JPG", "c.GIF"}},
        {{"a.gif", "B.JPG", "c.GIF"}, 1, {"a.gif", "c.GIF"}},
        {{"a.gif", "B.JPG", "c.GIF"}, 2, {"B.JPG"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.files.join(' ').toStdString() + " / filter " + std::to_string(c.filter));
        PageModified = false; // the command clears the page without asking
        QDir(pics).removeRecursively();
        QDir(root).mkpath("pics");
        put(c.files);
        // The old current folder was deleted above, so the process must enter the new one even
        // though its path is the same.
        ASSERT_TRUE(QDir::setCurrent(pics));
        // Becomes null if the dialog is destroyed, so it can be tested safely after the command
        // returns.
        QPointer<TImageIndexForm> shown;
        int reloads = 0;
        runIndex([&](TImageIndexForm &dialog) {
            shown = &dialog;
            // One selected file changes nothing: every listed file goes in.
            dialog.FileListBox1->setCurrentRow(0);
            if (c.filter)
                pickFilter(dialog, c.filter);
            // Taken just before Create, so reloads caused by clearing the page or opening the
            // dialog are not counted.
            reloads = Form1->UpdateWebViewRequests;
            create(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        // No preview reload; the closed dialog stays with the main window.
        EXPECT_EQ(Form1->UpdateWebViewRequests, reloads);
        // Runs pending deleteLater() calls now; a dialog scheduled for deletion would otherwise
        // still look alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown->parentWidget(), Form1);
        QString expected;
        for (const QString &name : c.indexed)
            expected += entry(pics + "/" + name);
        EXPECT_EQ(page(), expected + kBreak + kBreak);
        EXPECT_EQ(QDir::currentPath(), pics);
        EXPECT_TRUE(PageModified);
        EXPECT_EQ(PageFileName, "");
    }
}

TEST_F(ImageIndex, AnEmptyListAppendsTwoEmptyLinesAndLeavesTheCurrentFolder)
{
    put({"c.png"});
    runIndex([&](TImageIndexForm &dialog) {
        ASSERT_EQ(dialog.FileListBox1->count(), 0);
        // Moves away after the dialog has opened on pics, to show that Create with nothing listed
        // does not switch back to the dialog's folder.
        ASSERT_TRUE(QDir::setCurrent(root));
        create(dialog);
    });
    EXPECT_EQ(page(), kBreak + kBreak);
    EXPECT_EQ(QDir::currentPath(), root);
}

TEST_F(ImageIndex, CancelAppendsNothing)
{
    put({"a.gif"});
    runIndex([](TImageIndexForm &dialog) { QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton); });
    EXPECT_EQ(page(), "");
    EXPECT_FALSE(PageModified);
    EXPECT_EQ(PageFileName, "");
}

TEST_F(ImageIndex, APictureWhoseNameCannotGoInATagIsLeftOutAndNamedInOneBox)
{
    const struct {
        QString odd;
    } cases[] = {{"x\"y.gif"}, {"\u0142.gif"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.odd.toStdString());
        PageModified = false; // the command clears the page without asking
        QDir(pics).removeRecursively();
        QDir(root).mkpath("pics");
        put({"ok.gif", c.odd});
        ASSERT_TRUE(QDir::setCurrent(pics));
        runIndex([&](TImageIndexForm &dialog) {
            // Both files are listed; the odd name is dropped only when the index is built.
            ASSERT_EQ(dialog.FileListBox1->count(), 2);
            // Queued before the click, because the box opens while create() is still running.
            user().expectMessage("This file name cannot be put into a tag: " + pics + "/" + c.odd);
            create(dialog);
        });
        EXPECT_EQ(page(), entry(pics + "/ok.gif") + kBreak + kBreak);
    }
}

TEST_F(ImageIndex, AnIndexTooLargeForAPageIsRefusedAndAppendsNothing)
{
    QStringList names;
    // Each name has 56 digits plus ".gif", 60 characters, and appears twice per picture. 300 * 120
    // = 36000 is already over 32758 before folders and tags are counted.
    for (int i = 0; i < 300; ++i)
        names << QString("%1").arg(i, 56, 10, QChar('0')) + ".gif";
    put(names);
    runIndex([&](TImageIndexForm &dialog) {
        user().expectMessage("Text greater than 32K");
        create(dialog);
        // The dialog closes even though the index was refused.
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(page(), "");
    EXPECT_FALSE(PageModified);
}

TEST_F(ImageIndex, AFolderRemovedAfterListingGivesOneErrorAndAppendsNothing)
{
    put({"a.gif"});
    runIndex([&](TImageIndexForm &dialog) {
        ASSERT_EQ(dialog.FileListBox1->count(), 1);
        // The list box still holds the name, so Create starts from a list whose folder no longer
        // exists.
        ASSERT_TRUE(QDir(pics).removeRecursively());
        user().expect("message", "", [](const Prompt &p) {
            EXPECT_EQ(p.type, lunet::MsgDlgType::Error);
            return QVariant(mrOk);
        });
        create(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(page(), "");
    EXPECT_FALSE(PageModified);
}

TEST_F(ImageIndex, ADeepFolderShownShortenedInTheLabelGivesWholePaths)
{
    QString deep = pics;
    // Ten folders, a to j, each adding a slash and 19 characters: 10 * 20 = 200.
    for (char c = 'a'; c < 'k'; ++c)
        deep += "/" + QString(19, c);
    ASSERT_GE(deep.size() - root.size(), 200);
    QDir().mkpath(deep);
    ASSERT_TRUE(QDir::setCurrent(deep));
    // put() writes into pics, so it must point to the deep folder first.
    pics = deep;
    put({"A.GIF"});
    runIndex([&](TImageIndexForm &dialog) {
        // Makes sure the label really is shortened; otherwise the check of the whole path on the
        // page would prove nothing.
        EXPECT_TRUE(dialog.Label1->text().contains("...")) << dialog.Label1->text().toStdString();
        create(dialog);
    });
    EXPECT_EQ(page(), entry(deep + "/A.GIF") + kBreak + kBreak);
    EXPECT_EQ(QDir::currentPath(), deep);
}

TEST_F(ImageIndex, TheDialogOpensOnTheCurrentFolderWithItsMaskInTheNameField)
{
    put({"a.gif"});
    runIndex([&](TImageIndexForm &dialog) {
        // The default filter shows up twice: as its mask in the name field and as its title in the
        // combo box.
        EXPECT_EQ(dialog.DirectoryListBox1->Directory(), pics);
        EXPECT_EQ(dialog.Edit1->text(), "*.gif;*.jpg");
        EXPECT_EQ(dialog.FilterComboBox1->currentText(), "All Images");
        EXPECT_EQ(dialog.parentWidget(), Form1);
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    });
}

} // namespace
