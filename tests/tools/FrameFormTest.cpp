// The frame creator and its attribute dialog on a bare editor host: the
// coupling of scroll bars, labels and splitters, the cells' link, the
// attribute dialog, the settings files and the return to the editor.
#include "platform/Application.h"
#include "platform/BitBtn.h"
#include "platform/Edit.h"
#include "platform/Memo.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "tests/support/ScriptedUser.h"
#include "tests/tools/MemoHost.h"
#include "tools/FrameAttrForm.h"
#include "tools/FrameForm.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace lunet;
using lunet::test::user;

namespace {

class FrameFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cells and the current cell are globals that outlive the forms, so they are reset
        // before the forms are created; otherwise one test would start with the values of the
        // last.
        FrameCells = TFrameCells();
        CurrentFrameCell = 1;
        create();
    }
    void TearDown() override { destroy(); }
    // Creating and deleting stand apart from SetUp and TearDown so that a test can replace the
    // windows halfway, as the reload into a fresh window does. The global form pointers are set
    // here, and form() reads them on each call.
    void create()
    {
        CreateForm(FrameForm, &host);
        CreateForm(FrameAttrForm, &host);
        FrameForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FrameForm));
    }
    void destroy()
    {
        delete FrameAttrForm;
        delete FrameForm;
    }

    TFrameForm &form() const { return *FrameForm; }
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        // A file that cannot be opened gives a marker text, so it cannot pass for an empty file in
        // a comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Everything the user sees of the layout, and the page it makes.
    QString state() const
    {
        QStringList out{QString::number(form().Orientation->ItemIndex())};
        // Splitter, scroll bar and label are written separately because they may disagree: after a
        // drag below the limit, the bar stands at 5 while its scroll bar stays at 10.
        for (int s = 0; s < 4; ++s) {
            TThreeWaySplitter *splitter = form().splitter(s);
            QString line = QStringLiteral("%1/%2 scroll %3/%4 labels %5/%6 shown")
                               .arg(splitter->Bar1Position()).arg(splitter->Bar2Position())
                               .arg(form().barScroll(s, 0)->Position()).arg(form().barScroll(s, 1)->Position())
                               .arg(form().barLabel(s, 0)->text(), form().barLabel(s, 1)->text());
            for (QWidget *pane : splitter->Panes())
                line += pane->isHidden() ? " -" : " +";
            out << line;
        }
        for (const TFrameCell &c : FrameCells)
            out << QString::fromLatin1(frameRecord(c).toHex());
        out << framesetPage(form().Layout(), form().PageTitle->Text(), form().NoFrame->isChecked(), FrameCells);
        return out.join(u'\n');
    }

    // The scripted file dialogs; an error box that follows is answered and
    // its text answered.
    QString saveAs(const QString &name, bool fails = false)
    {
        // The dialog's answer is queued before the command runs, since the command asks for it at
        // once.
        user().expect("save", "", QVariant(name));
        return answerFile(fails, [this] { form().Save1->trigger(); });
    }
    QString open(const QString &name, bool fails = false)
    {
        user().expect("open", "", QVariant(name));
        return answerFile(fails, [this] { form().Open1->trigger(); });
    }
    // The expected error box is queued behind the file dialog, and its text is the result; without
    // a failure the result is empty. Checking that nothing is pending proves that the dialogs
    // really appeared.
    QString answerFile(bool fails, const std::function<void()> &command)
    {
        QString error;
        if (fails)
            user().expect("message", "", [&error](const Prompt &p) {
                error = p.text;
                return QVariant(mrOk);
            });
        command();
        EXPECT_EQ(user().pending(), 0);
        return error;
    }

    // A drag of a bar to position, as the splitter makes it: the bar goes
    // there, then its move handler runs.
    void dragBar1(TThreeWaySplitter *splitter, int position)
    {
        splitter->setBar1Position(position);
        splitter->OnSplit1Move(splitter, position);
    }

    MemoHost host;
    QTemporaryDir dir;
};

TEST_F(FrameFormTest, StartsWithTheCellsPageAndTheBarsOfTheDesign)
{
    EXPECT_EQ(form().windowTitle(), "Frame Creation");
    EXPECT_EQ(form().ClientWidth(), 560);
    EXPECT_EQ(form().ClientHeight(), 398);
    // The second scroll bar starts at 67 while its label, like the bar in the splitter, says 66.
    // Scroll position and bar position are therefore not interchangeable.
    EXPECT_EQ(form().Row1Bar2->Position(), 67);
    EXPECT_EQ(form().r1c2->text(), "66");
    EXPECT_EQ(form().r2->text(), "66");
    for (int k = 1; k <= 9; ++k) {
        // Cells are numbered from 1, but their records from 0: cell(5) belongs to FrameCells[4].
        EXPECT_TRUE(form().cell(k)->Document().Count() > 0) << k;
        EXPECT_TRUE(FrameCells[k - 1].AllowResize) << k;
    }
    // The wait for the cells' pages must leave no other cursor behind.
    EXPECT_EQ(Application::screenCursor(), crDefault);
}

TEST_F(FrameFormTest, ScrollBarsLabelsAndSplittersFollowEachOther)
{
    form().Row1Bar1->setPosition(66);
    EXPECT_EQ(form().Row1->Bar1Position(), 33) << "66 reaches bar 2";
    EXPECT_EQ(form().r1c1->text(), "33");

    // A second bar at 100 leaves the third row no height, so that row is hidden.
    form().Row2Height->setPosition(100);
    EXPECT_TRUE(form().Row3->isHidden());
    form().Row1Height->setPosition(66);
    EXPECT_FALSE(form().Row2->isHidden());
    EXPECT_EQ(form().r1->text(), "66");
    // With the bars at 99 and 100 the middle row is hidden, although one percent is left between
    // them. The last check below has the same gap at 98 and 99 and expects its pane to show.
    form().Row1Height->setPosition(99);
    EXPECT_TRUE(form().Row2->isHidden());
    EXPECT_EQ(form().MainRows->Bar1Position(), 99);

    // Bar 1 at 98 drops the pane from the page but shows it.
    form().Row2Bar1->setPosition(66);
    // The second bar moves out to 99 first, because a first bar that reaches the second is
    // refused, as Row1 showed with 66.
    form().Row2Bar2->setPosition(99);
    form().Row2Bar1->setPosition(98);
    EXPECT_FALSE(form().Cell5->isHidden());
}

TEST_F(FrameFormTest, ADraggedBarIsSetBackToItsScrollBarsLimitOnce)
{
    TThreeWaySplitter *row = form().Row1;
    // Turns a percentage into a point inside the splitter. The rectangle includes both its edges,
    // hence the + 1; with an inner width of 200, 5 percent lies 10 pixels after Left - 1.
    const auto at = [row](int percent) {
        const TRect in = row->InnerRect();
        const int width = in.Right - in.Left + 1;
        return QPoint(in.Left - 1 + MulDiv(percent, width, 100), row->height() / 2);
    };
    const TRect bar = row->GetBarRect(33);
    const QPoint grip((bar.Left + bar.Right) / 2, row->height() / 2);
    // The press must land on the bar itself for a drag to begin, so the grip is the middle of its
    // rectangle at 33.
    QTest::mousePress(row, Qt::LeftButton, {}, grip);
    QTest::mouseMove(row, at(5));
    QTest::mouseRelease(row, Qt::LeftButton, {}, at(5));
    // The drag ended at 5, but 10 is the lowest position of the scroll bar, and the bar follows it
    // back.
    EXPECT_EQ(row->Bar1Position(), 10);
    EXPECT_EQ(form().r1c1->text(), "10");

    // The scroll bar stands at its limit already: the bar keeps the drag.
    const TRect now = row->GetBarRect(10);
    QTest::mousePress(row, Qt::LeftButton, {}, QPoint((now.Left + now.Right) / 2, row->height() / 2));
    QTest::mouseMove(row, at(5));
    QTest::mouseRelease(row, Qt::LeftButton, {}, at(5));
    EXPECT_EQ(row->Bar1Position(), 5);
    const QStringList page = framesetPage(form().Layout(), "t", false, FrameCells);
    // The page is made from the splitter's 5 and not from the scroll bar's 10. The last width is
    // what the second bar leaves: 100 - 66 = 34.
    EXPECT_EQ(page[5], R"(<FRAMESET COLS="5%,*,34%">)");
}

TEST_F(FrameFormTest, TheRowsKeepTheBottomOfTheWindowAndNeverANegativeHeight)
{
    form().setClientHeight(498);
    // Taken with the next check, this fixes the top of MainRows at the y of Row3Bar2, less that
    // bar's height, plus 50.
    EXPECT_EQ(form().MainRows->height(), 498 - form().Row3Bar2->y() + form().Row3Bar2->height() - 50);
    EXPECT_EQ(form().MainRows->y() + form().MainRows->height(), 498);
    EXPECT_EQ(form().MainRows->width(), 560);
    // The same sum for 60 is 10 plus the height of Row3Bar2 minus its y, which falls below zero;
    // the height must stop at 0.
    form().setClientHeight(60);
    EXPECT_EQ(form().MainRows->height(), 0);
}

TEST_F(FrameFormTest, TheOrientationTurnsTheSplittersAndTheirCursors)
{
    // The three inner splitters run across the outer one, so they turn the opposite way. The
    // cursor follows the movement of the bars: a horizontal split has crVSplit, a vertical one
    // crHSplit.
    form().Orientation->setItemIndex(1);
    EXPECT_EQ(form().MainRows->SplitDirection(), sdVertical);
    EXPECT_EQ(form().MainRows->DragCursor(), crHSplit);
    for (TThreeWaySplitter *row : {form().Row1, form().Row2, form().Row3}) {
        EXPECT_EQ(row->SplitDirection(), sdHorizontal);
        EXPECT_EQ(row->DragCursor(), crVSplit);
    }
    form().Orientation->setItemIndex(0);
    EXPECT_EQ(form().MainRows->SplitDirection(), sdHorizontal);
    EXPECT_EQ(form().Row2->DragCursor(), crHSplit);
}

TEST_F(FrameFormTest, AClickOnACellsLinkWithAnyButtonEditsThatCell)
{
    THTMLViewer *cell5 = form().cell(5);
    // Mouse events have to go to the panel the viewer paints on, as it is the widget that tracks
    // links.
    QWidget *panel = reinterpret_cast<QWidget *>(cell5->PaintPanel());
    // Find the link by hovering down the middle of the cell.
    QPoint link(-1, -1);
    // The link's height in the cell depends on fonts and layout, so it is searched for pixel by
    // pixel. A y of -1 means not found yet and also ends the loop once it changes.
    for (int y = 0; y < panel->height() && link.y() < 0; ++y) {
        QTest::mouseMove(panel, QPoint(panel->width() / 2, y));
        if (cell5->CoveredLink() == "set")
            link = QPoint(panel->width() / 2, y);
    }
    ASSERT_GE(link.y(), 0) << "the cell shows its link";
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // Starting from 1 in both rounds makes sure that the 5 seen in the dialog comes from this
        // click.
        CurrentFrameCell = 1;
        int shown = 0;
        // The current cell is read while the dialog is being shown, which proves it was set
        // beforehand. Cancel then leaves the record alone.
        user().expect("modal", "FrameAttrForm", [&](const Prompt &) {
            shown = CurrentFrameCell;
            return QVariant(mrCancel);
        });
        QTest::mouseClick(panel, button, {}, link);
        EXPECT_EQ(shown, 5) << button;
        EXPECT_EQ(user().pending(), 0);
        // The click is handled as a command, so the viewer must not have followed the link as a
        // file.
        EXPECT_TRUE(cell5->CurrentFile().isEmpty()) << "the cell loads nothing";
    }
}

class FrameAttrFormTest : public FrameFormTest {
protected:
    TFrameAttrForm &dialog() const { return *FrameAttrForm; }
    // Shows the dialog for cell k, as the cell's link does.
    void showFor(int k)
    {
        // The cell must be chosen before Show, because the dialog fills its controls from that
        // record when it appears.
        CurrentFrameCell = qint16(k);
        dialog().Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    }
};

TEST_F(FrameAttrFormTest, OKStoresTheShownValues)
{
    const struct {
        const char *name;
        std::function<void(TFrameAttrForm &)> act;
        std::function<void(const TFrameCell &)> check;
    } cases[] = {
        {"fresh cell",
         [](TFrameAttrForm &d) { d.BitBtn1->Click(); },
         [](const TFrameCell &c) {
             EXPECT_EQ(c.PixelWidth, 25);
             EXPECT_EQ(c.PixelHeight, 25);
             EXPECT_EQ(c.MarginWidth, 0);
             EXPECT_EQ(c.MarginHeight, 0);
             EXPECT_TRUE(c.AllowResize);
             EXPECT_EQ(c.Scrolling, 0);
         }},
        {"ASCII lower case",
         [](TFrameAttrForm &d) {
             // The literal is split after the escape because C is a hex digit and would otherwise
             // be read as part of it. The accented capital stays as it is; only the ASCII letters
             // are lowered.
             d.SrcName->setText(QString::fromUtf8("\xc3\x89" "CRAN.HTM"));
             d.FrameName->setText("Main");
             d.BitBtn1->Click();
         },
         [](const TFrameCell &c) {
             EXPECT_EQ(c.SrcName, QString::fromUtf8("\xc3\x89" "cran.htm"));
             EXPECT_EQ(c.FrameName, "main");
         }},
        {"margin 25 by click",
         [](TFrameAttrForm &d) {
             d.MarginWidth->setFocus();
             d.MarginWidth->setText("25");
             // A real click moves the focus out of the field, the ordinary way for 25 to be cut to
             // the upper limit of 20.
             QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
         },
         [](const TFrameCell &c) { EXPECT_EQ(c.MarginWidth, 20); }},
        {"margin 25 by Enter",
         [](TFrameAttrForm &d) {
             d.activateWindow();
             d.MarginHeight->setFocus();
             d.MarginHeight->setText("25");
             // Enter is pressed while the field has the focus, and the limit must hold on this way
             // too.
             QTest::keyClick(d.MarginHeight, Qt::Key_Return);
         },
         [](const TFrameCell &c) { EXPECT_EQ(c.MarginHeight, 20); }},
        {"margin of letters",
         [](TFrameAttrForm &d) {
             // Text that is no number is stored as 0.
             d.MarginWidth->setText("ab");
             d.BitBtn1->Click();
         },
         [](const TFrameCell &c) { EXPECT_EQ(c.MarginWidth, 0); }},
        {"resize off and no scroll bars",
         [](TFrameAttrForm &d) {
             d.AllowResize->setChecked(false);
             d.Scrolling->setItemIndex(2);
             d.BitBtn1->Click();
         },
         [](const TFrameCell &c) {
             EXPECT_FALSE(c.AllowResize);
             EXPECT_EQ(c.Scrolling, 2);
         }},
    };
    for (const auto &c : cases) {
        FrameCells[4] = TFrameCell();
        // The reset record gets AllowResize set explicitly, so a later False can only come from
        // the dialog.
        FrameCells[4].AllowResize = true;
        showFor(5);
        c.act(dialog());
        SCOPED_TRACE(c.name);
        c.check(FrameCells[4]);
        // Hidden so that the next round's Show loads the record anew.
        dialog().hide();
    }
}

TEST_F(FrameAttrFormTest, RefusedNamesAndCancelLeaveTheRecord)
{
    FrameCells[2].SrcName = "old.htm";
    const TFrameCell before = FrameCells[2];

    showFor(3);
    // One character over the limit of 80, the shortest name that is refused.
    const QString long81(81, u'a');
    dialog().SrcName->setText(long81);
    user().expectMessage("Names are limited to 80 characters: " + long81);
    dialog().BitBtn1->Click();
    EXPECT_TRUE(dialog().isVisible()) << "the dialog stays open";
    dialog().hide();

    // Showing the dialog again loads the stored name and drops the long one, which is why old.htm
    // can be expected below.
    showFor(3);
    // A quote inside the name would end the attribute's value in the tag, so the name is refused
    // and the field keeps its text.
    user().expect("open", "", QVariant(QStringLiteral("/p/a\"b.htm")));
    user().expectMessage("This file name cannot be put into a tag: /p/a\"b.htm");
    dialog().SpeedButton1->click();
    EXPECT_EQ(dialog().SrcName->Text(), "old.htm");

    user().expect("open", "", QVariant(QStringLiteral("/p/NEW.HTM")));
    dialog().SpeedButton1->click();
    // The chosen name appears with its capitals; lowering happens only when OK stores it.
    EXPECT_EQ(dialog().SrcName->Text(), "/p/NEW.HTM");
    dialog().BitBtn2->Click();
    EXPECT_EQ(FrameCells[2], before);
    EXPECT_EQ(user().pending(), 0);
}

TEST_F(FrameAttrFormTest, ShowsStoredValuesOutsideTheControlsRangesAtTheirLimits)
{
    // There is no item 7, so the first one is shown. The numbers go to the nearest limit: 30 to
    // 20, -3 to 0 and 400 to 300.
    FrameCells[0].Scrolling = 7;
    FrameCells[0].MarginWidth = 30;
    FrameCells[0].MarginHeight = -3;
    FrameCells[0].PixelWidth = 400;
    showFor(1);
    EXPECT_EQ(dialog().Scrolling->ItemIndex(), 0) << "Auto";
    EXPECT_EQ(dialog().MarginWidth->Value(), 20);
    EXPECT_EQ(dialog().MarginHeight->Value(), 0);
    EXPECT_EQ(dialog().PixelWidth->Value(), 300);
}

TEST_F(FrameFormTest, SavesTheLayoutOfTheStart)
{
    saveAs(path("LAYOUT.SET"));
    // Nine lines: the orientation, then a pair for each of the four splitters, with the second bar
    // before the first.
    EXPECT_EQ(read("LAYOUT.SET"), "0\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n");
    // The companion holds nine records of 175 bytes, 9 * 175 = 1575.
    EXPECT_EQ(read("LAYOUT.par").size(), 1575);

    for (const QString &own : {QStringLiteral("LAYOUT.PAR"), QStringLiteral("layout.par")}) {
        // For these names the settings file and its companion would be one file. The refusal
        // brings the save dialog up again, and the empty answer cancels it.
        user().expect("save", "", QVariant(path(own)));
        user().expectMessage(path(own) + " would be overwritten by its own .par companion. Choose another name.");
        user().expect("save", "", QVariant());
        form().Save1->trigger();
        EXPECT_EQ(user().pending(), 0);
    }
    QStringList written = QDir(dir.path()).entryList(QDir::Files);
    written.sort();
    EXPECT_EQ(written, (QStringList{"LAYOUT.SET", "LAYOUT.par"}));
}

TEST_F(FrameFormTest, ALayoutLoadsBackAsSaved)
{
    form().Orientation->setItemIndex(1);
    form().Row1Height->setPosition(20);
    form().Row2Height->setPosition(40);
    form().Row1Bar2->setPosition(90);
    form().Row1Bar1->setPosition(10);
    // Leaves the bar at 5 and the scroll bar at 10, a state the scroll bars alone cannot reach;
    // the load has to bring both back.
    dragBar1(form().Row1, 5);
    form().Row2Bar2->setPosition(68);
    form().Row2Bar2->setPosition(67);
    form().Row3Bar2->setPosition(99);
    form().Row3Bar1->setPosition(66);
    form().Row3Bar1->setPosition(98);
    FrameCells[0].SrcName = "left.htm";
    FrameCells[8].FrameName = "nine";
    FrameCells[8].MarginHeight = 7;
    form().PageTitle->setText("Kept");
    ASSERT_EQ(form().Row1->Bar1Position(), 5);
    const QString saved = state();
    saveAs(path("LAYOUT.SET"));

    // Everything changed, then the file loaded.
    form().Orientation->setItemIndex(0);
    // The second bar rises from 40 to 80 first; at 40 it would stop the first one from reaching
    // 60.
    form().Row2Height->setPosition(80);
    form().Row1Height->setPosition(60);
    form().Row1Bar1->setPosition(30);
    form().Row1Bar2->setPosition(50);
    form().Row3Bar1->setPosition(20);
    FrameCells = TFrameCells();
    // Without a real difference here, the comparison after the load would prove nothing.
    ASSERT_NE(state(), saved);
    open(path("LAYOUT.SET"));
    EXPECT_EQ(state(), saved);

    // And into a freshly started window.
    destroy();
    // Deleting the windows does not clear the global records, so this is needed for the values to
    // come from the file.
    FrameCells = TFrameCells();
    create();
    // The title is in neither settings file, but state() includes it in the page, so it is entered
    // by hand.
    form().PageTitle->setText("Kept");
    open(path("LAYOUT.SET"));
    EXPECT_EQ(state(), saved);
}

TEST_F(FrameFormTest, ABadPairIsRefusedWithOneBoxAndChangesNothing)
{
    saveAs(path("GOOD.SET"));
    const QByteArray good = read("GOOD.SET");
    const QByteArray records = read("GOOD.par");
    // Changed after the good pair was saved, so that even a partly applied load would show up in
    // state().
    form().Row1Bar2->setPosition(80);
    FrameCells[3].SrcName = "kept.htm";
    const QString before = state();
    // Each row spoils one thing. Cutting at the last 33 leaves eight lines, 30 over 33 puts the
    // second bar before the first, and 1574 bytes are one short. The byte at 8 * 175 = 1400 opens
    // record nine; 81 there is one more than a name may have.
    const struct {
        const char *name;
        QByteArray text;
        QByteArray companion; // empty: none
    } cases[] = {
        {"eight lines", good.left(good.lastIndexOf("33")), records},
        {"abc on line 5", "0\r\n66\r\n33\r\n66\r\nabc\r\n66\r\n33\r\n66\r\n33\r\n", records},
        {"101", "0\r\n101\r\n33\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n", records},
        {"orientation 2", "2" + good.mid(1), records},
        {"line 2 not above line 3", "0\r\n30\r\n33\r\n66\r\n33\r\n66\r\n33\r\n66\r\n33\r\n", records},
        {"short companion", good, records.left(1574)},
        {"length 81 in record 9", good, records.left(8 * 175) + char(81) + records.mid(8 * 175 + 1)},
        {"no companion", good, {}},
    };
    for (const auto &c : cases) {
        // A companion left by the previous case would otherwise serve the case that is meant to
        // have none.
        QFile::remove(path("BAD.par"));
        QFile text(path("BAD.SET"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(c.text);
        // Closed before the form opens it, so that the text is on disk; the companion is closed by
        // the end of its block.
        text.close();
        if (!c.companion.isEmpty()) {
            QFile companion(path("BAD.par"));
            ASSERT_TRUE(companion.open(QIODevice::WriteOnly));
            companion.write(c.companion);
        }
        const QString error = open(path("BAD.SET"), true);
        EXPECT_TRUE(error.contains("BAD.")) << c.name << ": " << error.toStdString();
        EXPECT_EQ(state(), before) << c.name;
    }
}

TEST_F(FrameFormTest, AFailedSaveShowsTheErrorAndKeepsTheOldSettings)
{
    saveAs(path("LAYOUT.SET"));
    const QByteArray old = read("LAYOUT.SET");
    ASSERT_TRUE(QFile::remove(path("LAYOUT.par")));
    // A folder with the companion's name cannot be opened for writing, which makes that half of
    // the save fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir("LAYOUT.par"));
    form().Row1Bar2->setPosition(80);
    EXPECT_TRUE(saveAs(path("LAYOUT.SET"), true).contains("LAYOUT.par"));
    // The settings file must still hold the old text even though the layout has changed, so a
    // failed companion leaves no half-written pair.
    EXPECT_EQ(read("LAYOUT.SET"), old);
}

TEST_F(FrameFormTest, ReturnAndInsertReplacesTheUnnamedPage)
{
    host.memo.setText("old page");
    PageFileName = "old.htm";
    PageFolder = "/some/folder/";
    PageModified = false;
    form().FramesOk->trigger();
    // A default TFrameLayout stands for the untouched window, so the page is compared with one
    // built without the form's controls.
    QStringList page = framesetPage(TFrameLayout(), "Page Title", true, FrameCells);
    EXPECT_EQ(host.memo.logicalLines(), page);
    EXPECT_EQ(form().Memo1->logicalLines(), page);
    EXPECT_TRUE(PageModified);
    // The name is cleared but the folder stays: the new page counts as unsaved and cannot
    // overwrite old.htm by its old name.
    EXPECT_TRUE(PageFileName.isEmpty());
    EXPECT_EQ(PageFolder, "/some/folder/");
    EXPECT_EQ(host.reloads, 1);
    EXPECT_FALSE(form().isVisible());
    // The cells keep their page.
    EXPECT_TRUE(form().cell(1)->Document().Count() > 0);
}

TEST_F(FrameFormTest, AbandonCtrlXAndTheCloseBoxChangeNothing)
{
    host.memo.setText("old page");
    PageModified = false;
    form().ReturnandAbandon1->trigger();
    EXPECT_FALSE(form().isVisible());

    form().Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    form().PageTitle->setFocus();
    // With the text focused and selected, Ctrl+X would have something to cut, so the unchanged
    // title proves that the menu command got the key.
    form().PageTitle->selectAll();
    QTest::keyClick(form().PageTitle, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(form().isVisible()) << "Ctrl+X abandons";
    EXPECT_EQ(form().PageTitle->Text(), "Page Title") << "rather than cuts";

    form().Show();
    form().close();
    EXPECT_FALSE(form().isVisible());
    // Checked after all three ways out, so a change made by any one of them would show.
    EXPECT_EQ(host.memo.Text(), "old page");
    EXPECT_FALSE(PageModified);
    EXPECT_EQ(host.reloads, 0);
}

} // namespace
