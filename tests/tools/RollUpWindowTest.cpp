// The roll-ups as windows: drag, roll, close and their start place.
#include "tests/tools/RollUpFixture.h"

#include "components/ThreeWaySplitter.h"
#include "platform/DragGhost.h"
#include "platform/Panel.h"
#include "platform/SpeedButton.h"

#include <QLabel>
#include <QScreen>

namespace {

// GoogleTest's ASSERT macros need a void function and leave only that function, so after a failed
// wait the calling test still runs on.
void showExposed(TRollUpWindow *w)
{
    w->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
}

lunet::TRect shifted(const QRect &r, int dx, int dy)
{
    // The far edges come from left plus width, not from QRect::right(), which is one less: a frame
    // at x 100 and 50 wide has right() 149, while this gives 150 before dx is added.
    return lunet::Rect(r.left() + dx, r.top() + dy, r.left() + r.width() + dx, r.top() + r.height() + dy);
}

TEST_F(RollUpTest, DragByTheCaptionBarOrTheCaption)
{
    TRollUpWindow *w = TextRollUp;
    showExposed(w);
    for (QWidget *sender : {static_cast<QWidget *>(w->Panel1), static_cast<QWidget *>(w->CaptionLabel)}) {
        // Taken anew for each sender, because the first pass leaves the window 30 right and 10
        // down of where it began.
        const QRect before = w->frameGeometry();
        const QPoint at(40, 7);
        QTest::mousePress(sender, Qt::LeftButton, {}, at);
        QTest::mouseMove(sender, at + QPoint(30, 10));
        EXPECT_EQ(w->frameGeometry(), before) << "the window stays put during the drag";
        EXPECT_TRUE(w->Ghost().isVisible());
        // The ghost moves by the distance from the press, (30, 10), and not to the mouse position
        // itself.
        EXPECT_EQ(w->GhostRect(), shifted(before, 30, 10));
        EXPECT_EQ(w->Ghost().Rect(), w->GhostRect());
        QTest::mouseRelease(sender, Qt::LeftButton, {}, at + QPoint(30, 10));
        EXPECT_EQ(w->pos(), before.topLeft() + QPoint(30, 10)) << sender->objectName().toStdString();
        EXPECT_FALSE(w->Ghost().isVisible());
        EXPECT_FALSE(w->Dragging());
    }
}

TEST_F(RollUpTest, OnlyALeftPressDrags)
{
    TRollUpWindow *w = TableRollUp;
    showExposed(w);
    const QPoint before = w->pos();
    QTest::mousePress(w->Panel1, Qt::RightButton, {}, QPoint(40, 7));
    QTest::mouseMove(w->Panel1, QPoint(70, 17));
    QTest::mouseRelease(w->Panel1, Qt::RightButton, {}, QPoint(70, 17));
    QTest::mouseMove(w->CaptionLabel, QPoint(50, 5));
    QTest::mouseRelease(w->Panel1, Qt::LeftButton, {}, QPoint(90, 5)); // no drag under way
    EXPECT_FALSE(w->Dragging());
    EXPECT_FALSE(w->Ghost().isVisible());
    EXPECT_EQ(w->pos(), before);
}

TEST_F(RollUpTest, ASecondPressOrAHideEndsTheDragInPlace)
{
    TRollUpWindow *w = ListRollUp;
    showExposed(w);
    const QPoint before = w->pos();

    QTest::mousePress(w->Panel1, Qt::LeftButton, {}, QPoint(40, 7));
    QTest::mouseMove(w->Panel1, QPoint(70, 17));
    // The right press while the left button is down calls the drag off at once. Both releases that
    // follow must then leave the window alone; a drag still alive would put it 30 right and 10
    // down.
    QTest::mousePress(w->Panel1, Qt::RightButton, {}, QPoint(70, 17));
    EXPECT_FALSE(w->Ghost().isVisible());
    QTest::mouseRelease(w->Panel1, Qt::RightButton, {}, QPoint(70, 17));
    QTest::mouseRelease(w->Panel1, Qt::LeftButton, {}, QPoint(70, 17));
    EXPECT_EQ(w->pos(), before);

    QTest::mousePress(w->CaptionLabel, Qt::LeftButton, {}, QPoint(20, 7));
    QTest::mouseMove(w->CaptionLabel, QPoint(60, 27));
    w->hide();
    EXPECT_FALSE(w->Ghost().isVisible());
    EXPECT_FALSE(w->Dragging());
    // The release arrives after hide() has ended the drag, so it has nothing to drop. Showing the
    // window again must bring it back at its old place, without the 40 by 20 offset.
    QTest::mouseRelease(w->CaptionLabel, Qt::LeftButton, {}, QPoint(60, 27));
    showExposed(w);
    EXPECT_EQ(w->pos(), before);
}

TEST_F(RollUpTest, RollsUpToTheCaptionBarAndBack)
{
    // Full client heights, in the order in which rollUps() gives the windows. They are paired by
    // position through i, so a new or reordered roll-up needs this list changed too.
    const int heights[] = {178, 141, 127, 270, 204};
    int i = 0;
    for (TRollUpWindow *w : rollUps()) {
        showExposed(w);
        const int height = heights[i++];
        const std::string name = w->objectName().toStdString();
        EXPECT_EQ(w->ClientHeight(), height) << name;
        // QIcon has no equality operator, but copies share a cache key, so equal keys show that
        // the button carries the very picture of the up or down button.
        EXPECT_EQ(w->RollButton->icon().cacheKey(), w->UpButton->icon().cacheKey());
        QTest::mouseClick(w->RollButton, Qt::LeftButton);
        EXPECT_EQ(w->ClientHeight(), 16) << name;
        EXPECT_EQ(w->height(), 16) << name;
        EXPECT_EQ(w->RollButton->icon().cacheKey(), w->DownButton->icon().cacheKey()) << name;
        QTest::mouseClick(w->RollButton, Qt::LeftButton);
        EXPECT_EQ(w->ClientHeight(), height) << name;
        EXPECT_EQ(w->RollButton->icon().cacheKey(), w->UpButton->icon().cacheKey()) << name;
    }
}

// The caption bar's Close and Roll buttons draw their pictures in the
// caption's text colour, rolled up or down.
TEST_F(RollUpTest, CaptionButtonsShowTheirPicturesInTheCaptionsTextColour)
{
    for (TRollUpWindow *w : rollUps()) {
        showExposed(w);
        const QColor text = w->CaptionLabel->palette().color(QPalette::WindowText);
        // Pass 0 looks at the window rolled down and pass 1 rolled up. The click ending each pass
        // toggles it, so two passes leave it at full height again.
        for (int roll = 0; roll < 2; ++roll) {
            for (QAbstractButton *button : {static_cast<QAbstractButton *>(w->CloseButton),
                                            static_cast<QAbstractButton *>(w->RollButton)}) {
                const QImage shown = button->grab().toImage();
                int drawn = 0;
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x)
                        drawn += QColor(shown.pixel(x, y)) == text;
                EXPECT_GE(drawn, 8) << w->objectName().toStdString() << " " << button->objectName().toStdString()
                                    << " roll " << roll;
            }
            QTest::mouseClick(w->RollButton, Qt::LeftButton);
        }
    }
}

TEST_F(RollUpTest, CloseKeepsPlaceRollAndValues)
{
    TTextRollUp *w = TextRollUp;
    for (QAbstractButton *close : {static_cast<QAbstractButton *>(w->CloseButton),
                                   static_cast<QAbstractButton *>(w->BitBtn2)}) {
        showExposed(w);
        w->move(310, 120);
        // The first pass finds the window at 178 and rolls it up. The second finds it still at 16
        // from the first, and an unconditional click would roll it down instead.
        if (w->ClientHeight() != 16)
            QTest::mouseClick(w->RollButton, Qt::LeftButton);
        w->RollUpText->setText("kept");
        w->Bold->setChecked(true);
        setPage({"page"}, 0);
        if (close == w->BitBtn2) {
            // Rolled up, the Close button is out of sight; roll down to reach it.
            QTest::mouseClick(w->RollButton, Qt::LeftButton);
            QTest::mouseClick(close, Qt::LeftButton);
        } else {
            QTest::mouseClick(close, Qt::LeftButton);
        }
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(page(), "page") << "closing adds nothing";
        showExposed(w);
        EXPECT_EQ(w->pos(), QPoint(310, 120));
        // The caption's button closed the window rolled up, so it returns at 16; the BitBtn2 pass
        // rolled it down first, so it returns at 178.
        EXPECT_EQ(w->ClientHeight(), close == w->BitBtn2 ? 178 : 16);
        EXPECT_EQ(w->RollUpText->Text(), "kept");
        EXPECT_TRUE(w->Bold->isChecked());
    }
}

TEST_F(RollUpTest, MenuShowsAndRaisesARollUp)
{
    Form1->TextRollUp1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TextRollUp));
    Form1->ListsRollUp->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ListRollUp));
    Form1->TextRollUp1->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowActive(TextRollUp));
    Form1->HeadingRollUp->trigger();
    Form1->TablesRollUp->trigger();
    Form1->HorizontalRuleRollUp->trigger();
    for (TRollUpWindow *w : rollUps())
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
}

// ---- Start place ------------------------------------------------------------

QPoint belowTheEditor()
{
    // Measured from the central widget, because the main window's own y does not count its title
    // and menu bars. Each call reads the live layout, so the answer changes when the splitter or
    // the window does.
    const int clientTop = Form1->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
    return QPoint(200, clientTop + Form1->SplitScreen->y() + Form1->WebPage->height() + 10);
}

TEST_F(RollUpTest, AllStartTenPixelsBelowTheEditor)
{
    ASSERT_TRUE(Form1->ButtonPanel1->isVisible() && Form1->ButtonPanel2->isVisible() &&
                Form1->ButtonPanel3->isVisible());
    // Taken before the bar moves. The roll-ups must open here although belowTheEditor() gives
    // another place by then, which the ASSERT_NE makes sure of.
    const QPoint expected = belowTheEditor();
    ASSERT_GT(expected.y(), Form1->y() + Form1->SplitScreen->y() + Form1->WebPage->height())
        << "below the menu bar";
    Form1->SplitScreen->setBar1Position(20); // after creation, before the first show
    QApplication::processEvents();
    ASSERT_NE(belowTheEditor(), expected);
    for (TRollUpWindow *w : rollUps()) {
        showExposed(w);
        EXPECT_EQ(w->pos(), expected) << w->objectName().toStdString();
    }
}

TEST_F(RollUpTest, StartPlaceWaitsForTheMainWindowsFirstShow)
{
    // Drops the windows the fixture made, so that the order of creation can be chosen here.
    // GoogleTest calls TearDown again after the body, then for the windows made below.
    TearDown();
    lunet::CreateForm(Form1);
    lunet::Application::setMainWindow(Form1);
    createRollUps(); // as at start-up: the main window is not shown yet
    Form1->move(60, 50);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    const QPoint expected = belowTheEditor();
    for (TRollUpWindow *w : rollUps()) {
        showExposed(w);
        EXPECT_EQ(w->pos(), expected) << w->objectName().toStdString();
    }
}

TEST_F(RollUpTest, StartPlaceStaysOnTheScreen)
{
    TearDown();
    lunet::CreateForm(Form1);
    lunet::Application::setMainWindow(Form1);
    Form1->SplitScreen->setSplitDirection(lunet::sdVertical);
    // Maximised; without a window manager to do it, sized as if.
    Form1->setGeometry(Form1->screen()->availableGeometry());
    Form1->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QApplication::processEvents();
    createRollUps();
    const QRect area = Form1->screen()->availableGeometry();
    // 127 is the smallest of the full heights in the rolling test, so if even that one would cross
    // the bottom edge, all of them need pulling back and the check below means something.
    ASSERT_GT(belowTheEditor().y() + 127, area.bottom()) << "the place falls off the screen";
    for (TRollUpWindow *w : rollUps()) {
        showExposed(w);
        EXPECT_TRUE(area.contains(w->frameGeometry())) << w->objectName().toStdString();
        // Only the vertical position is corrected; the left edge stays at the 200 of
        // belowTheEditor().
        EXPECT_EQ(w->x(), 200);
    }
}

} // namespace
