// The page file commands: loading, saving, the close questions, leaving and
// the last four pages.
#include "tests/shell/MainWindowFixture.h"

#include "platform/Beep.h"
#include "platform/Exceptions.h"
#include "platform/FileDialogs.h"
#include "platform/PageModel.h"
#include "shell/OpenPageDialog.h"
#include "tests/support/PageBytes.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>

#include <csignal>
#include <sys/resource.h>

using lunet::mrCancel;
using lunet::mrNo;
using lunet::mrOk;
using lunet::mrYes;
using lunet::Prompt;
using lunet::test::user;

namespace {

const QString kDropQuestion = QStringLiteral("Close current page without saving?");
const QString kNewQuestion = QStringLiteral("Close current page to create new page?");
const QString kLeaveQuestion = QStringLiteral("Save page before leaving Lunet?");

// Fixture for the file commands: starts with an unnamed, unmodified page and a temporary folder
// for the pages. A test that calls SetUp again keeps the same folder and the files in it.
class PageFiles : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The page-model globals outlive the window of the last test.
        PageFileName.clear();
        PageModified = false;
        ASSERT_TRUE(pages.isValid());
        // Resolved, because the tests compare it with the current folder and with PageFolder.
        root = QDir(pages.path()).canonicalPath();
    }

    // Makes missing folders, replaces an existing file and returns the full path. It checks with
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    QString put(const QString &name, const QByteArray &bytes)
    {
        const QString path = root + "/" + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    // Reads without text translation, so line breaks are compared as they are on disk.
    QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    // A named page, loaded from its file, then edited.
    QString editedPage()
    {
        // The disk keeps "A" while the editor holds "A edited", so a test can tell from the file
        // whether a save took place. The flag is set last because loading clears it.
        const QString path = put("page.htm", "A");
        Form1->LoadFile(path);
        Form1->WebPage->setText("A edited");
        PageModified = true;
        return path;
    }

    // The list has four places; unused ones are empty strings.
    static QStringList lastFiles()
    {
        return {Form1->LastFileList.begin(), Form1->LastFileList.end()};
    }

    // What a dropped page has to leave behind. PageFolder is not part of it, because the folder
    // outlives the page.
    void expectEmptyUnnamedPage()
    {
        EXPECT_EQ(Form1->WebPage->Text(), "");
        EXPECT_EQ(PageFileName, "");
        EXPECT_FALSE(PageModified);
        // The reload puts the empty page's (missing) title in the caption.
        EXPECT_EQ(Form1->windowTitle(), "");
        // The status header shows the caret of the empty page.
        EXPECT_EQ(Form1->Header1->section(0), "Col: 1");
        EXPECT_EQ(Form1->Header1->section(1), "Row: 1");
    }

    QTemporaryDir pages;
    QString root;
};


// A lone CR or a lone LF becomes CR LF, an existing CR LF stays, and a zero byte ends the text. In
// "A\n\rB" the LF and the CR are two breaks, so two CR LF pairs are written; in "A\r\r\nB" the
// first CR stands alone and the rest is one pair.
TEST_F(PageFiles, APageLoadedAndSavedComesBackAsTheRuleSays)
{
    const struct {
        QByteArray onDisk, written;
    } cases[] = {
        {"A\r\nB", "A\r\nB"},
        {"A\r\nB\r\n", "A\r\nB\r\n"},
        {"A\nB\rC", "A\r\nB\r\nC"},
        {"A\n\rB", "A\r\n\r\nB"},
        {"A\r\r\nB", "A\r\n\r\nB"},
        {QByteArray("A\0B", 3), "A"},
        {"", ""},
        {lunet::test::everyByteButBreaks(), lunet::test::everyByteButBreaks()},
    };
    for (const auto &c : cases) {
        // Hex keeps control bytes readable in the trace and in a failure message.
        SCOPED_TRACE(c.onDisk.toHex(' ').toStdString());
        const QString path = put("page.htm", c.onDisk);
        Form1->LoadFile(path);
        Form1->Save1Click();
        EXPECT_EQ(bytesOf(path).toHex(' '), c.written.toHex(' '));
        EXPECT_FALSE(PageModified);
    }
}

TEST_F(PageFiles, AFileOverTheLimitIsRefusedAndNothingChanges)
{
    // 32,758 bytes is the largest page that loads; the file below has one more.
    const QString fits = put("fits.htm", QByteArray(32758, 'x'));
    Form1->LoadFile(fits);
    EXPECT_EQ(Form1->WebPage->Text().size(), 32758);

    Form1->WebPage->setText("kept");
    PageModified = true;
    const QString big = put("big.htm", QByteArray(32759, 'x'));
    // LoadFile is called directly, with no guard around it, so the exception arrives here and its
    // message can be checked.
    try {
        Form1->LoadFile(big);
        ADD_FAILURE() << "no error";
    } catch (const lunet::EOutOfResources &e) {
        EXPECT_EQ(e.message(), "Text greater than 32K");
    }
    EXPECT_EQ(Form1->WebPage->Text(), "kept");
    EXPECT_TRUE(PageModified);
    EXPECT_EQ(Form1->windowTitle(), ""); // the reload shows the page's (missing) title
    // The refusal must come before the name, the folder and the list of last files are touched:
    // all of them still belong to fits.htm.
    EXPECT_EQ(PageFolder, root + "/");
    EXPECT_EQ(PageFileName, "fits.htm");
    EXPECT_EQ(lastFiles(), QStringList({fits, "", "", ""}));
}

TEST_F(PageFiles, AFileThatGrowsPastTheLimitInTheEditorIsRefused)
{
    Form1->WebPage->setText("kept");
    // 32,758 bytes on disk; each lone LF is a CR LF in the editor.
    const QString lf = put("lf.htm", QByteArray(32756, 'x') + "\nx");
    // In the editor the text would be 32,756 + 2 + 1 = 32,759 bytes, one over the limit, so
    // checking the size on disk is not enough.
    EXPECT_THROW(Form1->LoadFile(lf), lunet::EOutOfResources);
    EXPECT_EQ(Form1->WebPage->Text(), "kept");
    EXPECT_EQ(PageFileName, "");
}

TEST_F(PageFiles, APageTypedToTheLimitSavesAndLoadsAgain)
{
    const QString path = editedPage();
    lunet::TMemo *page = Form1->WebPage;
    // 327 lines of 100 bytes with their breaks, and 57 more: one byte short.
    QStringList lines(327, QString(98, 'x'));
    lines << QString(57, 'y');
    page->setLogicalLines(lines);
    // Typing has to go on at the end, behind the last line.
    page->setSelStart(page->GetTextLen());
    page->setFocus();
    int beeps = 0;
    lunet::setBeepHook([&] { ++beeps; });
    // The hook refers to a local counter, so it is removed even when an ASSERT leaves the test
    // early.
    const auto sound = qScopeGuard([] { lunet::setBeepHook({}); });

    // 32,757 bytes and this one make 32,758, the last that fits.
    QTest::keyClick(page, Qt::Key_Z);
    ASSERT_EQ(page->GetTextLen(), 32758);
    // Nothing more goes in, however it comes.
    QTest::keyClick(page, Qt::Key_Z);
    QTest::keyClick(page, Qt::Key_Return);
    // A character that comes as text without a known key code, so a check of key codes alone would
    // let it through.
    QTest::sendKeyEvent(QTest::Click, page, Qt::Key_unknown, QStringLiteral("\u00E9"), Qt::NoModifier);
    QApplication::clipboard()->setText("z");
    Form1->Paste1->trigger();
    // One beep for each refused input: the second Z, Return, the accented letter and the paste.
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(page->GetTextLen(), 32758);

    Form1->Save1Click();
    EXPECT_EQ(bytesOf(path).size(), 32758);
    const QString saved = page->Text();
    // Other text goes in first, so the comparison below can only succeed through the reload.
    page->setText("other");
    Form1->LoadFile(path);
    EXPECT_EQ(page->Text(), saved);
    EXPECT_FALSE(PageModified);
}

TEST_F(PageFiles, SavingAPageLoadedUnderAnotherSpellingRewritesItsFile)
{
    put("sub/page.html", "old");
    // Neither the case of the folder and the name nor the extension fits the file on disk, yet it
    // is found. The page keeps the name it was asked for.
    Form1->LoadFile(root + "/SUB/PAGE.HTM");
    EXPECT_EQ(Form1->WebPage->Text(), "old");
    EXPECT_EQ(PageFileName, "PAGE.HTM");
    Form1->WebPage->setText("new");
    Form1->Save1Click();
    EXPECT_EQ(bytesOf(root + "/sub/page.html"), "new");
    // Saving must go to the file that was found and create neither a SUB folder nor a PAGE.HTM
    // beside it.
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"sub"});
    EXPECT_EQ(QDir(root + "/sub").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"page.html"});
}

// Runs each command on an unmodified page and on a modified one answered No and Yes. No leaves
// everything as it was; Yes empties the page before any dialog opens, so cancelling that dialog
// does not bring the page back.
TEST_F(PageFiles, CommandsAskBeforeDroppingAModifiedPage)
{
    enum Answer { NotAsked, No, Yes };
    const struct {
        const char *name;
        void (TForm1::*command)();
        QString question;
        bool modified;
        Answer answer;
        const char *dialog; // the window it runs modally, if any
        // Whether the page is empty afterwards. Open on an unmodified page does not empty it,
        // because the page stays until another one is chosen.
        bool clears;
    } cases[] = {
        // New's template, cancelled, leaves the cleared page.
        {"New, unmodified", &TForm1::New1Click, kNewQuestion, false, NotAsked, "InitialValuesForm", true},
        {"New, No", &TForm1::New1Click, kNewQuestion, true, No, nullptr, false},
        {"New, Yes", &TForm1::New1Click, kNewQuestion, true, Yes, "InitialValuesForm", true},
        {"Close, unmodified", &TForm1::CloseWeb1Click, kDropQuestion, false, NotAsked, nullptr, true},
        {"Close, No", &TForm1::CloseWeb1Click, kDropQuestion, true, No, nullptr, false},
        {"Close, Yes", &TForm1::CloseWeb1Click, kDropQuestion, true, Yes, nullptr, true},
        {"Index, unmodified", &TForm1::CreateIndexofImages1Click, kDropQuestion, false, NotAsked, "ImageIndexForm", true},
        {"Index, No", &TForm1::CreateIndexofImages1Click, kDropQuestion, true, No, nullptr, false},
        {"Index, Yes", &TForm1::CreateIndexofImages1Click, kDropQuestion, true, Yes, "ImageIndexForm", true},
        {"Open, unmodified", &TForm1::OpenWeb1Click, kDropQuestion, false, NotAsked, "OpenHTMLForm", false},
        {"Open, No", &TForm1::OpenWeb1Click, kDropQuestion, true, No, nullptr, false},
        {"Open, Yes", &TForm1::OpenWeb1Click, kDropQuestion, true, Yes, "OpenHTMLForm", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = editedPage();
        // Loading again drops the edit and clears the flag, so these rows start with the text "A".
        if (!c.modified) {
            Form1->LoadFile(path);
            ASSERT_FALSE(PageModified);
        }
        const QString textBefore = Form1->WebPage->Text();
        // The caret goes to the end so that "Col: 1" after clearing is not simply its old place.
        Form1->WebPage->setSelStart(Form1->WebPage->GetTextLen());
        Form1->GetLocation();
        if (c.answer != NotAsked)
            user().expectMessage(c.question, c.answer == Yes ? mrYes : mrNo);
        // Would remain if the dialog never opened, and then fails the comparison below.
        QString nameAtDialog = "(no dialog)";
        if (c.dialog)
            user().expect("modal", c.dialog, [&](const Prompt &) {
                nameAtDialog = PageFileName;
                // The dialog is cleared of a dropped page before it shows.
                if (c.clears)
                    expectEmptyUnnamedPage();
                return QVariant(mrCancel);
            });
        (Form1->*c.command)();
        // Both the question and the dialog must have come, not just one of them.
        EXPECT_EQ(user().pending(), 0);
        if (c.dialog) {
            EXPECT_EQ(nameAtDialog, c.clears ? "" : "page.htm");
        }
        if (c.clears) {
            expectEmptyUnnamedPage();
            EXPECT_EQ(PageFolder, root + "/");
            // The page has no name any more: Save asks for one.
            user().expect("save", "Save As", QVariant());
            // The Save As box is cancelled, and the old file must still hold "A": a cleared page
            // may not be written over the file it came from.
            Form1->Save1Click();
            EXPECT_EQ(bytesOf(path), "A");
        } else {
            EXPECT_EQ(Form1->WebPage->Text(), textBefore);
            EXPECT_EQ(PageFileName, "page.htm");
            EXPECT_EQ(PageModified, c.modified);
        }
        // An expectation left over from a failed row must not answer the next one.
        user().reset();
    }
}

TEST_F(PageFiles, AMissingLastFileItemIsReportedAndChangesNothing)
{
    const QString gone = put("gone.htm", "gone");
    const QString here = put("here.htm", "here");
    // The order matters: loading here.htm second pushes gone.htm to the second item, which is
    // triggered below.
    Form1->LoadFile(gone);
    Form1->LoadFile(here);
    QFile::remove(gone);
    user().expect("message", "", [&](const Prompt &p) {
        EXPECT_EQ(p.type, lunet::MsgDlgType::Error);
        EXPECT_EQ(p.text, "Can't locate file: " + gone);
        return QVariant(mrOk);
    });
    Form1->Last2->trigger();
    // The missing file keeps its place; it is neither removed nor moved to the front.
    EXPECT_EQ(lastFiles(), QStringList({here, gone, "", ""}));
    EXPECT_EQ(Form1->Last2->text(), gone);
    EXPECT_EQ(Form1->WebPage->Text(), "here");
    EXPECT_EQ(PageFileName, "here.htm");
    EXPECT_EQ(PageFolder, root + "/");
    EXPECT_EQ(Form1->windowTitle(), ""); // the reload shows the page's (missing) title
}

TEST_F(PageFiles, EmptyNameChangesNothing)
{
    const QString path = editedPage();
    Form1->LoadFile("");
    EXPECT_EQ(Form1->WebPage->Text(), "A edited");
    EXPECT_EQ(PageFileName, "page.htm");
    EXPECT_EQ(lastFiles(), QStringList({path, "", "", ""}));
}

TEST_F(PageFiles, LeavingSavesOrKeepsTheProgramRunning)
{
    // A folder with a page's name, so that writing to that path fails.
    QDir(root).mkdir("folder.htm");
    const struct {
        const char *name;
        int leaveAnswer;
        QVariant saveAs; // not asked when null
        bool writeFails;
        bool ends;
    } cases[] = {
        {"Yes, then cancel", mrYes, QVariant(), false, false},
        {"Yes, an existing folder", mrYes, root + "/folder.htm", true, false},
        {"Yes, a missing folder", mrYes, root + "/missing/p.htm", true, false},
        {"Yes, a good path", mrYes, root + "/saved.htm", false, true},
        {"No", mrNo, {}, false, true},
        {"Cancel", mrCancel, {}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Some rows end with the window closed, so each one gets a new window. The temporary
        // folder stays, and with it folder.htm.
        TearDown();
        SetUp();
        Form1->WebPage->setText("unsaved");
        PageModified = true;
        user().expectMessage(kLeaveQuestion, c.leaveAnswer);
        if (c.leaveAnswer == mrYes)
            user().expect("save", "Save As", c.saveAs);
        // A failed write is reported in a box of its own, after the Save As box.
        if (c.writeFails)
            user().expect("message", "", [](const Prompt &p) {
                EXPECT_EQ(p.type, lunet::MsgDlgType::Error);
                EXPECT_TRUE(p.text.startsWith("Unable to write to ")) << p.text.toStdString();
                return QVariant(mrOk);
            });
        Form1->Close();
        EXPECT_EQ(user().pending(), 0);
        // The window may close only when the page was saved or given up. A cancelled or failed
        // save counts as a cancelled close.
        EXPECT_EQ(Form1->isVisible(), !c.ends);
        EXPECT_EQ(lunet::Application::terminated(), c.ends);
        if (!c.ends) {
            EXPECT_TRUE(PageModified);
        }
        if (c.ends && c.saveAs.isValid()) {
            EXPECT_EQ(bytesOf(c.saveAs.toString()), "unsaved");
        }
        // The flag belongs to the application and not to the window, so a new Form1 would not
        // clear it.
        lunet::Application::setTerminated(false);
        user().reset();
    }
}

TEST_F(PageFiles, SaveOfAnUnnamedPageRunsSaveAs)
{
    Form1->ClearPage();
    Form1->WebPage->setText("fresh");
    user().expect("save", "Save As", root + "/fresh.htm");
    // Save on a page without a name has to ask for one and then write in the same step.
    Form1->SpeedButton3->click();
    EXPECT_EQ(bytesOf(root + "/fresh.htm"), "fresh");
    EXPECT_EQ(PageFileName, "fresh.htm");
}

TEST_F(PageFiles, SaveWritesIntoThePageFolderWhereverTheCurrentFolderIs)
{
    const QString path = editedPage();
    QTemporaryDir elsewhere;
    // Loading made the page's folder current; moving away shows that Save goes by PageFolder and
    // not by the current folder.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    Form1->Save1Click();
    EXPECT_EQ(bytesOf(path), "A edited");
    EXPECT_FALSE(PageModified);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

// A save that breaks off must leave the old file whole. The text has 5,000 bytes and the limit is
// 1,000, so the write fails part of the way.
TEST_F(PageFiles, AFailedSaveKeepsThePageModifiedNamedAndTheOldFile)
{
    const QString path = editedPage();
    Form1->WebPage->setText(QString(5000, 'x'));
    // A file size limit makes the write fail even for root.
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process; ignored, the write returns an error that the
    // program can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Only the soft limit is lowered, because a process may raise that again without special
    // rights.
    limit.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    user().expect("message", "", [](const Prompt &p) {
        EXPECT_EQ(p.type, lunet::MsgDlgType::Error);
        return QVariant(mrOk);
    });
    // Triggered through the menu action, so the error arrives as a message box and not as an
    // exception in the test.
    Form1->Save1->trigger();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and signal are put back before the checks, so that a failure there cannot leave them
    // set for later tests.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(PageModified);
    EXPECT_EQ(PageFileName, "page.htm");
    EXPECT_EQ(bytesOf(path), "A");
}

TEST_F(PageFiles, SaveAsNamesThePageAndLeavesTheCurrentFolder)
{
    editedPage();
    QTemporaryDir elsewhere;
    const QString elsewherePath = QDir(elsewhere.path()).canonicalPath();
    // A third folder, neither the page's nor the target's, so each of the three can be told apart
    // below.
    ASSERT_TRUE(QDir::setCurrent(elsewherePath));
    const QString target = root + "/out/Other.htm";
    QDir(root).mkdir("out");
    user().expect("save", "Save As", [&](const Prompt &p) {
        // The dialog opens on the page's folder with its name.
        auto *dialog = qobject_cast<QFileDialog *>(p.window);
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), root);
        return QVariant(target);
    });
    Form1->SaveAs1->trigger();
    EXPECT_EQ(bytesOf(target), "A edited");
    EXPECT_EQ(Form1->windowTitle(), "Lunet! - " + target);
    EXPECT_EQ(PageFolder, root + "/out/");
    EXPECT_EQ(PageFileName, "Other.htm");
    EXPECT_FALSE(PageModified);
    EXPECT_EQ(Form1->LastFileList[0], target);
    // Save As changes the page's folder but not the current folder, unlike LoadFile.
    EXPECT_EQ(QDir::currentPath(), elsewherePath);
}

TEST_F(PageFiles, SaveAsRefusesAReadOnlyFileAndTakesTheNextName)
{
    editedPage();
    const QString locked = put("locked.htm", "locked");
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Three prompts in a row: the locked name, the refusal, and the box again with a free name.
    // The command must go on asking and not give up after the refusal.
    user().expect("save", "Save As", locked);
    user().expectMessage(locked + " is read-only. Choose another name.");
    user().expect("save", "Save As", root + "/free.htm");
    Form1->SaveAs1Click();
    EXPECT_EQ(bytesOf(locked), "locked");
    EXPECT_EQ(bytesOf(root + "/free.htm"), "A edited");
    EXPECT_EQ(PageFileName, "free.htm");
}

TEST_F(PageFiles, TheLastFilesMoveAsPagesAreOpened)
{
    QString p[5];
    for (int i = 0; i < 5; ++i)
        p[i] = put(QString(QChar('A' + i)) + ".htm", "x");
    // Loaded from D back to A, so the newest, A, stands first and the list reads A, B, C, D.
    for (int i = 3; i >= 0; --i)
        Form1->LoadFile(p[i]);
    ASSERT_EQ(lastFiles(), QStringList({p[0], p[1], p[2], p[3]}));
    Form1->LoadFile(p[2]);
    // C is already listed, so it moves to the front and nothing drops out.
    EXPECT_EQ(lastFiles(), QStringList({p[2], p[0], p[1], p[3]}));
    Form1->LoadFile(p[4]);
    // E is new, so the last entry, D, falls off.
    EXPECT_EQ(lastFiles(), QStringList({p[4], p[2], p[0], p[1]}));
    Form1->LoadFile(p[4]);
    // Loading the page that is already first changes nothing.
    EXPECT_EQ(lastFiles(), QStringList({p[4], p[2], p[0], p[1]}));

    // The comparison is case-sensitive: a.htm beside A.htm is another entry.
    const QString lower = put("a.htm", "lower");
    Form1->LoadFile(lower);
    EXPECT_EQ(lastFiles(), QStringList({lower, p[4], p[2], p[0]}));

    // The items show the full paths, stay visible and load their caption.
    const QList<QAction *> items{Form1->Last1, Form1->Last2, Form1->Last3, Form1->Last4};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(items[k]->text(), Form1->LastFileList[k]);
        EXPECT_TRUE(items[k]->isVisible());
    }
    // The list is now a, E, C, A, so the third item loads C.htm and moves it to the front.
    Form1->Last3->trigger();
    EXPECT_EQ(PageFileName, "C.htm");
    EXPECT_EQ(lastFiles(), QStringList({p[2], lower, p[4], p[0]}));
}

TEST_F(PageFiles, ALongPathIsKeptWhole)
{
    QString folder = "f";
    // Grows by "/folder" until the whole path has at least 200 characters, whatever the length of
    // the temporary folder's own path.
    while ((root + "/" + folder + "/page.htm").size() < 200)
        folder += "/folder";
    const QString path = put(folder + "/page.htm", "deep");
    ASSERT_GE(path.size(), 200);
    Form1->LoadFile(path);
    EXPECT_EQ(Form1->LastFileList[0], path);
    EXPECT_EQ(Form1->Last1->text(), path);
    EXPECT_EQ(PageFolder + PageFileName, path);
    Form1->WebPage->setText("deeper");
    Form1->Save1Click();
    // The long path must also survive the way back to disk, not only be shown in full.
    EXPECT_EQ(bytesOf(path), "deeper");
}

TEST_F(PageFiles, LoadFileNamesThePageAndMovesTheCurrentFolder)
{
    const QString path = put("sub/page.htm", "A");
    int changes = 0;
    // The handler that is already there is wrapped and still called, so the program reacts to the
    // change as usual while it is counted.
    auto change = Form1->WebPage->OnChange;
    Form1->WebPage->OnChange = [&] {
        ++changes;
        if (change)
            change();
    };
    Form1->LoadFile(path);
    // Loading does fire change events, so the flag has to be cleared after the text is set;
    // cleared before, it would be set again.
    EXPECT_GT(changes, 0);
    EXPECT_FALSE(PageModified);
    EXPECT_EQ(Form1->windowTitle(), ""); // the reload shows the page's (missing) title
    EXPECT_EQ(PageFolder, root + "/sub/");
    EXPECT_EQ(PageFileName, "page.htm");
    EXPECT_EQ(QDir::currentPath(), root + "/sub");
    EXPECT_EQ(Form1->SaveWeb->FileName, path);
}

// The other half of the rule: the flag cleared by the load must be set again by the first real
// edit.
TEST_F(PageFiles, OneTypedCharacterAfterALoadMarksThePage)
{
    Form1->LoadFile(put("page.htm", "A"));
    ASSERT_FALSE(PageModified);
    Form1->WebPage->setFocus();
    QTest::keyClick(Form1->WebPage, Qt::Key_B);
    EXPECT_TRUE(PageModified);
}

TEST_F(PageFiles, APageAtTheRootMakesTheRootTheCurrentFolder)
{
    // A test cannot put a page at "/"; it reads one that is there.
    QString page;
    for (const QFileInfo &f : QDir("/").entryInfoList(QDir::Files | QDir::Readable))
        if (f.size() <= 32758 && QFile(f.filePath()).open(QIODevice::ReadOnly)) {
            page = f.filePath();
            break;
        }
    if (page.isEmpty())
        GTEST_SKIP() << "no readable file at /";
    Form1->LoadFile(page);
    EXPECT_EQ(PageFolder, "/");
    EXPECT_EQ(QDir::currentPath(), "/");
    // The path is "/" and the name, so dropping one character leaves the name.
    EXPECT_EQ(PageFileName, page.mid(1));
}

TEST_F(PageFiles, AutoLoadLastOpenedFlipsItsMark)
{
    // The mark is compared with what it was, since the starting value is not fixed here. The
    // setting in Ini has to follow the mark.
    const bool before = Form1->AutoLoadLastOpened1->isChecked();
    Form1->AutoLoadLastOpened1->trigger();
    EXPECT_EQ(Form1->AutoLoadLastOpened1->isChecked(), !before);
    EXPECT_EQ(Form1->Ini.AutoLoad, !before);
    Form1->AutoLoadLastOpened1->trigger();
    EXPECT_EQ(Form1->AutoLoadLastOpened1->isChecked(), before);
}

} // namespace
