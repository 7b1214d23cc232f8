// The settings file across starts, the editor's look and the external browser.
#include "platform/Application.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialog.h"
#include "platform/Screen.h"
#include "platform/Launcher.h"
#include "platform/PageModel.h"
#include "platform/WindowPlacement.h"
#include "shell/MainWindow.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/ScriptedUser.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using lunet::test::user;


namespace {

// Every line, the last included, ends in CR LF, and an empty list still gives one line end.
QByteArray crlf(const QStringList &lines) { return (lines.join("\r\n") + "\r\n").toUtf8(); }

// The main window started and ended as the program does it, with a settings
// file and a program folder of the test's own.
class SettingsTest : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, but TearDown still runs, so end()
    // has to cope with a window that was never made.
    void SetUp() override { ASSERT_TRUE(programFolder.isValid()); }
    void TearDown() override
    {
        // An installed launcher may hold references to locals of a test body that has already
        // returned, so it is removed before the window is taken down.
        lunet::Launcher::uninstall();
        end();
    }

    // The canonical path resolves symbolic links in the temporary folder's name, so that it can be
    // compared as text with paths the program reports. The trailing slash lets file names be
    // appended directly.
    QString programPath() const { return QDir(programFolder.path()).canonicalPath() + "/"; }
    QString iniPath() const { return lunet::test::settingsFolder() + "/LUNET.INI"; }

    void writeIni(const QStringList &lines)
    {
        // WriteOnly truncates, so nothing of an earlier settings file survives. A failed ASSERT
        // leaves just this helper, not the test that called it.
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(crlf(lines));
    }
    QByteArray storedIni() const
    {
        QFile file(iniPath());
        // A file that is missing or cannot be opened reads as empty, so a comparison with expected
        // text fails instead of the helper.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The line of a key as written back (empty when it is missing).
    QString storedLine(const QString &key) const
    {
        // The "=" is part of the match, so a key that is merely the beginning of another one is
        // not taken for it. Sections are ignored and the first match wins. A key stored without a
        // value gives "FontSize=", which still differs from a missing key.
        for (const QString &line : QString::fromUtf8(storedIni()).split("\r\n"))
            if (line.startsWith(key + "="))
                return line;
        return {};
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    void putWelcome() { writeFile(programPath() + "welcome.HTM", "<p>Welcome</p>\r\n"); }

    // Creates the main window the way the program does and shows it.
    void start()
    {
        // The program folder is set before the window exists, since the start looks there for the
        // welcome page.
        lunet::Application::setProgramFolder(programPath());
        Form1 = new TForm1;
        // The spy is attached between the constructor and create(), so that refreshes clicked
        // during the start are counted too. Attached after create(), it could miss the one the
        // tests expect.
        refreshes = std::make_unique<QSignalSpy>(Form1->RefreshButton, &QAbstractButton::clicked);
        Form1->create();
        lunet::Application::setMainWindow(Form1);
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }
    // Leaves the program as the user does; true when it ended.
    bool quit() { return Form1->close(); }
    // Drops the window without its close.
    void end()
    {
        // The spy watches a button of the window, so it goes before the window does. With Form1
        // null the rest is skipped, which lets TearDown call this after a test has already ended
        // its window.
        refreshes.reset();
        if (!Form1)
            return;
        Form1->hide();
        delete Form1;
        Form1 = nullptr;
        lunet::Application::setMainWindow(nullptr);
    }
    void restart()
    {
        // The order matters: the close writes the settings file, end() drops the window without
        // writing, and start() reads what the close left. Tests may therefore check both the file
        // and the new window afterwards.
        ASSERT_TRUE(quit());
        end();
        start();
    }

    // googletest builds a new fixture for each test, so each gets an empty program folder, which
    // is deleted with the fixture.
    QTemporaryDir programFolder;
    // Clicks of the refresh button since the latest start(); null while there is no window.
    std::unique_ptr<QSignalSpy> refreshes;
};

QColor editorBackground() { return Form1->WebPage->palette().color(QPalette::Base); }

// Picks an item of a combo box from its list, as the user does.
void pick(QComboBox *box, int index)
{
    // A real mouse click on the open list is used because setting the index from code would not
    // count as a pick by the user. The row is scrolled into view first, or its rectangle could lie
    // outside the viewport and the click would miss.
    box->showPopup();
    QAbstractItemView *list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex entry = box->model()->index(index, 0);
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
}

TEST_F(SettingsTest, FirstStartOpensTheWelcomePageAndWritesEveryKey)
{
    putWelcome();
    start();
    for (QWidget *bar : {Form1->ButtonPanel1, Form1->ButtonPanel2, Form1->ButtonPanel3})
        EXPECT_FALSE(bar->isHidden()) << bar->objectName().toStdString();
    EXPECT_TRUE(Form1->ShowHints1->isChecked());
    EXPECT_TRUE(Form1->AutoUpdateHTMLViewer1->isChecked());
    EXPECT_TRUE(Form1->Viewinlineimages1->isChecked());
    EXPECT_TRUE(Form1->AutoLoadLastOpened1->isChecked());
    EXPECT_EQ(Form1->WebPage->Text(), "<p>Welcome</p>\r\n");
    // 10 comes from opening the first-use page; a start without it and without stored window
    // values leaves the bar at 50.
    EXPECT_EQ(Form1->SplitScreen->Bar1Position(), 10);
    EXPECT_EQ(refreshes->count(), 1);

    // The geometry is taken while the window is still open, since this is what the close is
    // expected to store.
    const QRect outer = lunet::outerGeometry(Form1);
    ASSERT_TRUE(quit());
    EXPECT_TRUE(user().asked().isEmpty()) << "an unmodified page asks nothing";
    // The whole file is compared, so the order of sections and keys counts, as does the writing of
    // keys that have no value yet.
    const QString expected =
        "[LastFiles]\r\nFile1=" + programPath() +
        "welcome.HTM\r\nFile2=\r\nFile3=\r\nFile4=\r\nAutoLoad=1\r\n\r\n"
        "[Defaults]\r\nShowHints=1\r\nAutoUpdateHTML=1\r\nShowImages=1\r\nMasterBar=1\r\nAttrBar=1\r\n"
        "CharBar=1\r\nFontName=\r\nFontSize=\r\nFontColor=\r\nBackgroundColor=\r\nBrowser=\r\n\r\n"
        "[WindowAttributes]\r\n" +
        QString("Top=%1\r\nLeft=%2\r\nWidth=%3\r\nHeight=%4\r\n")
            .arg(outer.top())
            .arg(outer.left())
            .arg(outer.width())
            .arg(outer.height()) +
        "SplitPosition=10\r\nSplitDirection=0\r\n";
    EXPECT_EQ(QString::fromUtf8(storedIni()), expected);

    // The second start loads the page by auto-load, not as the first-use
    // page, which would put bar 1 back at 10.
    end();
    QByteArray moved = storedIni();
    // A value other than 10 is needed to tell the two ways of loading apart, since both show the
    // same page text.
    moved.replace("SplitPosition=10", "SplitPosition=30");
    writeFile(iniPath(), moved);
    start();
    EXPECT_EQ(Form1->WebPage->Text(), "<p>Welcome</p>\r\n");
    EXPECT_EQ(Form1->SplitScreen->Bar1Position(), 30);
    EXPECT_EQ(lunet::outerGeometry(Form1), outer) << "the window comes back where it was";
}

// One start and exit of the program. The effect is checked while the window is open; the written
// lines are looked up by key after the exit, so their order does not matter.
struct StartCase {
    const char *name;
    QStringList ini;               // the settings file (program folder as %P)
    bool welcome;                  // "welcome.HTM" is in the program folder
    QStringList boxes;             // error boxes at start, in order
    std::function<void()> effect;  // checks the window after the start
    QStringList writtenBack;       // lines of the file after the exit
};

TEST_F(SettingsTest, StoredValuesTakeEffectAndComeBack)
{
    // One list entry that holds five lines, already joined the way crlf() joins the rest. The
    // stored width matters for the split cases: with it a missing SplitPosition counts as 0, while
    // without it the bar stays at 50.
    const QString window = "[WindowAttributes]\r\nTop=20\r\nLeft=30\r\nWidth=640\r\nHeight=400";
    // 195 letters and ".htm" make a file name of 199 characters, and the program folder in front
    // makes the path longer still.
    const QString longName = QString("p").repeated(200 - 5) + ".htm";
    // The split cases probe the edges of the range. 266 is 256 + 10, so a value cut to one byte
    // would pass as a valid 10; the expected 50 shows that it is refused as too large. Below 0 the
    // bar goes to 0 instead.
    const StartCase cases[] = {
        {"master bar off", {"[Defaults]", "MasterBar=0"}, false, {},
         [] {
             EXPECT_TRUE(Form1->ButtonPanel1->isHidden());
             EXPECT_FALSE(Form1->MasterButtonBar1->isChecked());
         },
         {"MasterBar=0"}},
        {"any direction but 0 is side by side", {window, "SplitDirection=5"}, false, {},
         [] { EXPECT_EQ(Form1->SplitScreen->SplitDirection(), lunet::sdVertical); },
         {"SplitDirection=1"}},
        {"split at the second bar is refused", {window, "SplitPosition=100"}, false, {},
         [] { EXPECT_EQ(Form1->SplitScreen->Bar1Position(), 50); }, {"SplitPosition=50"}},
        {"split 266 does not wrap to 10", {window, "SplitPosition=266"}, false, {},
         [] { EXPECT_EQ(Form1->SplitScreen->Bar1Position(), 50); }, {"SplitPosition=50"}},
        {"split 300", {window, "SplitPosition=300"}, false, {},
         [] { EXPECT_EQ(Form1->SplitScreen->Bar1Position(), 50); }, {"SplitPosition=50"}},
        {"split below 0", {window, "SplitPosition=-5"}, false, {},
         [] { EXPECT_EQ(Form1->SplitScreen->Bar1Position(), 0); }, {"SplitPosition=0"}},
        {"a width without a split", {window}, false, {},
         [] { EXPECT_EQ(Form1->SplitScreen->Bar1Position(), 0); }, {"SplitPosition=0"}},
        {"bad font values: one box each, the start goes on", {"[LastFiles]", "File1=%Ppage.htm", "[Defaults]", "FontSize=abc", "FontColor=99999999"}, true,
         {"'abc' is not a valid integer value", "Value must be between 0 and 16777215"},
         [this] {
             // The window, the page and the single refresh show that neither bad value stopped the
             // steps after it. 99999999 is above the limit of 16777215, and both bad values are
             // written back empty.
             EXPECT_TRUE(Form1->Last1->isVisible());
             EXPECT_EQ(Form1->WebPage->Text(), "page");
             EXPECT_EQ(refreshes->count(), 1);
         },
         {"FontSize=", "FontColor=", "File1=%Ppage.htm"}},
        {"a font size out of range", {"[Defaults]", "FontSize=0"}, false,
         {"Value must be between 1 and 999"}, [] {}, {"FontSize="}},
        {"the editor font", {"[Defaults]", "FontName=Liberation Mono", "FontSize=14"}, false, {},
         [] {
             EXPECT_EQ(Form1->WebPage->font().family(), "Liberation Mono");
             // 14 points at 96 dots per inch are 14 * 96 / 72 = 18.67 pixels, rounded to 19.
             EXPECT_EQ(Form1->WebPage->font().pixelSize(), 19);
         },
         {"FontName=Liberation Mono", "FontSize=14"}},
        {"a name that is not installed is kept", {"[Defaults]", "FontName=No Such Font 123"}, false, {},
         [] {}, {"FontName=No Such Font 123"}},
        {"no auto-load", {"[LastFiles]", "File1=%Ppage.htm", "AutoLoad=0"}, true, {},
         [] {
             // The welcome page exists in this case too, but File1 names a page, so it is not
             // treated as a first use and the editor stays empty.
             EXPECT_EQ(Form1->WebPage->Text(), "");
             EXPECT_FALSE(Form1->AutoLoadLastOpened1->isChecked());
             EXPECT_EQ(Form1->SplitScreen->Bar1Position(), 50) << "no first-use page";
         },
         {"AutoLoad=0"}},
        {"a long path is kept whole", {"[LastFiles]", "File1=%P" + longName}, true, {},
         [] { EXPECT_EQ(Form1->WebPage->Text(), "long"); }, {"File1=%P" + longName}},
    };
    for (const StartCase &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one program folder, so a welcome page left by an earlier case has to go
        // before this one decides whether it wants one.
        QFile::remove(programPath() + "welcome.HTM");
        if (c.welcome)
            putWelcome();
        writeFile(programPath() + "page.htm", "page");
        writeFile(programPath() + longName, "long");
        QStringList ini = c.ini;
        ini.replaceInStrings("%P", programPath());
        writeIni(ini);
        // The boxes come up inside start(), so their answers must be queued before it.
        for (const QString &box : c.boxes)
            user().expectMessage(box);
        start();
        // Nothing pending means that each expected box did appear.
        EXPECT_EQ(user().pending(), 0);
        c.effect();
        ASSERT_TRUE(quit());
        end();
        // The line is copied because %P is replaced in it. The part before the first "=" is the
        // key to look up, so "AutoLoad=0" is searched as "AutoLoad".
        for (QString line : c.writtenBack) {
            line.replace("%P", programPath());
            EXPECT_EQ(storedLine(line.section('=', 0, 0)), line);
        }
        // Clears the record of boxes, so that a case starts without those of the one before.
        user().reset();
    }
}

// A page the preview cannot lay out whole is reported once each time it is
// shown: once at the start that auto-loads it, once for each F5.
TEST_F(SettingsTest, ATableTooWideIsReportedOncePerLoadOfThePage)
{
    writeFile(programPath() + "wide.htm",
              "<table><tr>" + QByteArray("<td>c</td>").repeated(31) + "</tr></table>\r\n");
    writeIni({"[LastFiles]", "File1=" + programPath() + "wide.htm", "AutoLoad=1"});
    const QString box = "message: Table has too many Columns";
    user().expectMessage("Table has too many Columns");
    start();
    EXPECT_EQ(Form1->WebPage->Text(), "<table><tr>" + QString("<td>c</td>").repeated(31) + "</tr></table>\r\n");
    // Lets events still queued after the start run, so that a second report arriving late would
    // show up in the list checked next.
    QApplication::processEvents();
    EXPECT_EQ(user().asked(), QStringList{box});

    for (int press = 1; press <= 2; ++press) {
        user().expectMessage("Table has too many Columns");
        QTest::keyClick(Form1, Qt::Key_F5);
        QApplication::processEvents();
        // The record keeps the box from the start, so after the first F5 it holds two entries and
        // after the second three.
        EXPECT_EQ(user().asked(), QStringList(press + 1, box)) << "F5 number " << press;
    }
    EXPECT_EQ(user().pending(), 0);
}

TEST_F(SettingsTest, WindowFarOffTheScreenComesBackOnIt)
{
    // From -5000 with a size of 5000 the window covers -5000 to -1 in both directions, so no part
    // of it reaches the point 0,0. It is also meant to be larger than the screen, so both place
    // and size must be corrected.
    writeIni({"[WindowAttributes]", "Top=-5000", "Left=-5000", "Width=5000", "Height=5000"});
    start();
    const QRect available = lunet::screenArea(QPoint());
    const QRect outer = lunet::outerGeometry(Form1);
    EXPECT_EQ(outer, available) << "the whole screen, and the show leaves it so";
    ASSERT_TRUE(quit());
    // The corrected geometry is what gets stored, not the values the file came with.
    EXPECT_EQ(storedLine("Top"), QString("Top=%1").arg(outer.top()));
    EXPECT_EQ(storedLine("Left"), QString("Left=%1").arg(outer.left()));
    EXPECT_EQ(storedLine("Width"), QString("Width=%1").arg(outer.width()));
    EXPECT_EQ(storedLine("Height"), QString("Height=%1").arg(outer.height()));
}

TEST_F(SettingsTest, TogglesStoreTheirSettings)
{
    start();
    // Pointers to members, not to the actions themselves, because the restart replaces Form1 and
    // the same items must then be found in the new window.
    const QList<QPair<QAction *Ui::TForm1::*, QString>> toggles = {
        {&TForm1::MasterButtonBar1, "MasterBar"},          {&TForm1::AttrButtonBar1, "AttrBar"},
        {&TForm1::CharButtonBar1, "CharBar"},              {&TForm1::ShowHints1, "ShowHints"},
        {&TForm1::AutoUpdateHTMLViewer1, "AutoUpdateHTML"}, {&TForm1::Viewinlineimages1, "ShowImages"},
        {&TForm1::AutoLoadLastOpened1, "AutoLoad"},
    };
    // With no settings file the items start checked, so one trigger turns each of them off.
    for (const auto &[item, key] : toggles)
        (Form1->*item)->trigger();
    restart();
    for (const auto &[item, key] : toggles) {
        EXPECT_EQ(storedLine(key), key + "=0");
        EXPECT_FALSE((Form1->*item)->isChecked()) << key.toStdString();
    }
    EXPECT_TRUE(Form1->ButtonPanel1->isHidden());
    EXPECT_FALSE(Form1->ShowHint());
}

TEST_F(SettingsTest, BackgroundBoxColoursTheEditor)
{
    start();
    // Guards the index used for the pick: if the list were reordered, this would fail rather than
    // a colour check further down.
    EXPECT_EQ(Form1->BackgroundColor->itemText(11), "yellow");
    pick(Form1->BackgroundColor, 11);
    EXPECT_EQ(editorBackground(), QColor("#FFFF00"));
    // The colour belongs to the editor and not to the page, so it must not lead to a question
    // about saving at the exit.
    EXPECT_FALSE(PageModified);
    restart();
    // Red is in the lowest byte of the stored number, then green, then blue: yellow is 255 + 255 *
    // 256 = 65535.
    EXPECT_EQ(storedLine("BackgroundColor"), "BackgroundColor=65535");
    EXPECT_EQ(Form1->BackgroundColor->currentText(), "Black") << "the box keeps its design text";
    EXPECT_EQ(editorBackground(), QColor("#FFFF00"));

    // The box already shows "Black" while the editor is yellow, so picking the entry it shows must
    // still take effect.
    pick(Form1->BackgroundColor, 0);
    EXPECT_EQ(editorBackground(), QColor("#000000"));
    // A typed colour name is no pick.
    QLineEdit *typed = Form1->BackgroundColor->lineEdit();
    // Selecting everything first makes the typed name replace the old text instead of being added
    // to it.
    typed->selectAll();
    QTest::keyClicks(typed, "Red");
    EXPECT_EQ(Form1->BackgroundColor->currentText(), "Red");
    EXPECT_EQ(editorBackground(), QColor("#000000"));
    EXPECT_FALSE(PageModified);
    ASSERT_TRUE(quit());
    // Black is stored as 0, which differs from the empty value of a colour that was never chosen.
    EXPECT_EQ(storedLine("BackgroundColor"), "BackgroundColor=0");
}

TEST_F(SettingsTest, EditorFontOptionsSetTheEditorFont)
{
    start();
    const QFont before = Form1->WebPage->font();
    // An empty QVariant stands for Cancel. The font is captured by value and compared again once
    // the dialog is gone.
    user().expect("font", "", [before](const lunet::Prompt &) {
        // The dialog starts from the editor's font.
        EXPECT_EQ(Form1->FontDialog1->Font().name, before.family());
        return QVariant();
    });
    Form1->EditorFontOptions1->trigger();
    EXPECT_EQ(Form1->WebPage->font(), before) << "Cancel changes nothing";

    lunet::FontChoice mono;
    mono.name = "Liberation Mono";
    mono.size = 14;
    mono.color = lunet::clBlue;
    user().expect("font", "", QVariant::fromValue(mono));
    Form1->EditorFontOptions1->trigger();
    EXPECT_EQ(Form1->WebPage->font().family(), "Liberation Mono");
    EXPECT_EQ(Form1->WebPage->font().pixelSize(), 19);
    EXPECT_EQ(Form1->WebPage->palette().color(QPalette::Text), QColor("#0000FF"));
    EXPECT_FALSE(PageModified);
    ASSERT_TRUE(quit());
    EXPECT_EQ(storedLine("FontName"), "FontName=Liberation Mono");
    EXPECT_EQ(storedLine("FontSize"), "FontSize=14");
    // Blue is the highest of the three bytes: 255 * 65536 = 16711680.
    EXPECT_EQ(storedLine("FontColor"), "FontColor=16711680");
}

// One click on the browser button. "started" tells whether the launcher is called at all, and
// "launcherWorks" what it returns, so a failed launch has the first true and the second false.
struct BrowserCase {
    const char *name;
    QString browser;
    bool modified;
    QString pageFileName;
    QStringList answers; // the boxes and their answers: text, then "ok" or "cancel"
    bool launcherWorks;
    bool started;
    QString argument; // as PageFolder + ..., "%F" standing for PageFolder
};

TEST_F(SettingsTest, ViewPageInBrowser)
{
    const QString noBrowser = "No default browser has been selected!";
    const QString unsaved = "Current page has not been saved, load browser with page anyhow?";
    const QString failed =
        "Error launching external browser!  Please verify browser location and try again.";
    const BrowserCase cases[] = {
        {"no browser", "", false, "a.htm", {noBrowser, "ok"}, true, false, ""},
        {"modified, Cancel", "/usr/bin/b", true, "a.htm", {unsaved, "cancel"}, true, false, ""},
        {"modified, OK", "/usr/bin/b", true, "a.htm", {unsaved, "ok"}, true, true, "%Fa.htm"},
        {"unmodified", "/usr/bin/b", false, "a.htm", {}, true, true, "%Fa.htm"},
        {"unnamed", "/usr/bin/b", false, "", {}, true, true, "%F"},
        {"launcher fails", "/usr/bin/b", false, "a.htm", {failed, "ok"}, false, true, "%Fa.htm"},
    };
    start();
    // This folder is never created: the installed launcher just records its arguments, so neither
    // the page nor the browser has to exist.
    const QString folder = programPath() + "site/";
    for (const BrowserCase &c : cases) {
        SCOPED_TRACE(c.name);
        struct Start {
            QString program;
            QStringList arguments;
            QString folder;
        };
        QList<Start> starts;
        // The function refers to locals of this round of the loop, so each round installs its own
        // before the button is clicked.
        lunet::Launcher::install([&](const QString &program, const QStringList &arguments,
                                     const QString &working) {
            starts.append({program, arguments, working});
            return c.launcherWorks;
        });
        // The page's state is set directly instead of loading a file, which allows combinations
        // such as a page without a name.
        Form1->Ini.Browser = c.browser;
        PageFolder = folder;
        PageFileName = c.pageFileName;
        PageModified = c.modified;
        // Takes the list two at a time, the text and then its answer; an empty list queues
        // nothing.
        for (int i = 0; i + 1 < c.answers.size(); i += 2)
            user().expectMessage(c.answers[i], c.answers[i + 1] == "ok" ? lunet::mrOk : lunet::mrCancel);
        Form1->SpeedButton33->click();
        EXPECT_EQ(user().pending(), 0);
        // Fatal, because starts[0] is read below and must exist. With Cancel or no browser the
        // launcher must not have been called.
        ASSERT_EQ(starts.size(), c.started ? 1 : 0);
        if (c.started) {
            EXPECT_EQ(starts[0].program, c.browser);
            // The path must arrive as a single argument. For the unnamed page "%F" alone is
            // replaced, so the browser gets the folder.
            EXPECT_EQ(starts[0].arguments, QStringList{QString(c.argument).replace("%F", folder)});
            EXPECT_EQ(starts[0].folder, folder);
        }
        user().reset();
    }
    // The menu item runs the same command.
    PageModified = false;
    int started = 0;
    lunet::Launcher::install([&](const QString &, const QStringList &, const QString &) {
        ++started;
        return true;
    });
    // The browser of the last case is still set and the page is unmodified, so the command reaches
    // the launcher without a box.
    Form1->BrowserView->trigger();
    EXPECT_EQ(started, 1);
}

TEST_F(SettingsTest, BrowserGetsThePathAsOneArgumentWithoutAShell)
{
    QTemporaryDir tmp;
    const QString root = QDir(tmp.path()).canonicalPath();
    // A shell would split this name at the space and the semicolon and run the command in it,
    // which creates a file "p". The quotes in the page's name test the same for quoting.
    const QString site = root + "/My Site; $(touch p)";
    ASSERT_TRUE(QDir().mkpath(site));
    const QString page = site + "/a \"b\".htm";
    writeFile(page, "<p>a</p>");
    // No launcher is installed in this test, so a real process is started and reports what it was
    // given.
    const lunet::test::FakeProgram browser(root, "browser");

    start();
    Form1->LoadFile(page);
    Form1->Ini.Browser = browser.path();
    Form1->SpeedButton33->click();
    const QList<lunet::test::FakeProgram::Start> starts = browser.settledStarts();
    ASSERT_EQ(starts.size(), 1) << "the browser did not run";
    EXPECT_EQ(starts[0].arguments, QStringList{page});
    EXPECT_EQ(starts[0].folder, site);
    // These are the folders where a file "p" made by a shell would most likely turn up.
    for (const QString &where : {root, site, programPath(), QDir::currentPath()})
        EXPECT_FALSE(QFile::exists(where + "/p")) << where.toStdString();
}

// Programs have no extension here: the chooser lists the files that may be
// executed, and the folders to go through.
TEST_F(SettingsTest, ChoosingTheBrowserListsTheProgramsAndFolders)
{
    QTemporaryDir tmp;
    const QString folder = QDir(tmp.path()).canonicalPath();
    writeFile(folder + "/firefox", "");
    // The execute permission is what sets this file apart from notes.txt; both are empty, so the
    // contents cannot decide.
    QFile(folder + "/firefox").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(folder + "/notes.txt", "");
    QDir(folder).mkdir("bin");
    start();
    Form1->OpenWeb->InitialDir = folder;
    user().expect("open", "", [&](const lunet::Prompt &p) {
        auto *dialog = qobject_cast<QFileDialog *>(p.window);
        EXPECT_NE(dialog, nullptr);
        // An ASSERT cannot be used in a function that returns a value, so the null case leaves by
        // hand and cancels the dialog.
        if (!dialog)
            return QVariant();
        QAbstractProxyModel *shown = dialog->proxyModel();
        auto *files = qobject_cast<QFileSystemModel *>(shown->sourceModel());
        const QModelIndex root = files->index(folder);
        // QFileSystemModel reads folders in the background. Waiting for all three entries in the
        // unfiltered model ensures that a name missing from the shown list was filtered out and
        // not just late.
        EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(root) == 3; }, 10000));
        QStringList names;
        const QModelIndex shownRoot = shown->mapFromSource(root);
        for (int row = 0; row < shown->rowCount(shownRoot); ++row)
            names << shown->index(row, 0, shownRoot).data().toString();
        // The order of the rows is not under test, so the names are sorted before comparing.
        names.sort();
        EXPECT_EQ(names, QStringList({"bin", "firefox"}));
        // A bare name, of a file that does not exist; the setting must still come out as a full
        // path in the starting folder.
        return QVariant("mybrowser");
    });
    Form1->ChooseBrowser->trigger();
    EXPECT_EQ(Form1->Ini.Browser, folder + "/mybrowser");
    ASSERT_TRUE(quit());
    EXPECT_EQ(storedLine("Browser"), "Browser=" + folder + "/mybrowser");
}

TEST_F(SettingsTest, UnwritableSettingsFolderIsReportedAndTheProgramEnds)
{
    QTemporaryDir tmp;
    // A plain file takes the place of the settings folder, so opening a file below it fails even
    // for root, whom folder permissions would not stop.
    const QString blocker = QDir(tmp.path()).canonicalPath() + "/file";
    writeFile(blocker, "");
    qputenv("LUNET_WINDIR", QFile::encodeName(blocker));
    start();
    // Queued after start() because the box belongs to the exit, when the settings are written. The
    // failure must not keep the window from closing.
    user().expectMessage("Unable to write to " + blocker + "/LUNET.INI");
    EXPECT_TRUE(quit());
    EXPECT_TRUE(lunet::Application::terminated());
}

} // namespace
