// The "Open HTML Page" dialog: its lists, its preview hook and the ways it
// hands a file to the main window.
#include "tests/shell/MainWindowFixture.h"

#include "platform/PageModel.h"
#include "shell/OpenPageDialog.h"

#include <QDir>
#include <QFile>

using lunet::mrCancel;
using lunet::mrOk;
using lunet::Prompt;
using lunet::test::user;

namespace {

// Adds a small folder tree to the main window fixture and makes it the current folder, since that
// is where the dialog starts. The names differ in case, extension and depth so that a wrong filter
// shows up in the list.
class OpenPageDialog : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base comes first because the dialogs need Form1 as their parent.
        MainWindowTest::SetUp();
        // The page-model globals outlive the window of the last test.
        PageFileName.clear();
        PageModified = false;
        ASSERT_TRUE(tree.isValid());
        // The current folder is reported with links resolved, so root is resolved too; otherwise
        // comparing the two could fail where the temporary folder lies behind a link.
        root = QDir(tree.path()).canonicalPath();
        for (const char *name : {"a.html", "B.HTM", "c.txt", "sub/d.html"}) {
            // The folder part of each name is made first, which creates sub for d.html.
            QDir(root).mkpath(QFileInfo(root + "/" + name).path());
            QFile file(root + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(name);
        }
        ASSERT_TRUE(QDir::setCurrent(root));
    }

    // A dialog on the current folder, shown, with its preview recorded.
    TOpenHTMLForm *openDialog()
    {
        // Form1 owns the dialog, so deleting the main window in TearDown frees it, before the
        // members the hook writes to are gone.
        auto *dialog = new TOpenHTMLForm(Form1);
        dialog->create();
        // The hook is replaced before the dialog is shown, so a preview started by showing it
        // would be recorded as well.
        dialog->PreviewFile = [this](const QString &name) { previewed << name; };
        dialog->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }

    static QStringList names(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    static void doubleClick(QListWidget *list, int row)
    {
        // A double click: a click, then the second press that Qt reports as
        // the double click.
        const QRect place = list->visualItemRect(list->item(row));
        // Item rectangles are in viewport coordinates, so the mouse events go to the viewport and
        // not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }

    static void click(QListWidget *list, int row)
    {
        const QRect place = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }

    // Compares full paths, not the text shown in the row. Callers must check for -1 before they
    // use the row.
    static int folderRow(const lunet::TDirectoryListBox *list, const QString &path)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->ItemPath(i) == path)
                return i;
        return -1;
    }

    // Enters the folder sub and selects d.html in the file list.
    void selectSubPage(TOpenHTMLForm *dialog)
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        const int sub = folderRow(dialog->DirectoryListBox1, root + "/sub");
        ASSERT_GE(sub, 0);
        doubleClick(dialog->DirectoryListBox1, sub);
        ASSERT_EQ(names(dialog->FileListBox1), QStringList{"d.html"});
        click(dialog->FileListBox1, 0);
    }

    QTemporaryDir tree;
    QString root;
    QStringList previewed;
};

TEST_F(OpenPageDialog, ListsFollowTheFilterAndTheFolder)
{
    TOpenHTMLForm *dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), "Open HTML Page");
    // The filter shown is the one the list follows.
    EXPECT_EQ(dialog->FilterComboBox1->currentText(), "HTML (*.html)");
    // The filter takes neither B.HTM nor the page inside sub.
    EXPECT_EQ(names(dialog->FileListBox1), QStringList{"a.html"});
    EXPECT_EQ(dialog->Label1->text(), root);

    // Up to "HTML (*.htm)", then to "All Files".
    QTest::keyClick(dialog->FilterComboBox1, Qt::Key_Up);
    EXPECT_EQ(dialog->FilterComboBox1->currentText(), "HTML (*.htm)");
    // The pattern is lower case and the file name upper case: matching ignores case.
    EXPECT_EQ(names(dialog->FileListBox1), QStringList{"B.HTM"});
    QTest::keyClick(dialog->FilterComboBox1, Qt::Key_End);
    // The order ignores case too; by character code B.HTM would come first.
    EXPECT_EQ(names(dialog->FileListBox1), QStringList({"a.html", "B.HTM", "c.txt"}));

    const int sub = folderRow(dialog->DirectoryListBox1, root + "/sub");
    ASSERT_GE(sub, 0);
    doubleClick(dialog->DirectoryListBox1, sub);
    // Entering a folder in the list changes the current folder of the whole process, not just what
    // the dialog shows.
    EXPECT_EQ(QDir::currentPath(), root + "/sub");
    EXPECT_EQ(dialog->Label1->text(), root + "/sub");
    EXPECT_EQ(names(dialog->FileListBox1), QStringList{"d.html"});
    // Entering a folder previews nothing.
    EXPECT_TRUE(previewed.isEmpty());
}

TEST_F(OpenPageDialog, SelectingAFilePreviewsIt)
{
    TOpenHTMLForm *dialog = openDialog();
    selectSubPage(dialog);
    EXPECT_EQ(previewed, QStringList{"d.html"});
}

TEST_F(OpenPageDialog, AFileThatHasGoneIsNotPreviewed)
{
    TOpenHTMLForm *dialog = openDialog();
    // The file goes after the list was filled, so its row is still there to click and the check
    // has to happen at selection.
    QFile::remove(root + "/a.html");
    click(dialog->FileListBox1, 0);
    EXPECT_TRUE(previewed.isEmpty());
}

TEST_F(OpenPageDialog, OkEnterAndDoubleClickLoadTheFullPathAndClose)
{
    const struct {
        const char *name;
        std::function<void(TOpenHTMLForm *)> choose;
    } ways[] = {
        {"OK", [](TOpenHTMLForm *d) { d->OKBtn->click(); }},
        {"Enter", [](TOpenHTMLForm *d) { QTest::keyClick(d->FileListBox1, Qt::Key_Return); }},
        {"double click", [](TOpenHTMLForm *d) { doubleClick(d->FileListBox1, 0); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        // The previous round left the current folder in sub and a page loaded. Both are put back,
        // so the name checked below can only come from this round.
        ASSERT_TRUE(QDir::setCurrent(root));
        Form1->ClearPage();
        TOpenHTMLForm *dialog = openDialog();
        selectSubPage(dialog);
        way.choose(dialog);
        // PageFolder ends with a slash, so folder and name join without adding one.
        EXPECT_EQ(PageFolder + PageFileName, root + "/sub/d.html");
        EXPECT_EQ(PageFolder, root + "/sub/");
        EXPECT_EQ(PageFileName, "d.html");
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(OpenPageDialog, AtTheRootOneSlashGoesBeforeTheName)
{
    ASSERT_TRUE(QDir::setCurrent("/"));
    TOpenHTMLForm *dialog = openDialog();
    // No page can be put at "/" here; a name that is not there shows the path.
    dialog->FileListBox1->addItem("no-such-page.html");
    // The added row is the last one, whatever the root folder itself lists before it.
    dialog->FileListBox1->setCurrentRow(dialog->FileListBox1->count() - 1);
    // The root already ends with a slash, and a second one would give "//no-such-page.html".
    user().expectMessage("Can't locate file: /no-such-page.html");
    dialog->OKBtn->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(PageFileName, "");
}

TEST_F(OpenPageDialog, OkWithNothingSelectedAndCancelLoadNothing)
{
    const struct {
        const char *name;
        std::function<void(TOpenHTMLForm *)> close;
    } ways[] = {
        {"OK, nothing selected", [](TOpenHTMLForm *d) { d->OKBtn->click(); }},
        {"Cancel", [](TOpenHTMLForm *d) { d->CancelBtn->click(); }},
        {"Escape", [](TOpenHTMLForm *d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        TOpenHTMLForm *dialog = openDialog();
        // The other two ways select a.html first, which shows that a selection alone loads nothing
        // into the main window.
        if (QString(way.name) != "OK, nothing selected")
            click(dialog->FileListBox1, 0);
        // The caption is taken after the selection, so the comparison covers only the closing of
        // the dialog.
        const QString caption = Form1->windowTitle();
        way.close(dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(PageFileName, "");
        EXPECT_EQ(Form1->windowTitle(), caption);
    }
}

TEST_F(OpenPageDialog, FitsItsControlsAndKeepsTheViewerSettings)
{
    TOpenHTMLForm *dialog = openDialog();
    EXPECT_EQ(dialog->ClientWidth(), 341);
    EXPECT_EQ(dialog->ClientHeight(), 369);
    // The preview is set up to load no pictures, keep no history and use a small font.
    EXPECT_FALSE(dialog->OpenViewer->ViewImages());
    EXPECT_EQ(dialog->OpenViewer->HistoryMaxCount(), 0);
    EXPECT_EQ(dialog->OpenViewer->DefFontSize(), 6);
}

TEST_F(OpenPageDialog, TheOpenCommandShowsTheDialogAndLoadsItsChoice)
{
    user().expect("modal", "OpenHTMLForm", [](const Prompt &p) {
        auto *dialog = qobject_cast<TOpenHTMLForm *>(p.window);
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            // Under the default filter row 0 is a.html. OK is pressed while the command is still
            // waiting for the dialog, so the load is done when click() below returns.
            dialog->FileListBox1->setCurrentRow(0);
            dialog->OKBtn->click();
        }
        return QVariant();
    });
    Form1->SpeedButton1->click();
    EXPECT_EQ(PageFileName, "a.html");
    EXPECT_EQ(PageFolder, root + "/");
    // The dialog stays with the main window.
    EXPECT_EQ(Form1->findChildren<TOpenHTMLForm *>().size(), 1);
}

} // namespace
