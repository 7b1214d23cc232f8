// The open and save dialogs: what they show, what they answer, and the
// checks that follow the user's choice.
#include "platform/FileDialogs.h"
#include "tests/support/ScriptedUser.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace lunet {
namespace {

using test::user;

// Filter entries are counted from 1, so index 3 is HTML Documents and index 4 the programs.
const QString kOpenWebFilter =
    QStringLiteral("Web Page|*.htm|Graphic|*.jpg;*.gif;|HTML Documents|*.htm;*.html|Executable|*.exe");

// The fixture's dialogs are answered by a script: a test queues the answers first, then calls
// Execute, which runs them against the open dialog. What the dialog showed is noted in the last
// fields and checked once Execute has returned.
class FileDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path()).canonicalPath();
        open.Filter = kOpenWebFilter;
        open.DefaultExt = "HTM";
        // Names the entry that is listed by the right to execute instead of by its mask, and that
        // gets no default extension.
        open.ProgramsFilterIndex = 4;
    }

    QString put(const QString &name, const QByteArray &bytes = "x")
    {
        QFile file(root + "/" + name);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded
        // and the helper goes on.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Answers the next dialog with answer and notes where it opened.
    void answer(const QString &kind, const QString &title, const QVariant &answer)
    {
        // The handler runs later, inside Execute, when the parameters are gone, so answer is
        // captured by copy. An invalid QVariant cancels the dialog.
        user().expect(kind, title, [this, answer](const Prompt &p) {
            auto *dialog = qobject_cast<QFileDialog *>(p.window);
            EXPECT_NE(dialog, nullptr);
            if (dialog) {
                openedOn = QDir(dialog->directory()).canonicalPath();
                // This is the object name Qt gives the type list inside its own dialog. If it is
                // not found, shownTypes stays empty and the caller's comparison fails.
                auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
                shownTypes.clear();
                for (int i = 0; types && i < types->count(); ++i)
                    shownTypes << types->itemText(i);
                shownType = types ? types->currentText() : QString();
            }
            return answer;
        });
    }

    QTemporaryDir dir;
    QString root;
    TOpenDialog open;
    TSaveDialog save;
    QString openedOn, shownType;
    QStringList shownTypes;
};

TEST_F(FileDialogs, ShowTheFilterDescriptionsAndTheChosenEntry)
{
    open.FilterIndex = 3;
    open.InitialDir = root;
    answer("open", "Open", root + "/page.htm");
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(shownTypes, QStringList({"Web Page", "Graphic", "HTML Documents", "Executable"}));
    EXPECT_EQ(shownType, "HTML Documents");
    EXPECT_EQ(open.FilterIndex, 3);

    save.Filter = "HTML Documents|*.htm;*.html";
    save.Title = "Keep it";
    answer("save", "Keep it", QVariant());
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(shownTypes, QStringList{"HTML Documents"});
}

// The names a dialog lists in its folder now.
QStringList shownNames(QFileDialog *dialog)
{
    auto *proxy = dialog->proxyModel();
    // The proxy holds the filtered view and the file system model behind it the real folder.
    // Without a proxy files is null too, so the code past the check may use both.
    auto *files = qobject_cast<QFileSystemModel *>(proxy ? proxy->sourceModel() : nullptr);
    if (!files)
        return {};
    const QString folder = dialog->directory().absolutePath();
    const QModelIndex source = files->index(folder);
    // The model reads a folder only on demand, so reading is started here and the names arrive
    // later.
    if (files->canFetchMore(source))
        files->fetchMore(source);
    // Rows are counted under the proxy's index, which leaves out what the filter hides.
    const QModelIndex shown = proxy->mapFromSource(source);
    QStringList names;
    for (int i = 0; i < proxy->rowCount(shown); ++i)
        names << proxy->index(i, 0, shown).data().toString();
    // Sorts by character code, capitals first, so expected lists must be written as B.HTM, a.html,
    // sub.
    names.sort();
    return names;
}

// The names a dialog lists once its folder has been read. The model reads
// the folder and each entry's type in a thread, in batches, so the list is
// awaited until it is the expected one or a generous time has passed.
QStringList listedNames(QFileDialog *dialog, const QStringList &expected)
{
    QElapsedTimer waited;
    waited.start();
    QStringList names = shownNames(dialog);
    while (names != expected && waited.elapsed() < 10000) {
        // Waiting runs the event loop, through which the reading thread's results reach the model.
        // A plain sleep would never see them.
        QTest::qWait(20);
        names = shownNames(dialog);
    }
    // After a timeout the last list is returned as it is, so the caller's comparison shows what
    // was different.
    return names;
}

TEST_F(FileDialogs, ListShowsWhatTheChosenFilterSays)
{
    for (const char *name : {"a.html", "B.HTM", "c.txt", "d.GIF", "browser"})
        put(name);
    // browser is the one file with the execute bit, which makes it the only file listed under
    // entry 4.
    QFile(root + "/browser").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A folder is listed under each filter, so that the user can still enter it.
    QDir(root).mkdir("sub");
    open.InitialDir = root;
    const struct {
        int filterIndex;
        QStringList listed;
    } cases[] = {
        {1, {"B.HTM", "sub"}},
        {2, {"d.GIF", "sub"}},
        {3, {"B.HTM", "a.html", "sub"}},
        // Programs have no extension here: the files that may be executed.
        {4, {"browser", "sub"}},
    };
    for (const auto &c : cases) {
        open.FilterIndex = c.filterIndex;
        QStringList listed;
        user().expect("open", "Open", [&](const Prompt &p) {
            // The list is read while the dialog is open; the empty answer then cancels it.
            listed = listedNames(qobject_cast<QFileDialog *>(p.window), c.listed);
            return QVariant();
        });
        open.Execute();
        EXPECT_EQ(listed, c.listed) << c.filterIndex;
    }
}

TEST_F(FileDialogs, CancelKeepsTheFileName)
{
    open.FileName = root + "/kept.htm";
    answer("open", "Open", QVariant());
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName, root + "/kept.htm");
}

TEST_F(FileDialogs, OpenOnTheFileNamesFolderElseTheInitialFolder)
{
    QDir(root).mkdir("first");
    QDir(root).mkdir("second");
    open.InitialDir = root + "/first";
    // No such file exists; the open dialog accepts the name all the same.
    answer("open", "Open", "typed.htm");
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(openedOn, root + "/first");
    // A relative answer counts from the folder the dialog opened on.
    EXPECT_EQ(open.FileName, root + "/first/typed.htm");

    // The next use starts where the last one ended.
    answer("open", "Open", root + "/second/other.htm");
    // FileName is now first/typed.htm, and its folder decides where this dialog opens. The answer
    // then moves the next one to second.
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(openedOn, root + "/first");
    answer("open", "Open", QVariant());
    open.Execute();
    EXPECT_EQ(openedOn, root + "/second");
    // The folder is remembered through FileName; InitialDir is never rewritten.
    EXPECT_EQ(open.InitialDir, root + "/first");
}

TEST_F(FileDialogs, OpenAddsTheDefaultExtensionOnlyToATypedPlainName)
{
    // This file exists without an extension, so the name must be taken as it is instead of
    // becoming README.HTM.
    put("README");
    // The extension is added as DefaultExt spells it, in capitals: page becomes page.HTM. A name
    // that already has an extension keeps it, whether or not the file exists.
    const struct {
        const char *typed;
        int filterIndex;
        const char *chosen;
    } cases[] = {
        {"page", 1, "page.HTM"},
        {"page", 3, "page.HTM"},
        {"page", 4, "page"},
        {"README", 1, "README"},
        {"page.txt", 1, "page.txt"},
        {"missing.htm", 1, "missing.htm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        open.FilterIndex = c.filterIndex;
        answer("open", "Open", root + "/" + c.typed);
        ASSERT_TRUE(open.Execute());
        EXPECT_EQ(open.FileName, root + "/" + c.chosen);
    }
}

TEST_F(FileDialogs, SaveAddsNoExtensionAndAsksNothingAboutAnExistingFile)
{
    const QString existing = put("exists.htm");
    answer("save", "Save As", root + "/plain");
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, root + "/plain");
    // Only the dialog's answer is queued, none for a question about overwriting.
    answer("save", "Save As", existing);
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, existing);
}

TEST_F(FileDialogs, SaveRefusesAReadOnlyFileAndAsksAgain)
{
    const QString locked = put("locked.htm");
    // The bits decide: root could write the file all the same.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The name is looked up without regard to case, so LOCKED.HTM finds locked.htm.
    EXPECT_TRUE(isReadOnlyFile(root + "/LOCKED.HTM"));
    // The answers are used in this order: the locked file, the warning, then a free name. Execute
    // returns only after the second dialog.
    answer("save", "Save As", locked);
    user().expect("message", "", [&](const Prompt &p) {
        EXPECT_EQ(p.text, locked + " is read-only. Choose another name.");
        EXPECT_EQ(p.type, MsgDlgType::Warning);
        return QVariant(mrOk);
    });
    answer("save", "Save As", root + "/free.htm");
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, root + "/free.htm");
}

TEST_F(FileDialogs, DetailColumnsShowTheirWholeText)
{
    // The long name and the size of 23000 bytes make the columns compete for room.
    put("a-file-with-a-long-name.htm", QByteArray(23000, 'x'));
    open.InitialDir = root;
    open.FilterIndex = 3;
    // Counts the columns measured, so that the test cannot pass without having checked one.
    int checked = 0;
    user().expect("open", "Open", [&](const Prompt &p) {
        auto *dialog = qobject_cast<QFileDialog *>(p.window);
        // Row 0 is measured below, so the entry must have been listed first.
        listedNames(dialog, {"a-file-with-a-long-name.htm"});
        // Cell sizes count only once the dialog is laid out on the screen.
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        auto *details = dialog->findChild<QTreeView *>("treeView");
        EXPECT_NE(details, nullptr);
        if (!details)
            return QVariant();
        // The size, type and date of an entry are not cut to "...".
        const QModelIndex folder = details->rootIndex();
        // Column 0 is the name, which is left out of the check.
        for (int column = 1; column < details->header()->count(); ++column) {
            if (details->isColumnHidden(column))
                continue;
            const QModelIndex cell = details->model()->index(0, column, folder);
            const QString text = cell.data().toString();
            const QRect shown = details->visualRect(cell);
            EXPECT_LE(details->fontMetrics().horizontalAdvance(text), shown.width()) << text.toStdString();
            // A cell wide enough for its text could still lie beyond the right edge of the view.
            EXPECT_LE(shown.right(), details->viewport()->width()) << text.toStdString();
            ++checked;
        }
        dialog->hide();
        return QVariant();
    });
    open.Execute();
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace lunet
