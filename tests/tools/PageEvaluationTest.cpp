// The evaluator's reading of a page, without its window.
#include "tools/PageEvaluation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace evaluation;

namespace {

TEST(ValueScan, TakesTheNextQuotedTextAtEachOccurrence)
{
    // After each occurrence of the word, the next quoted text is the value, even if it belongs to
    // another attribute, as with alt. Without a closing quote the value runs to the line end less
    // one character, so a.gif gives a.gi. The search goes on right behind the word, so the src
    // inside src.gif counts again; it meets the closing quote and gives an empty value.
    const struct {
        QString line;
        QStringList values;
    } cases[] = {
        {R"(<img src="a.gif"><img src="b.gif">)", {"a.gif", "b.gif"}},
        {R"(<img src="a.gif)", {"a.gi"}},
        {R"(<img src=a.gif alt="x">)", {"x"}},
        {R"(<img src=a.gif>)", {""}},
        {R"(<img src="src.gif">)", {"src.gif", ""}},
        {R"(<img src=")", {""}},
        {"<img>", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scanValues(c.line, "src"), c.values) << c.line.toStdString();
}

TEST(ValueScan, LowerCasesOnlyAToZ)
{
    // The folder does not exist, so the picture is reported missing, and that list shows the name
    // as the scan lowered it: the accented capital stays.
    const Report report = evaluatePage({QString::fromUtf16(u"<IMG SRC=\"CAF\u00C9.GIF\">")}, "/nowhere/");
    EXPECT_EQ(report.filesMissing, QStringList({QString::fromUtf16(u"caf\u00C9.gif")}));
}

TEST(ValueScan, TitlesRunToTheNextTagOrToTheLineEndLessOne)
{
    EXPECT_EQ(titleOf("<title>My Page</title>"), "My Page");
    // Without a following tag the last character is dropped, so ab gives a; with nothing behind
    // the title tag the result is empty. A line without the tag gives nullopt, which keeps no
    // title apart from an empty one.
    EXPECT_EQ(titleOf("x<title>ab"), "a");
    EXPECT_EQ(titleOf("<title></title>"), "");
    EXPECT_EQ(titleOf("<title>"), "");
    EXPECT_EQ(titleOf("<head>"), std::nullopt);
}

TEST(ValueScan, ALinkNeedsOneBlank)
{
    // Two blanks between a and href hide the link from the scan, so the details hold nothing but
    // the four status lines.
    const Report report = evaluatePage({R"(<a  href="x.htm">)"}, "/nowhere/");
    EXPECT_TRUE(report.links.isEmpty());
    EXPECT_EQ(report.details.size(), 4) << "status lines only";
}

TEST(ValueScan, OutsideLinksAreEachOnceLowerCaseAndNeverEmpty)
{
    // Both links of the first line are lowered to a.htm before they are compared, so they count as
    // one.
    EXPECT_EQ(outsideLinks({R"(<a href="A.htm">x</a> <A HREF="a.htm">)", R"(<a href="">)", R"(<a href="b.htm">)"}),
              QStringList({"a.htm", "b.htm"}));
}

// A site holding "Images/Logo.GIF", "Page.html" and a folder "sub"; the
// current folder is the site, as after loading one of its pages.
class SiteFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(site.path()).mkpath("Images"));
        ASSERT_TRUE(QDir(site.path()).mkpath("sub"));
        for (const char *name : {"Images/Logo.GIF", "Page.html"}) {
            QFile file(site.filePath(name));
            // Opening for writing creates an empty file, which is enough, since these tests depend
            // on names and not on contents.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The current folder belongs to the whole process. TearDown returns to the old one before
        // the temporary site is removed.
        folder = QDir::currentPath();
        QDir::setCurrent(site.path());
    }
    void TearDown() override { QDir::setCurrent(folder); }
    Report evaluate(const QStringList &lines) { return evaluatePage(lines, site.path() + "/"); }
    // The findings, without the status lines.
    static QStringList findings(const Report &r)
    {
        QStringList lines = r.details;
        // The status lines begin with fixed words, so they can be dropped by prefix while the
        // findings keep their order.
        lines.removeIf([](const QString &l) { return l.startsWith("Searching for "); });
        return lines;
    }

    QTemporaryDir site;
    QString folder;
};

TEST_F(SiteFiles, PicturesAreLookedUpUnderThePageFolderAnyCaseAndOnlyOnce)
{
    const Report r = evaluate({"", "", R"(<IMG SRC="images/logo.gif">)", "", R"(<img src="images/logo.gif">)",
                               R"(<img src="sub">)"});
    EXPECT_EQ(r.filesFound, QStringList({"images/logo.gif"}));
    EXPECT_EQ(r.filesMissing, QStringList({"sub"})) << "a folder is no picture";
    EXPECT_EQ(findings(r), QStringList({"3: images/logo.gif", "5: images/logo.gif", "6: sub(Did not locate.)"}));
}

TEST_F(SiteFiles, APictureIsNewUntilAListHoldsItWhole)
{
    const Report r = evaluate({R"(<img src="data.gif"><img src="a.gif">)", R"(<img src="a.gif">)"});
    EXPECT_EQ(r.filesMissing, QStringList({"data.gif", "a.gif"}));
    EXPECT_EQ(findings(r), QStringList({"1: data.gif(Did not locate.)", "1: a.gif(Did not locate.)", "2: a.gif"}));
}

TEST_F(SiteFiles, APictureNamedLikeTheTitleIsStillTested)
{
    // The title text must not count as a picture already seen, or logo would never be looked up.
    const Report r = evaluate({"<title>logo</title>", R"(<img src="logo">)"});
    EXPECT_EQ(r.filesMissing, QStringList({"logo"}));
}

TEST_F(SiteFiles, LinksAreLookedUpByThePageNameBeforeTheMarker)
{
    // Page.html on disk satisfies page.htm in either case, and the part from # on plays no role in
    // the lookup. A bare #top needs no file but a marker in this page; there is none, so top goes
    // into missingPages.
    const Report r = evaluate({R"(<a href="PAGE.HTM">)", R"(<a href="page.htm#top">)", R"(<a href="gone.htm#top">)",
                               R"(<a href="#top">)", R"(<a href="http://a.com/page.htm">)"});
    EXPECT_EQ(findings(r), QStringList({"1: page.htm", "2: page.htm#top", "3: gone.htm#top(Did not locate.)",
                                        "4: #top", "5: http://a.com/page.htm(Did not locate.)"}));
    EXPECT_EQ(r.missingPages, QStringList({"top"}));
}

TEST_F(SiteFiles, TwoLinksToOneTargetGiveOneItemAndTwoFindings)
{
    // The first link comes before its marker, so targets can be compared with markers only once
    // the whole page has been read. The name without quotes adds a remark but no second marker.
    const Report r = evaluate({R"(<a href="#m">)", R"(<a href="#m"><a name="m">)", R"(<a name="m"><a name=m>)"});
    EXPECT_EQ(r.links, QStringList({"#m"}));
    EXPECT_EQ(r.pageMarkers, QStringList({"m"}));
    EXPECT_EQ(findings(r), QStringList({"1: #m", "2: #m", "2: m", "3: m", "3: Appears to be a name without quotes"}));
    EXPECT_TRUE(r.missingPages.isEmpty());
}

} // namespace
