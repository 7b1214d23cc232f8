// The user-code list: the "User Definable Codes" window, the file
// "usercode.dat" in the program folder and the main window's user-code box;
// and the about box.
#include "tests/shell/MainWindowFixture.h"

#include "shell/AboutBox.h"
#include "shell/UserCodeForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <functional>

using lunet::Prompt;
using lunet::test::user;

namespace {

// Follows the code list through its three places: the memo of the editor window, the file on disk
// and the box in the main window. The tests put content into one place and compare the others, as
// raw bytes for the file and as item texts for the box. The editor is opened through its menu
// command and has to be closed by the test's own action, while a restart builds the main window
// again on the same folder to show what the start reads. The last test uses the same fixture for
// the about box.
class UserCodes : public MainWindowTest {
protected:
    QString file(const QString &name = "usercode.dat") const { return programFolder.filePath(name); }
    QByteArray bytes() const
    {
        QFile f(file());
        // A missing file gives a marker instead of empty bytes, so the case that expects an empty
        // file fails if none was written.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    void write(const QByteArray &content, const QString &name = "usercode.dat")
    {
        QFile f(file(name));
        // Opened without text translation, so the line breaks reach the disk exactly as the test
        // spells them.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < Form1->UserCodes->count(); ++i)
            out << Form1->UserCodes->itemText(i);
        return out;
    }

    // Opens the editor by its command; body acts on it while it is up.
    void withEditor(const std::function<void(TUserCodeForm *)> &body)
    {
        // The body has to close the window itself, by a button or a key; the check after it fails
        // if it is still up.
        whileModal<TUserCodeForm>("UserCodeForm", [] { Form1->AddUserCodes1->trigger(); },
                                  [&](TUserCodeForm *form) {
                                      body(form);
                                      EXPECT_FALSE(form->isVisible()) << "the window closed";
                                  });
    }

    // Starts the program again on the same folders.
    void restart()
    {
        Form1->hide();
        delete Form1;
        // The global is cleared before the new window is built, so nothing that runs meanwhile can
        // reach the deleted one through it.
        Form1 = nullptr;
        lunet::CreateForm(Form1);
        lunet::Application::setMainWindow(Form1);
    }
};

// The text put into the memo, with the exact bytes and box items that OK has to make of it.
struct SaveCase {
    const char *name;
    QString memo;
    QByteArray file;
    QStringList items;
};

// Each line is written with a closing CR LF, and a break at the end of the memo adds no further
// item: "a\nb" and "a\nb\n" give the same file. The cases share one window, so the box must be
// refilled each time, not added to.
TEST_F(UserCodes, OkWritesTheFileAndFillsTheBox)
{
    // The 16 characters of the tag are filled up to 300 with "x", to show that a long code is
    // neither cut nor split on its way to the file and the box.
    const QString longCode = QString("<TABLE BORDER=1>").leftJustified(300, 'x');
    const SaveCase cases[] = {
        {"two", "a\nb", "a\r\nb\r\n", {"a", "b"}},
        {"two and a break", "a\nb\n", "a\r\nb\r\n", {"a", "b"}},
        {"an empty line", "a\n\nb", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"empty", "", "", {}},
        {"long", longCode, longCode.toLatin1() + "\r\n", {longCode}},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        withEditor([&](TUserCodeForm *form) {
            // Replaces what the editor loaded from the file of the case before.
            form->UserCodeMemo->setPlainText(c.memo);
            form->BitBtn1->click();
        });
        EXPECT_EQ(bytes(), c.file);
        EXPECT_EQ(items(), c.items);
    }
}

TEST_F(UserCodes, TypedLettersStayPastedOnesBecomeReferences)
{
    withEditor([](TUserCodeForm *form) {
        form->UserCodeMemo->setFocus();
        // The typed letter fits in one Latin-1 byte and is stored as E9. The pasted arrow, U+2192,
        // does not, and becomes a reference with its decimal number, 8594.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\u00e9"));
        QCoreApplication::sendEvent(form->UserCodeMemo, &typed);
        QTest::keyClick(form->UserCodeMemo, Qt::Key_Return); // a new line, not OK
        EXPECT_TRUE(form->isVisible());
        QApplication::clipboard()->setText(QString::fromUtf8("\u2192"));
        form->UserCodeMemo->paste();
        form->BitBtn1->click();
    });
    EXPECT_EQ(bytes(), QByteArray("\xE9\r\n&#8594;\r\n"));
    EXPECT_EQ(items(), (QStringList{QString::fromUtf8("\u00e9"), "&#8594;"}));
}

TEST_F(UserCodes, TabLeavesTheMemoAndEscCancels)
{
    write("old\r\n");
    // The box holds something other than the file, so a refill from either the file or the memo
    // would show.
    Form1->UserCodes->setItems({"box"});
    withEditor([](TUserCodeForm *form) {
        // The application reports a focus widget only for its active window, so the window is
        // activated before Tab is tried.
        form->activateWindow();
        form->UserCodeMemo->setFocus();
        QTest::keyClick(form->UserCodeMemo, Qt::Key_Tab);
        // The text is unchanged, so Tab moved the focus and did not type a tab character.
        EXPECT_EQ(form->UserCodeMemo->Text(), "old");
        EXPECT_NE(QApplication::focusWidget(), form->UserCodeMemo);
        form->UserCodeMemo->setPlainText("new");
        QTest::keyClick(form->UserCodeMemo, Qt::Key_Escape);
    });
    EXPECT_EQ(bytes(), "old\r\n");
    EXPECT_EQ(items(), QStringList{"box"});
}

// The same starting state as above, left through the button: neither the file nor the box may take
// the new text.
TEST_F(UserCodes, CancelChangesNothing)
{
    write("old\r\n");
    Form1->UserCodes->setItems({"box"});
    withEditor([](TUserCodeForm *form) {
        form->UserCodeMemo->setPlainText("new");
        form->BitBtn2->click();
    });
    EXPECT_EQ(bytes(), "old\r\n");
    EXPECT_EQ(items(), QStringList{"box"});
}

TEST_F(UserCodes, TheFileIsReadAtEveryShowAndAtStart)
{
    // The content mixes LF, CR LF and a lone CR, and each has to end a line; the last one adds no
    // empty item. The second name shows that the file is found in capitals too.
    struct {
        QString name;
        QByteArray content;
    } files[] = {{"usercode.dat", "a\nb\r\nc\r"}, {"USERCODE.DAT", "a\nb\r\nc\r"}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.name.toStdString());
        write(f.content, f.name);
        withEditor([](TUserCodeForm *form) {
            EXPECT_EQ(form->UserCodeMemo->logicalLines(), (QStringList{"a", "b", "c"}));
            // Left by cancel, so that the restart reads the bytes written above and not a version
            // saved by the editor.
            form->BitBtn2->click();
        });
        restart();
        EXPECT_EQ(items(), (QStringList{"a", "b", "c"}));
        // Removed so that the next name is the only file, and so that none is left after the loop.
        QFile::remove(file(f.name));
    }
    // No file: an empty list, and nothing said.
    withEditor([](TUserCodeForm *form) {
        EXPECT_EQ(form->UserCodeMemo->Text(), "");
        form->BitBtn2->click();
    });
    restart();
    EXPECT_TRUE(items().isEmpty());
    EXPECT_TRUE(user().asked().filter("message").isEmpty());
}

TEST_F(UserCodes, ANewCodeWorksAtOnce)
{
    withEditor([](TUserCodeForm *form) {
        // In the second code the two dots mark where the selected text goes, and the part after
        // the dash is not inserted: with "t" selected, "B../B - Bold" gives "<B>t</B>".
        form->UserCodeMemo->setPlainText("TABLE\nB../B - Bold");
        form->BitBtn1->click();
    });
    Form1->WebPage->setText("t");
    Form1->WebPage->setSelStart(0);
    Form1->WebPage->setSelLength(1);
    // Chosen from the box's list, as the user chooses it.
    Form1->UserCodes->showPopup();
    QAbstractItemView *list = Form1->UserCodes->view();
    // The popup has to be on screen before its item's place is measured and clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QRect item = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(Form1->WebPage->Text(), "<B>t</B>");
}

TEST_F(UserCodes, AFailedSaveKeepsTheNewListAndClosesTheWindow)
{
    const QString folder = programFolder.filePath("gone");
    // The folder is never created, so opening the file for writing fails there.
    lunet::Application::setProgramFolder(folder + "/");
    withEditor([&](TUserCodeForm *form) {
        user().expect("message", "", [&](const Prompt &p) {
            EXPECT_TRUE(p.text.contains(folder + "/usercode.dat")) << p.text.toStdString();
            return QVariant(lunet::mrOk);
        });
        form->UserCodeMemo->setPlainText("kept");
        form->BitBtn1->click();
    });
    EXPECT_EQ(user().asked().filter("message").size(), 1);
    // The box takes the new list although the file could not be written, and the save does not
    // create the missing folder.
    EXPECT_EQ(items(), QStringList{"kept"});
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(UserCodes, AnUnreadableListDoesNotStopTheStart)
{
    // A folder with the file's name exists but cannot be opened for reading, which sets this case
    // apart from a missing file, where nothing is said.
    ASSERT_TRUE(QDir(programFolder.path()).mkdir("usercode.dat"));
    QFile ini(lunet::test::settingsFolder() + "/LUNET.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // A setting with a visible effect, the hidden button panel, to prove that the start went on
    // after the message about the list.
    ini.write("[Defaults]\r\nMasterBar=0\r\n");
    ini.close();
    user().expect("message", "", [](const Prompt &p) {
        EXPECT_TRUE(p.text.contains("usercode.dat")) << p.text.toStdString();
        return QVariant(lunet::mrOk);
    });
    // The old window's count serves only as extra text in a failure; the restarted window has its
    // own counter, compared with zero.
    const int reloads = Form1->UpdateWebViewRequests;
    restart();
    EXPECT_TRUE(items().isEmpty());
    EXPECT_TRUE(Form1->ButtonPanel1->isHidden()) << "the settings were read";
    EXPECT_GT(Form1->UpdateWebViewRequests, 0) << "the first reload happened" << reloads;
    EXPECT_EQ(user().asked().filter("message").size(), 1);
}

// ---- The about box ------------------------------------------------------------

TEST_F(UserCodes, TheAboutBoxClosesByEnterOrClick)
{
    const std::function<void(TAboutBox *)> ways[] = {
        [](TAboutBox *box) { QTest::keyClick(box->OKButton, Qt::Key_Return); },
        [](TAboutBox *box) { QTest::mouseClick(box->OKButton, Qt::LeftButton); },
    };
    for (const auto &way : ways) {
        whileModal<TAboutBox>("AboutBox", [] { Form1->About1->trigger(); }, [&](TAboutBox *box) {
            EXPECT_EQ(box->windowTitle(), "About Lunet!");
            EXPECT_EQ(box->Version->text(), "Version 1.7a(16 bit)");
            EXPECT_EQ(QSize(box->ClientWidth(), box->ClientHeight()), QSize(289, 233));
            EXPECT_EQ(box->focusWidget(), box->OKButton);
            // Escape is tried first in each round and must leave the box open, so that only the
            // way under test closes it.
            QTest::keyClick(box->OKButton, Qt::Key_Escape); // it has no cancel button
            EXPECT_TRUE(box->isVisible());
            way(box);
            EXPECT_FALSE(box->isVisible());
        });
    }
}

} // namespace
