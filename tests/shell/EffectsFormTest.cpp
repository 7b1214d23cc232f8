// The element dialog on the real main window, driven by a scripted user:
// the page text and the caret are compared whole.
#include "tests/shell/MainWindowFixture.h"

#include "platform/Application.h"
#include "platform/BitBtn.h"
#include "platform/CheckBox.h"
#include "platform/Exceptions.h"
#include "platform/Memo.h"
#include "platform/SpinEdit.h"
#include "tests/support/FormCheck.h"
#include "tools/EffectsForm.h"
#include "tools/EvaluateForm.h"
#include "tools/SimpleForm.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <csignal>
#include <sys/resource.h>

using namespace lunet;

namespace {

// The dialog counting its preview loads; it can be made to fail one.
class CountingEffects : public TEffectsForm {
public:
    using TEffectsForm::TEffectsForm;
    int loads = 0;
    bool failNext = false;

protected:
    void displayPreview(const QStringList &lines) override
    {
        // The flag is cleared before the throw, so exactly one load fails and the next goes
        // through. A load failed this way is not counted.
        if (failNext) {
            failNext = false;
            throw EInOutError("preview failed");
        }
        ++loads;
        TEffectsForm::displayPreview(lines);
    }
};

// The base for the dialog's tests: page, caret and dialog are reached through the helpers below,
// and the globals and the working folder are put back afterwards.
class EffectsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The dialog is built here by hand so that the global EffectsForm, which the main window's
        // commands use, is the counting subclass. dialog points to the same object with its fuller
        // type.
        EffectsForm = dialog = new CountingEffects(Form1);
        dialog->create();
        PageFolder = programFolder.path() + "/";
        // The working folder belongs to the whole process and adding an image changes it, so
        // TearDown needs the old one.
        oldFolder = QDir::currentPath();
    }
    void TearDown() override
    {
        QDir::setCurrent(oldFolder);
        PageWizardOn = false;
        MainWindowTest::TearDown();
    }

    // Lines are joined with CR LF, so each break counts as two in selStart. The text is set before
    // the selection, whose positions refer to it.
    static void setPage(const QStringList &lines, int selStart, int selLength = 0)
    {
        Form1->WebPage->setText(lines.join("\r\n"));
        Form1->WebPage->setFocus();
        Form1->WebPage->setSelStart(selStart);
        Form1->WebPage->setSelLength(selLength);
    }
    static QString page() { return Form1->WebPage->Text(); }
    static int caret() { return Form1->WebPage->SelStart(); }

    // Runs a main-window command; body acts on the dialog while it is up.
    void onDialog(void (TForm1::*command)(), const std::function<void(CountingEffects *)> &body)
    {
        // The body has to end with something that closes the dialog, usually a click on BitBtn1,
        // because the command returns only then. The checks after it find a dialog still open or a
        // scripted answer nobody asked for.
        whileModal<TEffectsForm>("EffectsForm", [command] { (Form1->*command)(); },
                                 [&](TEffectsForm *) { body(dialog); });
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(test::user().pending(), 0);
    }

    CountingEffects *dialog = nullptr;
    QString oldFolder;
};

TEST_F(EffectsTest, EveryPageShowsItsControlsWholeAndApart)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    for (int tab = 0; tab < 6; ++tab) {
        dialog->TabSet1->setTabIndex(tab);
        EXPECT_EQ(dialog->Notebook1->currentIndex(), tab);
        EXPECT_EQ(test::formFaults(dialog), QStringList()) << "tab " << tab;
    }
    dialog->TabSet1->setTabIndex(1);
    dialog->ToggleGridClick();
    EXPECT_TRUE(dialog->DataGrid->isVisible());

    dialog->Close();
}

TEST_F(EffectsTest, ACellBeingTypedCountsAtOnceIn8BitText)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->TabSet1->setTabIndex(1);
    dialog->ToggleGridClick();
    // Row 1, column 2 of the table, after the fixed headings.
    dialog->DataGrid->setCurrentCell(1, 2);
    // Model indexes are row first, while cellEditor takes the column first: index(1, 2) and
    // cellEditor(2, 1) are the same cell.
    dialog->DataGrid->edit(dialog->DataGrid->model()->index(1, 2));
    QWidget *editor = dialog->DataGrid->cellEditor(2, 1);
    ASSERT_NE(editor, nullptr);
    // The event carries the letter as text with no key code, so the test does not depend on a
    // keyboard layout.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ł"));
    QApplication::sendEvent(editor, &press);
    dialog->ViewEffect->click();
    EXPECT_EQ(dialog->HTMLTemp->logicalLines().value(3), "<td>&#322;</td>");
    dialog->Close();
}

TEST_F(EffectsTest, ASelectionOfAtMost154CharactersBecomesTheHeadingInItsPlace)
{
    // 76 + 2 + 76 = 154 characters with the line break, the longest selection that is still taken
    // over. The break is dropped on the way into the fields.
    const QString selection = QString(76, 'a') + "\r\n" + QString(76, 'b');
    setPage({"x" + selection + "y"}, 1, int(selection.size()));
    onDialog(&TForm1::Heading1Click, [&](CountingEffects *d) {
        const QString unbroken = QString(76, 'a') + QString(76, 'b');
        EXPECT_EQ(d->HeaderText->Text(), unbroken);
        EXPECT_EQ(d->Reference->Text(), unbroken);
        EXPECT_EQ(d->DocText->Text(), unbroken);
        d->BitBtn1->Click();
    });
    // The selected text is left on the clipboard with its break, though the heading has it
    // without.
    EXPECT_EQ(QApplication::clipboard()->text(), QString(selection).replace("\r\n", "\n"));
    EXPECT_EQ(page(), "x<h1>" + QString(76, 'a') + QString(76, 'b') + "</h1>y");
    EXPECT_EQ(caret(), 1);
}

TEST_F(EffectsTest, ALongerSelectionStaysAndTheTableGoesAboveItsLine)
{
    // One letter more makes 77 + 2 + 76 = 155, so the fields stay empty and the selection is not
    // replaced.
    const QString selection = QString(77, 'a') + "\r\n" + QString(76, 'b');
    setPage({"x" + selection + "y"}, 1, int(selection.size()));
    onDialog(&TForm1::InsertClick, [&](CountingEffects *d) {
        EXPECT_EQ(d->HeaderText->Text(), "");
        EXPECT_EQ(d->Reference->Text(), "");
        d->RowValue->setValue(1);
        d->ColumnValue->setValue(1);
        d->BitBtn1->Click();
    });
    EXPECT_EQ(page(), "<table border align=left cellspacing=2 >\r\n<tr>\r\n<td>Cell:1,1</td>\r\n</tr>\r\n</table>\r\n"
                      "x" + selection + "y");
    // Position 1 is counted from the start of the page, so it now lies in the table's first line
    // and not behind the x.
    EXPECT_EQ(caret(), 1);
}

TEST_F(EffectsTest, ATableAtLineTenTakesLinesTenOnwards)
{
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QString("L%1").arg(i);
    setPage(lines, Form1->WebPage->Text().size());
    // The page is set twice because LineIndex is evaluated before the call and needs the twelve
    // lines in place. Adding 1 puts the caret inside L10, not at its start, and the table must
    // still go above the whole line.
    setPage(lines, Form1->WebPage->LineIndex(10) + 1);
    onDialog(&TForm1::InsertClick, [&](CountingEffects *d) {
        d->RowValue->setValue(3);
        d->BitBtn1->Click();
    });
    // L0 to L9 stay above and L10 and L11 follow. Only the row count was set, so the two cells in
    // each row come from the dialog's own column count.
    QStringList expected = lines.mid(0, 10);
    expected << "<table border align=left cellspacing=2 >";
    for (int r = 1; r <= 3; ++r)
        expected << "<tr>" << QString("<td>Cell:%1,1</td>").arg(r) << QString("<td>Cell:%1,2</td>").arg(r) << "</tr>";
    expected << "</table>" << lines.mid(10);
    EXPECT_EQ(page(), expected.join("\r\n"));
}

TEST_F(EffectsTest, DocumentTextGoesInWholeAsOnePieceAtTheCaret)
{
    const QString rest(292, 'x');
    setPage({"[]"}, 1);
    onDialog(&TForm1::SomeText1Click, [&](CountingEffects *d) {
        d->DocText->setText("one\r\ntwo" + rest);
        d->DocBold->setChecked(true);
        d->BitBtn1->Click();
    });
    // The break between "one" and "two" is dropped, and the 298 characters left stand between the
    // tags on one line.
    EXPECT_EQ(page(), "[<b>onetwo" + rest + "</b>]");
    EXPECT_EQ(caret(), 1);
}

TEST_F(EffectsTest, AParagraphWrappedOnScreenIsOneLine)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->TabSet1->setTabIndex(4);
    const QString words = QString("hello world ").repeated(12).trimmed();
    dialog->DocText->setText(words);
    // Lines counts the lines as wrapped on screen. The test proves something only if the 143
    // characters really wrap, hence the check for at least three; elementLines must still give
    // one.
    ASSERT_GE(dialog->DocText->Lines.Count(), 3);
    EXPECT_EQ(dialog->elementLines(), QStringList{words});
    dialog->Close();
}

TEST_F(EffectsTest, EnterAddsExceptInTheDocumentTextAndEscDoesNothing)
{
    setPage({""}, 0);
    onDialog(&TForm1::Heading1Click, [&](CountingEffects *d) {
        d->HeaderText->setFocus();
        QTest::keyClick(d->HeaderText, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        QTest::keyClicks(d->HeaderText, "T");
        // Return in the heading field works as Add. onDialog checks that the dialog has closed, so
        // nothing more is needed here.
        QTest::keyClick(d->HeaderText, Qt::Key_Return);
    });
    EXPECT_EQ(page(), "<h1>T</h1>");

    onDialog(&TForm1::SomeText1Click, [&](CountingEffects *d) {
        d->DocText->setFocus();
        QTest::keyClicks(d->DocText, "a");
        QTest::keyClick(d->DocText, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        // In the document text Return is a line break like any other typed text, so the dialog
        // stays open and BitBtn1 has to close it.
        EXPECT_EQ(d->DocText->Text(), "a\r\n");
        d->BitBtn1->Click();
    });
}

TEST_F(EffectsTest, AListTooLargeForAPageIsRefused)
{
    setPage({"keep"}, 0);
    onDialog(&TForm1::ListType1Click, [&](CountingEffects *d) {
        d->Parents->setValue(100);
        // Taller than a page the viewer lays out.
        test::user().expectMessage("HTML file too large, display truncated");
        // Both messages are announced before the step that raises them, since each must be
        // answered while that step is still running: this change rebuilds the preview, and the
        // click on BitBtn1 tries to add the list.
        d->ChildValue->setValue(100);
        test::user().expectMessage("Text greater than 32K");
        d->BitBtn1->Click();
    });
    EXPECT_EQ(page(), "keep");
    EXPECT_FALSE(ViewerBusy);
}

TEST_F(EffectsTest, BesideTheWizardEachBlockFollowsTheLast)
{
    // "start" and its line break take 7 characters, so the caret stands at the start of "end".
    setPage({"start", "end"}, 7);
    PageWizardOn = true;
    dialog->Show();
    // A disabled tab set keeps the user from changing the tab, but setTabIndex still works from
    // code, and the test moves on that way.
    dialog->TabSet1->setEnabled(false);
    dialog->TabSet1->setTabIndex(0);
    dialog->HeaderText->setText("H");
    dialog->BitBtn1->Click();
    dialog->TabSet1->setTabIndex(1);
    dialog->RowValue->setValue(1);
    dialog->ColumnValue->setValue(1);
    dialog->BitBtn1->Click();
    dialog->TabSet1->setTabIndex(3);
    dialog->ImageFile->setText("pic.gif");
    // The preview is rebuilt before the map is filled in, because a later change to the image
    // would throw the map away.
    dialog->ViewEffect->click();
    dialog->IsMap->setChecked(true);
    EXPECT_TRUE(dialog->CreateMap->isEnabled());
    const QStringList map{"<map name=\"m\">", "<area shape=rect coords=\"0,0,1,1\" href=\"a.htm\">",
                          "<area shape=rect coords=\"2,2,3,3\" href=\"b.htm\">", "</map>"};
    dialog->ImageMap->setText(map.join("\r\n"));
    ImageMapName = "m";
    dialog->BitBtn1->Click();
    // The second click adds the same map and image again, so adding must not use up the map.
    dialog->BitBtn1->Click();
    EXPECT_TRUE(dialog->isVisible());

    const QString image = "<img src=\"pic.gif\" alt=\"\" align=middle USEMAP=\"#m\">";
    QStringList expected{"start", "<h1>H</h1>", "", "<table border align=left cellspacing=2 >", "<tr>",
                         "<td>Cell:1,1</td>", "</tr>", "</table>"};
    expected << map << image << map << image;
    EXPECT_EQ(page(), (expected + QStringList{"end"}).join("\r\n"));
    // The caret ends behind the last block and its line break, the 2, which is the start of "end".
    // That is how the next block would follow.
    EXPECT_EQ(caret(), expected.join("\r\n").size() + 2);

    dialog->CloseButton->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(PageWizardOn);
    EXPECT_TRUE(dialog->TabSet1->isEnabled());
}

TEST_F(EffectsTest, BoundControlsRebuildAndTheOthersDoNot)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // The cases run in order and build on each other: "the same tab" is the same only because the
    // case before it chose tab 1.
    const struct {
        const char *what;
        std::function<void(CountingEffects *)> change;
        int loads;
    } cases[] = {
        {"typing", [](CountingEffects *d) { QTest::keyClicks(d->HeaderText, "a"); }, 1},
        {"a spin", [](CountingEffects *d) { d->HeaderNumber->stepBy(1); }, 1},
        {"a radio", [](CountingEffects *d) { d->HeadingJustify->setItemIndex(2); }, 1},
        {"a check box", [](CountingEffects *d) { d->HasBorder->setChecked(false); }, 1},
        {"another tab", [](CountingEffects *d) { d->TabSet1->setTabIndex(1); }, 1},
        {"the same tab", [](CountingEffects *d) { d->TabSet1->setTabIndex(1); }, 0},
        {"the width", [](CountingEffects *d) { d->WidthValue->setValue(40); }, 0},
        {"a list item", [](CountingEffects *d) { d->ListItems->setCells(0, 1, "item"); }, 0},
        {"copy image", [](CountingEffects *d) { d->CopyImage->setChecked(false); }, 0},
    };
    for (const auto &c : cases) {
        // Counted afresh for each change, so one case's loads do not show in the next.
        dialog->loads = 0;
        c.change(dialog);
        EXPECT_EQ(dialog->loads, c.loads) << c.what;
    }

    // A map made for the image goes with the next change.
    dialog->TabSet1->setTabIndex(3);
    dialog->IsMap->setChecked(true);
    dialog->ImageMap->setText("<map name=\"m\">");
    // Typing the alternate text rebuilds the element, and that unchecks IsMap, disables CreateMap
    // and empties ImageMap.
    QTest::keyClicks(dialog->AlternateText, "x");
    EXPECT_FALSE(dialog->IsMap->isChecked());
    EXPECT_FALSE(dialog->CreateMap->isEnabled());
    EXPECT_EQ(dialog->ImageMap->Text(), "");
    dialog->Close();
}

TEST_F(EffectsTest, AccentedLettersBecomeEntitiesWithOneRebuild)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const struct {
        int tab;
        QWidget *field;
        std::function<QString()> text;
    } cases[] = {
        {0, dialog->HeaderText, [this] { return dialog->HeaderText->Text(); }},
        {1, dialog->Caption, [this] { return dialog->Caption->Text(); }},
        {3, dialog->AlternateText, [this] { return dialog->AlternateText->Text(); }},
        {4, dialog->DocText, [this] { return dialog->DocText->Text(); }},
        {5, dialog->Reference, [this] { return dialog->Reference->Text(); }},
    };
    for (const auto &c : cases) {
        dialog->TabSet1->setTabIndex(c.tab);
        c.field->setFocus();
        // Zeroed only after the tab change, which costs a load of its own.
        dialog->loads = 0;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("é"));
        QApplication::sendEvent(c.field, &press);
        EXPECT_TRUE(c.text().endsWith("&eacute;")) << c.tab << " " << c.text().toStdString();
        // One load in all, not one for the letter and a second for the entity that replaces it.
        EXPECT_EQ(dialog->loads, 1) << c.tab;
    }
    dialog->Close();
}

TEST_F(EffectsTest, ThePreviewShowsWhatParsedAndSurvivesAFailedLoad)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->TabSet1->setTabIndex(4);
    dialog->DocText->setFocus();
    // The preview is rebuilt while the comment is still open, and again as the rest is typed. Once
    // the comment is closed the title behind it must be found.
    QTest::keyClicks(dialog->DocText, "<!--");
    QTest::keyClicks(dialog->DocText, "--><title>ok</title>");
    EXPECT_EQ(dialog->HTMLTempView->DocTitle(), "ok");

    dialog->failNext = true;
    test::user().expectMessage("preview failed");
    dialog->ViewEffect->click();
    // The flag must be down again after the exception; the next click then has to load normally,
    // which the count of 1 shows.
    EXPECT_FALSE(PreviewLoading);
    dialog->loads = 0;
    dialog->ViewEffect->click();
    EXPECT_EQ(dialog->loads, 1);
    EXPECT_EQ(test::user().pending(), 0);
    dialog->Close();
}

TEST_F(EffectsTest, APrefixReplacesTheURLWithTheCaretBehindIt)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->TabSet1->setTabIndex(5);
    ASSERT_EQ(dialog->LinkPopUp->actions().size(), 12);
    dialog->LinkPopUp->actions()[4]->trigger();
    EXPECT_EQ(dialog->CurrentURLs->Text(), "mailto:");
    // "mailto:" has 7 characters, so position 7 is right behind the prefix, where the address is
    // typed.
    EXPECT_EQ(dialog->CurrentURLs->EditField()->cursorPosition(), 7);
    EXPECT_EQ(dialog->HTMLTemp->logicalLines().first(), "<a href=\"mailto:\"></a>");
    dialog->Close();
}

TEST_F(EffectsTest, TheDropDownsOfferThePagesPicturesAndLinks)
{
    CreateForm(EvaluateForm, Form1);
    ASSERT_TRUE(QDir(programFolder.path()).mkpath("Images"));
    QFile picture(programFolder.path() + "/Images/Pic.gif");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    // The page names two pictures but only one exists on disk. The list must hold just that one,
    // in lower case.
    setPage({"<img src=\"Images/Pic.gif\"><img src=\"none.gif\">", "<a href=\"page.htm\">p</a>"}, 0);
    Form1->OutsideWebPage->setText("<a href=\"outside.htm\">o</a>");
    Form1->OutsideWeb->setText("outside source.htm");
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

    dialog->TabSet1->setTabIndex(3);
    dialog->ImageFile->setText("typed");
    // Opening the list fills it, and the text already in the field has to survive that.
    dialog->ImageFile->showPopup();
    dialog->ImageFile->hidePopup();
    EXPECT_EQ(dialog->ImageFile->Text(), "typed");
    QStringList pictures;
    for (int i = 0; i < dialog->ImageFile->count(); ++i)
        pictures << dialog->ImageFile->itemText(i);
    EXPECT_EQ(pictures, QStringList{"images/pic.gif"});

    dialog->TabSet1->setTabIndex(5);
    // Opens the list anew on each call, so the result follows the source chosen at that moment.
    const auto links = [this] {
        dialog->CurrentURLs->showPopup();
        dialog->CurrentURLs->hidePopup();
        QStringList items;
        for (int i = 0; i < dialog->CurrentURLs->count(); ++i)
            items << dialog->CurrentURLs->itemText(i);
        return items;
    };
    EXPECT_TRUE(links().contains("page.htm"));
    dialog->LinkSource->setItemIndex(1);
    // The whole list is compared, so links from the first source must be gone and not merely
    // joined by the new one.
    EXPECT_EQ(links(), QStringList{"outside.htm"});
    dialog->Close();
}

TEST_F(EffectsTest, CreateMapAsksForAnImageThatExists)
{
    QFile logo(programFolder.path() + "/Logo.GIF");
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.close();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->TabSet1->setTabIndex(3);
    dialog->ImageFile->setText(programFolder.path() + "/none.gif");
    dialog->IsMap->setChecked(true);
    test::user().expectMessage("File specified in Image Filename field does not exist!");
    dialog->CreateMap->click();
    // An existing picture opens the image-map editor, whose map comes back
    // into ImageMap (its old lines gone) for Add to put above the image.
    QImage(20, 10, QImage::Format_RGB32).save(programFolder.path() + "/pic.bmp");
    dialog->ImageFile->setText(programFolder.path() + "/pic.bmp");
    dialog->ImageMap->Lines.Add("old");
    // The answer is set up before the click, because the click returns only after the image-map
    // editor has closed. The function plays the user: it names the map and chooses SaveReturn
    // without drawing an area.
    test::user().expect("modal", "SimpleForm", [](const Prompt &p) {
        auto *editor = static_cast<TSimpleForm *>(p.window);
        editor->Show();
        ImageMapName = "m";
        editor->SaveReturn->trigger();
        return QVariant();
    });
    dialog->CreateMap->click();
    EXPECT_EQ(test::user().pending(), 0);
    // Two lines, the opening and closing tag of an empty map, show that "old" was replaced and not
    // added to.
    ASSERT_EQ(dialog->ImageMap->Lines.Count(), 2);
    EXPECT_EQ(dialog->ImageMap->Lines[0], "<MAP NAME=m>");
    EXPECT_EQ(dialog->ImageMap->Lines[1], "</MAP>");
    EXPECT_EQ(Application::screenCursor(), crDefault);
    dialog->Close();
}

TEST_F(EffectsTest, AddClosesTheModalDialogAndClearsTheWizardFlag)
{
    setPage({""}, 0);
    // The flag is set although the dialog is opened modally, so Add has to clear it and also leave
    // the tab set enabled.
    PageWizardOn = true;
    onDialog(&TForm1::URLReference1Click, [&](CountingEffects *d) { d->BitBtn1->Click(); });
    EXPECT_FALSE(PageWizardOn);
    EXPECT_TRUE(dialog->TabSet1->isEnabled());
    EXPECT_EQ(page(), "<a href=\"\"></a>\r\n\r\n");
}

// ---- Images: the picture comes beside the page ----------------------------------

class EffectsImageTest : public EffectsTest {
protected:
    void SetUp() override
    {
        // The base comes first because it creates the dialog and sets PageFolder, which is then
        // pointed at the site folder. The working folder starts at root, so a change to site can
        // be seen.
        EffectsTest::SetUp();
        root = programFolder.path();
        ASSERT_TRUE(QDir(root).mkpath("Pics"));
        ASSERT_TRUE(QDir(root).mkpath("site"));
        write(root + "/Pics/Logo.GIF", picture);
        site = root + "/site";
        PageFolder = site + "/";
        QDir::setCurrent(root);
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Adds the image named file through the main window's command.
    void addImage(const QString &file, bool copy, const QString &error = QString())
    {
        setPage({"[]"}, 1);
        onDialog(&TForm1::Image1Click, [&](CountingEffects *d) {
            d->ImageFile->setText(file);
            d->ViewEffect->click();
            d->CopyImage->setChecked(copy);
            // Announced only after the preview has been rebuilt, so the message is expected from
            // Add.
            if (!error.isEmpty())
                test::user().expectMessage(error);
            d->BitBtn1->Click();
        });
        EXPECT_FALSE(ViewerBusy);
    }
    static QString imageLine(const QString &name)
    {
        return "<img src=\"" + name + "\" alt=\"\" align=middle>";
    }

    // 6 + 5000 = 5006 bytes, well over the limit of 1000 that AFailedCopyInsertsNothing sets.
    const QByteArray picture = QByteArray("GIF89a") + QByteArray(5000, '\x01');
    QString root, site;
};

TEST_F(EffectsImageTest, APictureFromAnotherFolderIsCopiedUnderItsLowerCaseName)
{
    addImage(root + "/Pics/Logo.GIF", true);
    EXPECT_EQ(read(site + "/logo.gif"), picture);
    EXPECT_EQ(page(), "[" + imageLine("logo.gif") + "]");
    EXPECT_EQ(QDir::currentPath(), site);
}

TEST_F(EffectsImageTest, WithoutCopyImageOnlyTheFolderChanges)
{
    addImage(root + "/Pics/Logo.GIF", false);
    EXPECT_FALSE(QFile::exists(site + "/logo.gif"));
    // The tag names the picture without its folder even though no file was copied.
    EXPECT_EQ(page(), "[" + imageLine("logo.gif") + "]");
    EXPECT_EQ(QDir::currentPath(), site);
}

TEST_F(EffectsImageTest, ThePictureItselfIsNeverCopiedOverItself)
{
    write(site + "/logo.gif", picture);
    ASSERT_TRUE(QDir(site).mkpath("sub"));
    ASSERT_TRUE(QFile::link(site + "/logo.gif", root + "/link.gif"));
    for (const QString &file : {QString("./logo.gif"), QString("sub/../logo.gif"), root + "/link.gif"}) {
        // Two of the names are relative, so each round has to start in the site folder.
        QDir::setCurrent(site);
        addImage(file, true);
        EXPECT_EQ(read(site + "/logo.gif"), picture) << file.toStdString();
    }
}

TEST_F(EffectsImageTest, LongPageFoldersAndTheRootTakeTheImage)
{
    const QString deep = root + "/" + QString(100, 'd');
    ASSERT_TRUE(QDir().mkpath(deep));
    PageFolder = deep + "/";
    addImage(root + "/Pics/Logo.GIF", true);
    EXPECT_EQ(read(deep + "/logo.gif"), picture);

    PageFolder = "/";
    // Nothing is copied here, so the test needs no right to write to the root folder.
    addImage(root + "/Pics/Logo.GIF", false);
    EXPECT_EQ(page(), "[" + imageLine("logo.gif") + "]");
    EXPECT_EQ(QDir::currentPath(), "/");
}

TEST_F(EffectsImageTest, AFailedCopyInsertsNothing)
{
    addImage(root + "/Pics/none.gif", true, "Cannot open file " + root + "/Pics/none.gif");
    EXPECT_EQ(page(), "[]");

    // A folder already has the name the copy needs, so the file cannot be created. It is removed
    // again for the next part.
    ASSERT_TRUE(QDir(site).mkpath("logo.gif"));
    addImage(root + "/Pics/Logo.GIF", true, "Cannot create file " + site + "/logo.gif");
    EXPECT_EQ(page(), "[]");
    ASSERT_TRUE(QDir(site).rmdir("logo.gif"));

    // A write that fails half-way keeps the old file, and no temporary one.
    write(site + "/logo.gif", "old");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write beyond the
    // limit fails with an error the program can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again. The first 1000 bytes can
    // be written and the rest of the 5006 cannot.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    addImage(root + "/Pics/Logo.GIF", true, "Cannot create file " + site + "/logo.gif");
    // Limit and signal are put back before the checks, as both apply to the whole process.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(page(), "[]");
    EXPECT_EQ(read(site + "/logo.gif"), "old");
    EXPECT_EQ(QDir(site).entryList(QDir::Files), QStringList{"logo.gif"});
}

TEST_F(EffectsImageTest, AChosenPathThatCannotStandInATagIsRefused)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->TabSet1->setTabIndex(3);
    // The quote in the name would end the src attribute early, so the path is refused and the
    // field stays empty.
    const QString path = root + "/a\"b.gif";
    test::user().expect("open", "", path);
    test::user().expectMessage("This file name cannot be put into a tag: " + path);
    dialog->SpeedButton1->click();
    EXPECT_EQ(dialog->ImageFile->Text(), "");

    test::user().expect("open", "", root + "/Pics/Logo.GIF");
    dialog->SpeedButton1->click();
    // An accepted path is lowered as a whole, folders included, hence root.toLower().
    EXPECT_EQ(dialog->ImageFile->Text(), root.toLower() + "/pics/logo.gif");
    EXPECT_EQ(test::user().pending(), 0);
    dialog->Close();
}

} // namespace
