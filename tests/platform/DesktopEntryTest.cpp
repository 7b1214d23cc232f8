// Desktop entries: finding one by its id, reading its Exec line, and the
// command it gives for a link.
#include "platform/DesktopEntry.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

namespace lunet {
namespace {

using test::TestDesktop;

// Each case is passed to execCommand with the same link, and the argument list it returns is
// compared whole. The link has to arrive unchanged in a single argument, whatever characters it
// holds.
TEST(DesktopEntry, TheExecLineGivesTheProgramAndTheLinkAsOneArgument)
{
    // The blanks, both kinds of quote, the semicolon, the $( ) and the backquotes would each split
    // or alter the link if it were parsed again after being put into the line.
    const QString link = R"(mailto:a b"c';d $(x) `y`)";
    // %u, %U and %f become the link, even inside a word, while %i, %c and %k vanish without
    // leaving an empty argument. A line without a link code gets the link appended, so "mail -new"
    // gives mail, -new, link. The result is an empty list when there is no program to run: a blank
    // line, an unclosed quote, or a line that starts with %u.
    const struct {
        const char *exec;
        QStringList command;
    } cases[] = {
        {"mail %u", {"mail", link}},
        {"/usr/bin/mail --compose %U", {"/usr/bin/mail", "--compose", link}},
        {"mail  --to=%u", {"mail", "--to=" + link}},
        {R"("/opt/My Mail/mail" "a \"b\" \$c \`d\` \\e" %u)", {"/opt/My Mail/mail", R"(a "b" $c `d` \e)", link}},
        {R"(mail "" %u)", {"mail", "", link}},
        {"mail %i %c %k -x %u", {"mail", "-x", link}},
        {"mail 100%% %f", {"mail", "100%", link}},
        {"mail", {"mail", link}},
        {"mail -new", {"mail", "-new", link}},
        {"", {}},
        {"   ", {}},
        {R"("mail %u)", {}},
        {"%u mail", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(execCommand(c.exec, link), c.command) << c.exec;
}

TEST(DesktopEntry, ReadsTheExecKeyOfTheMainGroupWithItsEscapesUndone)
{
    TestDesktop desktop;
    // In the escapes case the file holds my\smail and four backslashes. \s becomes a blank and
    // each pair becomes one backslash, so two are left. Exec[de] and TryExec are other keys, and
    // an Exec outside the main group does not count.
    const struct {
        const char *name;
        QByteArray text;
        QString exec;
    } cases[] = {
        {"plain", "[Desktop Entry]\nName=Mail\nExec=mail %u\n", "mail %u"},
        {"blanks around =", "[Desktop Entry]\nExec = mail %u\n", "mail %u"},
        {"escapes", "[Desktop Entry]\nExec=my\\smail \\\\\\\\x %u\n", "my mail \\\\x %u"},
        {"other groups first", "[Desktop Action New]\nExec=wrong\n[Desktop Entry]\nExec[de]=falsch\nTryExec=x\nExec=mail\n",
         "mail"},
        {"only another group", "[Desktop Entry]\nName=Mail\n[Desktop Action New]\nExec=wrong\n", ""},
        {"not an entry", "Exec=mail\n", ""},
    };
    for (const auto &c : cases) {
        const QString file = desktop.root() + "/entry.desktop";
        TestDesktop::write(file, c.text);
        EXPECT_EQ(desktopEntryExec(file), c.exec) << c.name;
    }
    EXPECT_EQ(desktopEntryExec(desktop.root() + "/missing.desktop"), "");
}

TEST(DesktopEntry, IsFoundByItsIdInTheDataFolders)
{
    TestDesktop desktop;
    const QString apps = desktop.root() + "/data/applications/";
    desktop.addEntry("mail.desktop", "mail");
    // A subfolder is part of the id, joined with a dash: vendor/post.desktop is found as
    // vendor-post.desktop.
    desktop.addEntry("vendor/post.desktop", "post");
    const QString system = desktop.root() + "/system-data/applications/";
    QDir().mkpath(system);
    // The same id as in the user's folder, so the lookup has two candidates to choose from.
    TestDesktop::write(system + "mail.desktop", "[Desktop Entry]\nExec=other\n");
    TestDesktop::write(system + "other.desktop", "[Desktop Entry]\nExec=other\n");

    EXPECT_EQ(desktopEntryFile("mail.desktop"), apps + "mail.desktop") << "the user's folder comes first";
    EXPECT_EQ(desktopEntryFile("vendor-post.desktop"), apps + "vendor/post.desktop");
    EXPECT_EQ(desktopEntryFile("other.desktop"), system + "other.desktop");
    // Neither a path with a slash nor a file name without its folder's prefix is an id.
    for (const char *id : {"missing.desktop", "vendor/post.desktop", "", "post.desktop"})
        EXPECT_EQ(desktopEntryFile(id), "") << id;
}

} // namespace
} // namespace lunet
