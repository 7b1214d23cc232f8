// The page skeleton a new page starts as, built from the template's fields.
#include "platform/Clock.h"
#include "tools/NewPage.h"

#include <gtest/gtest.h>

using namespace lunet;

namespace {

// An afternoon hour tells 12-hour from 24-hour output, and day 21 cannot be mistaken for a month.
const QDateTime kCreated(QDate(2023, 12, 21), QTime(15, 4, 5));
const QString kComment = "<!-- Comments go here -- Created: 12/21/23  3:04:05 PM -->";
const QString kBody = R"(<BODY text="#000000" link="#FF0000" vlink="#008000" alink="#808080">)";

// Fixes the time and both formats, so the expected comment does not depend on the locale or the
// clock of the machine. The release in TearDown keeps the fixed clock from reaching other tests.
class NewPage : public ::testing::Test {
protected:
    void SetUp() override { ClockSeam::fix(kCreated, "M/d/yy", "h:mm:ss AP t"); }
    void TearDown() override { ClockSeam::release(); }
};

// Lines given in beforeCredit stand between the empty line and the credit line, which is where the
// mail link belongs.
QStringList startPage(const QString &body, const QStringList &beforeCredit = {})
{
    return QStringList{"<HTML>", "<TITLE>Web Page Title Here</TITLE>", body, kComment, ""} + beforeCredit +
           QStringList{CreditLine, "</BODY>", "</HTML>"};
}

TEST_F(NewPage, FieldsMakeTheWholePage)
{
    const QString longTitle(300, u'T');
    // An emptied colour drops its attribute, and a background colour typed without # gets one. A
    // background loses its folder and is lowered, so C:\PICS\Stars.GIF becomes stars.gif.
    const struct {
        const char *name;
        std::function<void(TNewPageFields &)> fill;
        QStringList page;
    } cases[] = {
        {"start values", [](TNewPageFields &) {}, startPage(kBody)},
        {"every colour emptied",
         [](TNewPageFields &f) { f.textColor = f.linkColor = f.vLinkColor = f.aLinkColor = f.bgColor = ""; },
         startPage("<BODY>")},
        {"a background typed with its folder", [](TNewPageFields &f) { f.background = R"(C:\PICS\Stars.GIF)"; },
         startPage(R"(<BODY BACKGROUND="stars.gif"  text="#000000" link="#FF0000" vlink="#008000" alink="#808080">)")},
        {"a background colour as typed", [](TNewPageFields &f) { f.bgColor = "ffffff"; },
         startPage(R"(<BODY text="#000000" link="#FF0000" vlink="#008000" alink="#808080" bgcolor="#ffffff">)")},
        {"a mail address in capitals", [](TNewPageFields &f) { f.email = "John@X.COM"; },
         startPage(kBody, {R"(<a href="mailto:john@x.com">Click here to send us an email message</a>)"})},
        {"only A-Z are lowered", [](TNewPageFields &f) { f.email = QString::fromUtf8("JOSÉ@X.COM"); },
         startPage(kBody, {QString::fromUtf8(R"(<a href="mailto:josÉ@x.com">Click here to send us an email message</a>)")})},
    };
    for (const auto &c : cases) {
        // Fresh fields for each case, so a change made by one does not carry over into the next.
        TNewPageFields fields;
        c.fill(fields);
        EXPECT_EQ(newPageLines(fields, kCreated), c.page) << c.name;
    }
}

TEST_F(NewPage, NoLineIsCut)
{
    TNewPageFields fields;
    fields.title = QString(300, u'T');
    fields.comments = QString(300, u'c');
    fields.background = QString(300, u'b') + ".gif";
    const QStringList page = newPageLines(fields, kCreated);
    EXPECT_EQ(page[1], "<TITLE>" + fields.title + "</TITLE>");
    // mid(6) drops the opening of the tag with its blank, so the start colours follow the
    // background after two blanks.
    EXPECT_EQ(page[2], R"(<BODY BACKGROUND=")" + fields.background + R"("  )" + kBody.mid(6));
    EXPECT_EQ(page[3], "<!-- " + fields.comments + " -- Created: 12/21/23  3:04:05 PM -->");
}

TEST_F(NewPage, TheCommentTakesTheLocalesDateAndTimeWithoutTheZone)
{
    // The zone is taken out together with the blank next to it, at either end of the format.
    // Letters in quotes are plain text, so 'tt' stays.
    const struct {
        QString timeFormat, time;
    } cases[] = {
        {"h:mm:ss AP t", "3:04:05 PM"},
        {"HH:mm:ss tttt", "15:04:05"},
        {"t HH:mm", "15:04"},
        {"HH 'tt' mm", "15 tt 04"},
    };
    for (const auto &c : cases) {
        ClockSeam::fix(kCreated, "M/d/yy", c.timeFormat);
        EXPECT_EQ(TimeToStr(kCreated.time()), c.time) << c.timeFormat.toStdString();
    }
    ClockSeam::fix(kCreated, "M/d/yy", "h:mm:ss AP t");
    // Now() answers the fixed time, so the comment comes out exactly as from kCreated.
    EXPECT_EQ(newPageLines({}, Now())[3], kComment);
}

// No clock is involved, so this needs no fixture. A drive with a colon counts as a folder even
// without a slash, and the case of the name is kept.
TEST(NewPageNames, APictureLosesItsFolderOfEitherKind)
{
    const struct {
        QString name, file;
    } cases[] = {
        {R"(C:\PICS\Stars.GIF)", "Stars.GIF"},
        {"/tmp/p/Stars.GIF", "Stars.GIF"},
        {"D:Stars.GIF", "Stars.GIF"},
        {"Stars.GIF", "Stars.GIF"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withoutFolder(c.name), c.file) << c.name.toStdString();
}

} // namespace
