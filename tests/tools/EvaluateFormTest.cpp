// "Web Page Details" on an editor host that is only memos.
#include "platform/BitBtn.h"
#include "platform/DesktopPrograms.h"
#include "platform/Header.h"
#include "platform/Launcher.h"
#include "platform/ListBox.h"
#include "tests/support/ScriptedUser.h"
#include "tests/tools/MemoHost.h"
#include "tools/EvaluateForm.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lunet;
using lunet::test::user;

namespace {

// The page of the findings table; nothing lies beside it.
const QStringList kPage = {
    "<title>My PAGE</title>", R"(<body background="bg.gif">)", R"(<img src="">)", R"(<a href="#x">)",
    R"(<a name="y">)", R"(<a href="http://a.com">)", "<a href=top>"};

class EvaluateFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current folder belongs to the whole process, so it is kept here for TearDown to
        // restore. Inside the empty folder, a relative file name from a page finds nothing.
        folder = QDir::currentPath();
        QDir::setCurrent(empty.path());
        PageFolder = empty.path() + "/";
        form.create();
    }
    void TearDown() override
    {
        form.hide();
        // This runs before the members are destroyed, so the process has left the temporary folder
        // when QTemporaryDir removes it.
        QDir::setCurrent(folder);
    }
    void setPage(const QStringList &lines) { host.memo.setLogicalLines(lines); }
    static QStringList items(const TListBox *list) { return list->Items(); }
    QStringList details() const { return form.WebDetails->logicalLines(); }
    // Shows the window as the main window's command does, without the modal loop.
    void open()
    {
        form.Show();
        // Becoming active is what makes the window read the page, so the lists are filled only
        // after this wait. A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Double-clicks the row of WebDetails that reads text.
    void doubleClickDetail(const QString &text)
    {
        const int row = int(details().indexOf(text));
        ASSERT_GE(row, 0) << text.toStdString();
        // The row is turned into a character position, and the caret placed there yields the row's
        // place in viewport coordinates. Three pixels to the right puts the click on the text
        // instead of its left edge.
        form.WebDetails->setSelStart(form.WebDetails->LogicalLineIndex(row));
        const QPoint at = form.WebDetails->cursorRect().center() + QPoint(3, 0);
        QTest::mouseDClick(form.WebDetails->viewport(), Qt::LeftButton, {}, at);
    }

    QTemporaryDir empty;
    QString folder;
    MemoHost host;
    // Declared after host, because it keeps a pointer to it: members are destroyed in reverse
    // order, so the form goes first.
    TEvaluateForm form{&host};
};

TEST_F(EvaluateFormTest, ReportsTitlePicturesLinksAndMarkers)
{
    setPage(kPage);
    // isVisibleTo asks whether the memo would show if the form did, which can be answered while
    // the form itself stays hidden.
    EXPECT_FALSE(form.WebDetails->isVisibleTo(&form)) << "hidden until the first evaluation";
    form.Evaluate->Click();
    EXPECT_FALSE(form.isVisible()) << "the hidden button shows no window";
    EXPECT_TRUE(form.WebDetails->isVisibleTo(&form));
    EXPECT_EQ(form.windowTitle(), "Web details for: <my page>");
    EXPECT_EQ(details(), QStringList({"Searching for Title...", "my page", "Searching for image items...",
                                      "2: bg.gif(Did not locate.)(Background Image)",
                                      "Searching for link references...", "4: #x",
                                      "6: http://a.com(Did not locate.)", "7: Appears to be a link without quotes",
                                      "Searching for page markers...", "5: y(Did not locate.)"}));
    EXPECT_EQ(items(form.FilesFound), QStringList());
    EXPECT_EQ(items(form.FilesMissing), QStringList({"bg.gif", ""}));
    EXPECT_EQ(items(form.Links), QStringList({"#x", "http://a.com"}));
    EXPECT_EQ(items(form.PageMarkers), QStringList({"y"}));
    // Two kinds of mismatch share this list: x is the target of the link #x, for which the page
    // has no marker, and #y is the marker y, to which no link leads.
    EXPECT_EQ(items(form.MissingPages), QStringList({"x", "#y"}));
}

TEST_F(EvaluateFormTest, TheCaptionKeepsTheLastTitle)
{
    EXPECT_EQ(form.windowTitle(), "Web Page Details");
    // The steps share one form and depend on their order. A page without a title keeps the caption
    // of the page before it, while an empty title replaces it with an empty one.
    const struct {
        QStringList page;
        const char *caption;
    } steps[] = {
        {{"<p>untitled"}, "Web Page Details"},
        {{"<TITLE>One</TITLE>"}, "Web details for: <one>"},
        {{"<p>untitled"}, "Web details for: <one>"},
        {{"<title></title>"}, "Web details for: <>"},
    };
    for (const auto &s : steps) {
        setPage(s.page);
        form.Evaluate->Click();
        EXPECT_EQ(form.windowTitle(), s.caption) << s.page.join("").toStdString();
    }
}

TEST_F(EvaluateFormTest, EveryActivationReadsThePageAfresh)
{
    setPage({R"(<a href="one.htm">)"});
    open();
    EXPECT_EQ(items(form.Links), QStringList({"one.htm"}));
    // Closing first makes the second open() a new activation; without it the changed page would
    // not be read.
    form.Close();
    setPage({R"(<a href="two.htm">)"});
    open();
    EXPECT_EQ(items(form.Links), QStringList({"two.htm"}));
    EXPECT_FALSE(form.WebDetails->isHidden());
}

TEST_F(EvaluateFormTest, AClickedItemShowsInTheStripAndAloneStaysSelected)
{
    setPage({R"(<img src="a.gif"><a href="b.htm">)"});
    open();
    int runs = 0;
    const auto handler = form.Links->OnClick;
    // The original handler is kept and called from the wrapper, so the clicks can be counted while
    // the list still behaves as usual.
    form.Links->OnClick = [&] {
        ++runs;
        handler();
    };
    auto click = [](TListBox *list, int i) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
    };
    click(form.FilesMissing, 0);
    EXPECT_EQ(form.Header1->section(0), "a.gif");
    click(form.Links, 0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(form.Header1->sectionCount(), 1);
    EXPECT_EQ(form.Header1->section(0), "b.htm");
    EXPECT_EQ(form.Links->ItemIndex(), 0);
    // The item chosen first, in the other list, must have lost its selection through the click on
    // Links.
    EXPECT_EQ(form.FilesMissing->ItemIndex(), -1);

    // Below the items nothing is chosen and nothing is shown or handed over.
    const QPoint below(5, form.Links->viewport()->height() - 3);
    // Neither click may change the strip, which still has to show the item chosen before.
    QTest::mouseClick(form.Links->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(form.Links->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(form.Header1->section(0), "b.htm");
}

TEST_F(EvaluateFormTest, DoubleClickingAFindingGoesToItsPageLine)
{
    // The pages all have seven lines, so LogicalLineIndex(6) exists in each case. Text before the
    // colon that is not a number brings up a box and keeps the window open; 99 on a seven-line
    // page moves nothing but still closes it.
    const struct {
        const char *name;
        QStringList page;
        QString row;
        bool moves, closes;
        const char *box;
    } cases[] = {
        {"a finding", kPage, "7: Appears to be a link without quotes", true, true, nullptr},
        {"a status line", kPage, "Searching for link references...", false, true, nullptr},
        {"a title with a colon", {"<TITLE>A: B</TITLE>", "", "", "", "", "", ""}, "a: b", false, false,
         "'a' is not a valid integer value"},
        {"a number past the page", {"<title>99: x</title>", "", "", "", "", "", ""}, "99: x", false, true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setPage(c.page);
        host.memo.setSelStart(3);
        open();
        // The answer must be registered before the double click that brings up the box.
        if (c.box)
            user().expect("message", c.box, QVariant(int(mrOk)));
        doubleClickDetail(c.row);
        EXPECT_EQ(user().pending(), 0);
        EXPECT_EQ(host.memo.SelStart(), c.moves ? host.memo.LogicalLineIndex(6) : 3);
        EXPECT_EQ(form.isVisible(), !c.closes);
        form.Close();
    }
}

TEST_F(EvaluateFormTest, ADoubleClickedLinkGoesToTheBrowserThatIsNotRunning)
{
    setPage({R"(<a href="http://a.com/x">)"});
    open();
    user().expect("message", "Netscape is not currently running or we just could not find it.", QVariant(int(mrOk)));
    QTest::mouseDClick(form.Links->viewport(), Qt::LeftButton, {},
                       form.Links->visualItemRect(form.Links->item(0)).center());
    EXPECT_EQ(user().pending(), 0);
}

// Programs that all run, the mail handler a fixed one.
class RunningPrograms : public DesktopPrograms {
public:
    // The object installs itself for its own lifetime, and the destructor takes it out again, so
    // it must stay in scope while links are being clicked.
    RunningPrograms() { DesktopPrograms::install(this); }
    ~RunningPrograms() override { DesktopPrograms::install(nullptr); }
    bool isRunning(const QString &) override { return true; }
    // The first entry is the program and the rest are its arguments.
    QStringList mailCommand(const QString &link) override { return {"/usr/bin/mail", link}; }
};

TEST_F(EvaluateFormTest, ADoubleClickedLinkGoesToTheRunningBrowserAsTheListHoldsIt)
{
    RunningPrograms programs;
    QStringList started;
    // Nothing is started: the call is recorded as program, arguments and folder, and true reports
    // success to the form.
    Launcher::install([&](const QString &program, const QStringList &arguments, const QString &folder) {
        started << program + "|" + arguments.join("|") + "|" + folder;
        return true;
    });
    host.browser = "/opt/browser";
    setPage({R"(<A HREF="HTTP://A.COM/X">)", R"(<a href="MailTo:Me@Here.Org">)"});
    open();
    for (int row : {0, 1})
        QTest::mouseDClick(form.Links->viewport(), Qt::LeftButton, {},
                           form.Links->visualItemRect(form.Links->item(row)).center());
    // The installed lambda refers to the local list, so it is removed before that list goes out of
    // scope.
    Launcher::uninstall();
    EXPECT_EQ(started, QStringList({"/opt/browser|http://a.com/x|" + PageFolder,
                                    "/usr/bin/mail|mailto:me@here.org|" + PageFolder}));
}

TEST_F(EvaluateFormTest, TheExternalDocumentsLinksGoToTheirOwnList)
{
    setPage(kPage);
    form.Evaluate->Click();
    const QStringList before = details();
    // Of four links two remain: the empty one is left out, the second x.htm is a duplicate, and
    // UP.HTM is lowered.
    host.outside.setLogicalLines({R"(<a href="x.htm"><a href="">)", R"(<A HREF="UP.HTM">)", R"(<a href="x.htm">)"});
    form.EvaluateOutside->Click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(items(form.OutsideLinks), QStringList({"x.htm", "up.htm"}));
    EXPECT_EQ(details(), before);
    EXPECT_EQ(form.windowTitle(), "Web details for: <my page>");
    // A new evaluation of the page must leave the outside list as it was.
    form.Evaluate->Click();
    EXPECT_EQ(items(form.OutsideLinks), QStringList({"x.htm", "up.htm"}));
}

} // namespace
