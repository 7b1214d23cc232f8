// The viewer on a small site of real pages: loads, links, anchors and the
// history of the places visited.
#include "tests/viewer/ViewerFixture.h"

#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/Guard.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUser.h"
#include "viewer/ImageLoading.h"
#include "viewer/TextSection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace viewertest;
using lunet::test::user;


namespace {

// A 1 x 1 GIF picture.
const QByteArray tinyGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// Builds count paragraphs numbered from 0, so paragraphs("top", 2) gives "<P>top 0" and "<P>top
// 1", each ending in a newline. A count of 0 gives an empty string.
QByteArray paragraphs(const char *word, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += "<P>" + QByteArray(word) + " " + QByteArray::number(i) + "\n";
    return out;
}

// The link, 100 characters, to the page at the end of a long path.
QByteArray longLink()
{
    const QByteArray folder(40, 'd');
    // The parts add up to 100: 40 for the folder, 1 for the slash, 55 for this name (100 - 41 - 4)
    // and 4 for ".htm".
    QByteArray name(100 - 41 - 4, 'p');
    return folder + "/" + name + ".htm";
}

class SiteTest : public ViewerFixture {
protected:
    // Builds a fresh site for each test and makes it the current folder, because the tests load
    // pages by relative name. The current folder belongs to the whole process, so it must be set
    // before any page is loaded.
    void SetUp() override
    {
        ASSERT_TRUE(site.isValid());
        ASSERT_TRUE(QDir::setCurrent(site.path()));
        // Taken from the current folder and not from site.path(), since the two can be spelled
        // differently when the temporary path goes through a symbolic link. The tests compare
        // CurrentFile with this prefix letter by letter.
        root = QDir::currentPath() + "/";
        // The 30 paragraphs before the anchor put it well below the top, and the 60 after it leave
        // enough page to scroll the anchor up to the top edge of a view 300 high.
        write("index.htm", "<TITLE>Index</TITLE>\n" + paragraphs("top", 30) +
                               "<A NAME=\"part2\">Part two</A>\n" + paragraphs("end", 60));
        // The case of the folder and the four-letter extension matter here: tests reach this file
        // as "sub/page.htm" and "SUB/Page.HTM" too, and still expect its content.
        write("Sub/Page.html", "<TITLE>Sub page</TITLE><P>sub");
        write("Sub/other.html", "<TITLE>Sub other</TITLE><P>sub other");
        write("Sub/base.htm", "<TITLE>Based</TITLE><BASE HREF=\"DosPath\"><P>based");
        write("other.html", "<TITLE>Other</TITLE><P>other");
        write("broken.htm", "<TITLE>B</TITLE><P>x<!-- y");
        for (const char *page : {"a.htm", "b.htm", "c.htm", "d.htm"})
            write(page, "<TITLE>" + QByteArray(page) + "</TITLE>" + paragraphs(page, 40));
        write(longLink(), "<TITLE>Long</TITLE><P>far away");
        write("pic.gif", tinyGif);
        showViewer(400, 300);
        // Ten entries are more than any test here visits, so nothing falls off the end unless a
        // test sets a smaller depth itself.
        viewer.setHistoryMaxCount(10);
    }

    // Creates missing folders on the way, so "Sub/Page.html" needs no preparation. The file is
    // closed when the function returns, which puts the content on disk before the viewer reads it.
    // A failed ASSERT leaves this helper and not the calling test.
    void write(const QByteArray &name, const QByteArray &content)
    {
        const QString path = root + QString::fromLatin1(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Gives the bare file names in the order of the history, the latest place first. Visiting a
    // and then b gives "b.htm", "a.htm". Folders are cut off, so tests that care about them look
    // at CurrentFile.
    QStringList history() const
    {
        QStringList names;
        for (int i = 0; i < viewer.HistoryFiles().Count(); ++i)
            names << QFileInfo(viewer.HistoryFiles().Strings(i)).fileName();
        return names;
    }

    // The page shown must hold the anchor, because the entry found is used directly. Top depends
    // on the layout, so it is asked for after the load and not kept from an earlier one.
    int anchorTop(const char *name) { return viewer.NameList().Find(name)->Top; }

    // Follows a link the way a mouse-up does: errors end in a message box.
    void click(const QByteArray &link)
    {
        lunet::guard([&] { viewer.Follow(link); });
    }

    // Removes the folder with all its pages when the test object is destroyed.
    QTemporaryDir site;
    QString root;
};

// ---- Loads --------------------------------------------------------------

TEST_F(SiteTest, AnEmptyNameLoadsNothing)
{
    viewer.DisplayFile("index.htm");
    int events = 0;
    // Set after the first load, so the count covers the empty name alone.
    viewer.OnProcessing = [&](bool) { ++events; };
    viewer.DisplayFile("");
    EXPECT_EQ(events, 0);
    EXPECT_EQ(viewer.DocTitle(), "Index");
}

TEST_F(SiteTest, AMissingFileChangesNothing)
{
    viewer.DisplayFile("index.htm");
    viewer.ScrollBox()->setVertPosition(40);
    const int sections = viewer.Document().Count();
    // A cursor other than the default shows whether the failed load puts back the one it found; a
    // plain reset to the default would not pass the check below.
    lunet::Application::setScreenCursor(lunet::crHSplit);
    try {
        viewer.DisplayFile("missing.htm#x");
        ADD_FAILURE() << "no error";
    } catch (const lunet::EInOutError &error) {
        // The message carries the name as it was asked for, without the anchor and without a
        // folder. A link that is followed names the full path instead.
        EXPECT_EQ(error.message(), "Can't locate file: missing.htm");
    }
    EXPECT_EQ(viewer.Document().Count(), sections);
    EXPECT_EQ(viewer.DocTitle(), "Index");
    EXPECT_EQ(viewer.CurrentFile(), root + "index.htm");
    EXPECT_EQ(viewer.VScrollPosition(), 40);
    EXPECT_EQ(history(), QStringList{"index.htm"});
    EXPECT_EQ(lunet::Application::screenCursor(), lunet::crHSplit);
    EXPECT_FALSE(viewer.Processing());
    // A load that works after the failed one shows that no busy state was left behind to block it.
    viewer.DisplayFile("other.html");
    EXPECT_EQ(viewer.DocTitle(), "Other");
}

TEST_F(SiteTest, AnAnchorAfterTheNameScrollsToItsSection)
{
    // The page spells the name "part2" and the request "Part2", so the anchor must be found
    // without regard to case.
    viewer.DisplayFile("index.htm#Part2");
    // Rules out a position of 0, with which the next check would also pass if nothing had
    // scrolled.
    EXPECT_GT(anchorTop("PART2"), 0);
    EXPECT_EQ(viewer.VScrollPosition(), anchorTop("PART2"));
    EXPECT_EQ(viewer.CurrentFile(), root + "index.htm");
}

TEST_F(SiteTest, ABrokenPageIsShownAndItsErrorPassedOnOnce)
{
    user().expectMessage("Open Comment at End of HTML File");
    // The load throws after the page is in place, and guard turns the exception into the message
    // expected above. No message left pending means that it was shown.
    lunet::guard([&] { viewer.DisplayFile("broken.htm"); });
    EXPECT_EQ(user().pending(), 0);
    EXPECT_EQ(viewer.DocTitle(), "B");
    EXPECT_EQ(viewer.CurrentFile(), root + "broken.htm");
    // The flag must be down even though the load ended in an exception.
    EXPECT_FALSE(viewer.Processing());
    EXPECT_GT(viewer.Document().Count(), 0);
}

TEST_F(SiteTest, NoLoadStartsInsideALayout)
{
    // The handler asks for another page when the layout of the first begins. That nested call has
    // to be ignored: if it ran, the title would be "Other" and the history would hold a second
    // entry.
    viewer.OnProcessing = [&](bool on) {
        if (on)
            viewer.DisplayFile("other.html");
    };
    viewer.DisplayFile("index.htm");
    EXPECT_EQ(viewer.DocTitle(), "Index");
    EXPECT_EQ(history(), QStringList{"index.htm"});
}

TEST_F(SiteTest, DisplayLinesEmptiesTheHistoryAndTheFile)
{
    viewer.DisplayFile("index.htm");
    viewer.DisplayFile("other.html");
    ASSERT_EQ(history().size(), 2);
    int events = 0;
    // Attached after both loads. Dropping two entries is reported as one change, not one for each
    // entry.
    viewer.OnHistoryChange = [&] { ++events; };
    viewer.DisplayLines({"<TITLE>Lines</TITLE>", "<P>text"});
    EXPECT_EQ(events, 1);
    EXPECT_EQ(viewer.HistoryFiles().Count(), 0);
    EXPECT_EQ(viewer.HistoryPos(), 0);
    EXPECT_EQ(viewer.CurrentFile(), "");
    EXPECT_EQ(viewer.DocTitle(), "Lines");
}

TEST_F(SiteTest, ImagesOfLinesResolveAgainstTheCurrentFolder)
{
    // The set-up comes before the image library is bound, and the end of the test undoes both in
    // reverse order.
    InitHtmlsubs();
    ASSERT_TRUE(BindImageLibrary(QStringLiteral(LUNET_BIN_DIR "/libimglib30.so"), 24));
    viewer.setViewImages(true);
    // Makes Sub the folder of the last page. The picture exists only in the site's root, so it can
    // be found only if the lines shown next do not inherit that folder.
    viewer.DisplayFile("Sub/Page.html");
    viewer.DisplayLines({"<IMG SRC=\"pic.gif\">"});
    auto *text = dynamic_cast<TSection *>(viewer.Document()[0]);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->Images.Count(), 1);
    const lunet::TBitmap *shown = text->Images[0]->ImageBitmap();
    ASSERT_NE(shown, nullptr);
    // An image that failed to load holds a bitmap as well, so a bitmap that is not null proves
    // nothing by itself. This check and the size of 1 x 1 show that the real picture was read.
    EXPECT_FALSE(text->Images[0]->HoldsErrorBitmap());
    EXPECT_EQ(shown->Width(), 1);
    EXPECT_EQ(shown->Height(), 1);
    UnbindImageLibrary();
    DoneHtmlsubs();
}

TEST_F(SiteTest, AMissingPictureIsOpenedOncePerPage)
{
    // Static because the reader below is a lambda without captures and can reach no local
    // variable. It is set to 0 separately, since a static keeps its value when the test is
    // repeated in one process.
    static int opened = 0;
    opened = 0;
    TImageLibrary library;
    library.ReadGif = [](const char *, int16_t, int16_t, ImgBitmap **, ImgPalette **, ImgProgress,
                         int16_t) -> int16_t {
        ++opened;
        return IMG_UNREADABLE;
    };
    InitHtmlsubs();
    BindImageLibrary(library, 24);
    viewer.setViewImages(true);
    QStringList page;
    for (int i = 0; i < 100; ++i)
        page << "<IMG SRC=\"missing.gif\" ALT=\"gone\">";
    viewer.DisplayLines(page);
    auto *text = dynamic_cast<TSection *>(viewer.Document()[0]);
    ASSERT_NE(text, nullptr);
    // All 100 tags become images with the error bitmap, yet the reader is called once: the failure
    // is remembered for the rest of the page.
    ASSERT_EQ(text->Images.Count(), 100);
    for (const TImageObj *image : text->Images)
        EXPECT_TRUE(image->HoldsErrorBitmap());
    EXPECT_EQ(opened, 1);
    // A new page tries the name again.
    viewer.DisplayLines(page);
    // The count goes from 1 to 2, so the remembered failure ends with the page and a picture that
    // has turned up since can be shown.
    EXPECT_EQ(opened, 2);
    UnbindImageLibrary();
    DoneHtmlsubs();
}

// ---- Following links ----------------------------------------------------

TEST_F(SiteTest, LinksFromTheIndex)
{
    struct Case {
        QByteArray link;
        QString file;  // CurrentFile afterwards, below the site
        int entries;   // history entries afterwards (1 after the index load)
        bool atAnchor; // scrolled to part 2
        bool offered;  // OnHotSpotClick saw the link
    };
    const QByteArray longOne = longLink();
    // The index load makes 1 entry, and a jump to an anchor or to another page adds one. An
    // unknown anchor, the page already shown, a picture and a mail link add none. Followed names
    // come out in lower case with a three-letter extension, as in "Sub/Page.html" to
    // "sub/page.htm", while "other.HTML" is not followed at all. A page without the anchor asked
    // for is still loaded.
    const std::vector<Case> cases = {
        {"#PART2", "index.htm", 2, true, true},
        {"#part2", "index.htm", 2, true, true},
        {"#nothere", "index.htm", 1, false, true},
        {"index.htm", "index.htm", 1, false, true},
        {"Sub/Page.html", "sub/page.htm", 2, false, true},
        {"other.html", "other.htm", 2, false, true},
        {"other.HTML", "index.htm", 1, false, true},
        {"pic.gif", "index.htm", 1, false, true},
        {"mailto:x@y.z", "index.htm", 1, false, true},
        {longOne, QString::fromLatin1(longOne), 2, false, true},
        {"other.html#part2", "other.htm", 2, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // Empties the history and the current file, so the entries of one case do not count in the
        // next.
        viewer.DisplayLines({});
        viewer.DisplayFile("index.htm");
        QStringList offered;
        // Attached after the index load and leaves its bool alone, so the viewer goes on to follow
        // the link itself.
        viewer.OnHotSpotClick = [&](const QString &src, bool &) { offered << src; };
        viewer.Follow(c.link);
        // The handler refers to a variable of this loop pass and must be gone before that variable
        // is.
        viewer.OnHotSpotClick = nullptr;
        EXPECT_EQ(viewer.CurrentFile(), root + c.file);
        EXPECT_EQ(viewer.HistoryFiles().Count(), c.entries);
        if (c.atAnchor) {
            EXPECT_EQ(viewer.VScrollPosition(), anchorTop("PART2"));
        } else if (c.file == "index.htm") {
            EXPECT_EQ(viewer.VScrollPosition(), 0);
        }
        // The owner sees each link exactly once and as written, not in the changed spelling that
        // CurrentFile has.
        EXPECT_EQ(offered, QStringList{QString::fromLatin1(c.link)});
    }
}

TEST_F(SiteTest, ALinkTheOwnerHandlesIsNotFollowed)
{
    viewer.DisplayFile("index.htm");
    viewer.OnHotSpotClick = [](const QString &, bool &handled) { handled = true; };
    // Both kinds of link are tried. The page link would change CurrentFile, the anchor would move
    // the view away from 0.
    viewer.Follow("other.html");
    viewer.Follow("#part2");
    EXPECT_EQ(viewer.CurrentFile(), root + "index.htm");
    EXPECT_EQ(viewer.VScrollPosition(), 0);
}

TEST_F(SiteTest, TheClickedLinkIsFollowedWhateverTheMouseDidMeanwhile)
{
    viewer.DisplayFile("index.htm");
    // The owner's handler runs a modal window; the mouse leaves the link.
    viewer.OnHotSpotClick = [&](const QString &, bool &) {
        QTest::mouseMove(reinterpret_cast<QWidget *>(viewer.PaintPanel()), QPoint(5, 5));
        EXPECT_TRUE(viewer.CoveredLink().isEmpty());
    };
    // Follow has to work from the link it was given. The covered link is empty by the time the
    // handler returns, so reading it there would lead nowhere.
    viewer.Follow("other.html");
    EXPECT_EQ(viewer.CurrentFile(), root + "other.htm");
}

TEST_F(SiteTest, ALinkToAMissingPageNamesItAndChangesNothing)
{
    viewer.DisplayFile("index.htm");
    viewer.ScrollBox()->setVertPosition(30);
    user().expectMessage("Can't locate file: " + root + "missing.htm");
    // The anchor is cut off before the file is looked for, so the message names missing.htm
    // without "#x".
    click("missing.htm#x");
    EXPECT_EQ(user().pending(), 0);
    EXPECT_EQ(viewer.CurrentFile(), root + "index.htm");
    EXPECT_EQ(viewer.VScrollPosition(), 30);
    EXPECT_EQ(history(), QStringList{"index.htm"});
}

TEST_F(SiteTest, RelativeLinksOfAPageInAFolderResolveThere)
{
    viewer.DisplayFile("Sub/Page.html");
    // A page of this name exists in Sub and in the root. The titles "Sub other" and "Other" tell
    // which one was opened.
    viewer.Follow("other.html");
    EXPECT_EQ(viewer.CurrentFile(), root + "Sub/other.htm");
    EXPECT_EQ(viewer.DocTitle(), "Sub other");
    // Under BASE HREF "DosPath" a relative link counts from the current folder.
    viewer.DisplayFile("Sub/base.htm");
    viewer.Follow("other.html");
    EXPECT_EQ(viewer.CurrentFile(), root + "other.htm");
    EXPECT_EQ(viewer.DocTitle(), "Other");
}

TEST_F(SiteTest, CurrentFileIsTheNameAsAskedAndExpanded)
{
    // Backslashes count as separators, "Sub\.." cancels out and "." is dropped, which leaves
    // SUB/Page.HTM. The letters stay as asked for, although the file on disk is Sub/Page.html.
    viewer.DisplayFile("Sub\\..\\SUB\\.\\Page.HTM");
    EXPECT_EQ(viewer.CurrentFile(), root + "SUB/Page.HTM");
    EXPECT_EQ(viewer.DocTitle(), "Sub page");
    // The same file by another spelling of the link is not loaded again.
    int layouts = 0;
    // Adds 1 for a start and 0 for an end, so the sum is the number of layouts begun.
    viewer.OnProcessing = [&](bool on) { layouts += on; };
    viewer.Follow(".\\Page.HTM");
    EXPECT_EQ(layouts, 0);
}

// ---- History ------------------------------------------------------------

TEST_F(SiteTest, TheHistoryKeepsItsDepthAndDropsWhatWasAhead)
{
    // Visiting a, b and c at a depth of 2 pushes a out. Going back to b puts c ahead, and
    // following d from there drops c, which gives d, b at position 0.
    viewer.setHistoryMaxCount(2);
    viewer.DisplayFile("a.htm");
    viewer.Follow("b.htm");
    viewer.Follow("c.htm");
    EXPECT_EQ(history(), (QStringList{"c.htm", "b.htm"}));
    viewer.setHistoryPos(1);
    EXPECT_EQ(viewer.CurrentFile(), root + "b.htm");
    viewer.Follow("d.htm");
    EXPECT_EQ(history(), (QStringList{"d.htm", "b.htm"}));
    EXPECT_EQ(viewer.HistoryPos(), 0);
}

TEST_F(SiteTest, WithoutDepthNoHistoryIsKept)
{
    viewer.setHistoryMaxCount(0);
    int events = 0;
    // With a depth of 0 the pages still change, but no entry is made and so no change is reported.
    viewer.OnHistoryChange = [&] { ++events; };
    viewer.DisplayFile("a.htm");
    viewer.Follow("b.htm");
    viewer.Follow("#nothing");
    EXPECT_EQ(viewer.CurrentFile(), root + "b.htm");
    EXPECT_EQ(viewer.HistoryFiles().Count(), 0);
    EXPECT_EQ(events, 0);
}

TEST_F(SiteTest, BackAndForthRestoreThePlacesLeft)
{
    viewer.DisplayFile("index.htm");
    // The position belongs to the entry being left: 50 is stored when the link is followed and
    // comes back with the page.
    viewer.ScrollBox()->setVertPosition(50);
    viewer.Follow("other.html");
    int events = 0;
    viewer.OnHistoryChange = [&] { ++events; };
    viewer.setHistoryPos(1);
    EXPECT_EQ(viewer.CurrentFile(), root + "index.htm");
    EXPECT_EQ(viewer.VScrollPosition(), 50);
    EXPECT_EQ(events, 1);
    viewer.setHistoryPos(0);
    EXPECT_EQ(viewer.CurrentFile(), root + "other.htm");
    // Out of range, or the same entry: nothing.
    viewer.setHistoryPos(2);
    viewer.setHistoryPos(-1);
    viewer.setHistoryPos(0);
    // One change for going back and one for going forward. With two entries the valid positions
    // are 0 and 1, so 2 and -1 do nothing, and neither does 0, the current one.
    EXPECT_EQ(events, 2);
}

TEST_F(SiteTest, AnEntryWhoseFileIsGoneRaisesAndStays)
{
    viewer.DisplayFile("a.htm");
    viewer.Follow("b.htm");
    ASSERT_TRUE(QFile::remove(root + "a.htm"));
    // The exception must come before anything is changed: position, page and both entries are as
    // they were, and the entry of the deleted file is kept.
    EXPECT_THROW(viewer.setHistoryPos(1), lunet::EInOutError);
    EXPECT_EQ(viewer.HistoryPos(), 0);
    EXPECT_EQ(viewer.CurrentFile(), root + "b.htm");
    EXPECT_EQ(history(), (QStringList{"b.htm", "a.htm"}));
    EXPECT_FALSE(viewer.Processing());
}

TEST_F(SiteTest, TextShownByLinesIsNoPlaceToComeBackTo)
{
    viewer.DisplayLines({paragraphs("line", 30), "<A NAME=\"x\">x</A>", paragraphs("line", 60)});
    // The jump moves the view but leaves no entry, because the text came from no file that could
    // be loaded again. The page followed next is therefore the first entry.
    viewer.Follow("#x");
    ASSERT_GT(viewer.VScrollPosition(), 0);
    EXPECT_EQ(viewer.HistoryFiles().Count(), 0);
    viewer.Follow("a.htm");
    EXPECT_EQ(history(), QStringList{"a.htm"});
}

TEST_F(SiteTest, ABrokenPageStillCountsAsAMove)
{
    viewer.DisplayFile("a.htm");
    user().expectMessage("Open Comment at End of HTML File");
    // The error is raised after the page is shown, so the history must be brought up to date on
    // that way out too. Otherwise broken.htm would be on screen without an entry.
    click("broken.htm");
    EXPECT_EQ(user().pending(), 0);
    EXPECT_EQ(history(), (QStringList{"broken.htm", "a.htm"}));
    EXPECT_EQ(viewer.HistoryPos(), 0);
    viewer.setHistoryPos(1);
    EXPECT_EQ(viewer.CurrentFile(), root + "a.htm");
    EXPECT_EQ(viewer.DocTitle(), "a.htm");
    // Forward again: the error comes with the page, and the move is made.
    user().expectMessage("Open Comment at End of HTML File");
    lunet::guard([&] { viewer.setHistoryPos(0); });
    EXPECT_EQ(viewer.HistoryPos(), 0);
    EXPECT_EQ(viewer.CurrentFile(), root + "broken.htm");
}

} // namespace
