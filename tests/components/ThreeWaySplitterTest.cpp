/*
 * Drives a splitter with up to three placed panes through its setters and through synthetic mouse
 * events, and checks geometry, cursors, callbacks and painted pixels. Most tests build a fixture
 * that configures the widget, adds coloured panes and shows it, in that order. Bar positions are
 * percentages of the area inside the frame, and the expected pixels follow from rounding them. A
 * drag runs from press over move to release: the move changes the position and shows a ghost, and
 * the release lays out the panes.
 */
#include "components/ThreeWaySplitter.h"

#include "platform/Application.h"
#include "tests/support/ScriptedUser.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace lunet {
namespace {

// Each pane has its own colour, so a single pixel tells which pane lies there.
const QColor paneColors[] = {QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90)};

// A splitter with three plain coloured panes, set up and shown.
struct Splitter {
    // Owns the splitter, and through Qt's parent link the panes as well. A test may still delete a
    // pane itself, since Qt then takes it out of its parent.
    std::unique_ptr<TThreeWaySplitter> widget = std::make_unique<TThreeWaySplitter>();
    QWidget *pane[3] = {};

    // The settings are applied before any pane exists and before the first show, so the first
    // layout already uses them. The panes get their places from the order in which they are
    // created here.
    explicit Splitter(const std::function<void(TThreeWaySplitter &)> &setUp = {}, QSize size = {100, 100})
    {
        if (setUp)
            setUp(*widget);
        for (int i = 0; i < 3; ++i) {
            pane[i] = new QWidget(widget.get());
            // Without this Qt would not paint the palette's window colour, and the splitter's own
            // background would show in the pictures.
            pane[i]->setAutoFillBackground(true);
            QPalette palette = pane[i]->palette();
            palette.setColor(QPalette::Window, paneColors[i]);
            pane[i]->setPalette(palette);
        }
        widget->resize(size);
        widget->show();
    }
    // Lets a test write s-> for the splitter and s. for the panes and the picture.
    TThreeWaySplitter *operator->() const { return widget.get(); }
    // grab() renders the widget together with its children, so panes and a visible ghost are in
    // the image.
    QImage picture() const { return widget->grab().toImage(); }
};

// The main window's splitter: panes stacked top to bottom, the third one hidden.
void mainWindowSetUp(TThreeWaySplitter &s)
{
    s.setSplitDirection(sdHorizontal);
    // Each position is checked against the other bar as it stands. 50 passes because the second
    // bar is still at its default of 66; it moves to 100 afterwards.
    s.setBar1Position(50);
    s.setBar2Position(100);
    s.setBar1Color(clYellow);
    s.setBar2Color(clRed);
    s.setBevelInner(bvLowered);
    s.setBorderStyle(bsSingle);
    s.setBorderWidth(2);
    s.setDragCursor(crVSplit);
}
const QSize mainWindowSize(410, 210); // inner area 400 x 200 at (5, 5)

QRect bounds(int left, int top, int width, int height) { return QRect(left, top, width, height); }

// A mouse move with no button held, straight to the splitter.
void hover(QWidget *widget, QPoint pos)
{
    // Sent directly, so the splitter gets the event even at a point that a pane covers.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST(ThreeWaySplitter, FreshSplitterHasTheDesignDefaults)
{
    TThreeWaySplitter s;
    EXPECT_EQ(s.Bar1Position(), 33);
    EXPECT_EQ(s.Bar2Position(), 66);
    EXPECT_EQ(s.BarWidth(), 5);
    EXPECT_EQ(s.SplitDirection(), sdVertical);
    EXPECT_EQ(s.DragCursor(), crHSplit);
    EXPECT_EQ(s.Bar1Color(), clBtnFace);
    EXPECT_EQ(s.Bar2Color(), clBtnFace);
    EXPECT_EQ(s.BevelOuter(), bvRaised);
    EXPECT_EQ(s.BevelInner(), bvNone);
    EXPECT_EQ(s.DragBar(), 0);
    EXPECT_EQ(s.size(), QSize(100, 100));
    EXPECT_TRUE(s.Caption().isEmpty());
}

// --- inner rectangle ---------------------------------------------------------

struct InsetCase {
    const char *name;
    TBorderStyle borderStyle;
    int borderWidth;
    TPanelBevel inner;
    TPanelBevel outer;
    int bevelWidth;
    int inset;
};

class InnerRect : public ::testing::TestWithParam<InsetCase> {};

TEST_P(InnerRect, LiesInsideBorderAndBevels)
{
    const InsetCase &c = GetParam();
    Splitter s(
        [&](TThreeWaySplitter &w) {
            w.setBorderStyle(c.borderStyle);
            w.setBorderWidth(c.borderWidth);
            w.setBevelInner(c.inner);
            w.setBevelOuter(c.outer);
            w.setBevelWidth(c.bevelWidth);
        },
        {120, 80});
    // The inset counts twice in width and height: with 5, a widget of 120 x 80 keeps 110 x 70.
    const int i = c.inset;
    EXPECT_EQ(s->InnerRect(), Rect(i, i, 120 - i, 80 - i)) << c.name;
    EXPECT_EQ(s->InnerWidth(), 120 - 2 * i);
    EXPECT_EQ(s->InnerHeight(), 80 - 2 * i);
    EXPECT_EQ(s.pane[0]->geometry().topLeft(), QPoint(i, i)) << c.name;
}

// The inset adds up the single border (1), the border width, and one bevel width for each bevel
// that is not bvNone. "main window" gives 1 + 2 + 1 + 1 = 5, "wide bevels" 3 + 3 = 6. A bevel
// width without bevels adds nothing, as in "border only".
INSTANTIATE_TEST_SUITE_P(
    ThreeWaySplitter, InnerRect,
    ::testing::Values(InsetCase{"defaults", bsNone, 0, bvNone, bvRaised, 1, 1},
                      InsetCase{"no frame", bsNone, 0, bvNone, bvNone, 1, 0},
                      InsetCase{"single border", bsSingle, 0, bvNone, bvNone, 1, 1},
                      InsetCase{"main window", bsSingle, 2, bvLowered, bvRaised, 1, 5},
                      InsetCase{"wide bevels", bsNone, 0, bvRaised, bvLowered, 3, 6},
                      InsetCase{"border only", bsNone, 4, bvNone, bvNone, 2, 4}),
    [](const auto &info) { return std::to_string(info.index); });

TEST(ThreeWaySplitter, InnerRectFollowsFrameChangesAndResizes)
{
    Splitter s;
    s->setBorderWidth(3);
    // The border of 3 and the default raised outer bevel of 1 make 4.
    EXPECT_EQ(s->InnerRect(), Rect(4, 4, 96, 96));
    EXPECT_EQ(s.pane[0]->geometry().topLeft(), QPoint(4, 4));
    s->resize(200, 50);
    EXPECT_EQ(s->InnerRect(), Rect(4, 4, 196, 46));
}

// --- bar rectangles and panes ------------------------------------------------

struct BarRectCase {
    TSplitDirection direction;
    int barWidth;
    int position;
    TRect expected;
};

class BarRect : public ::testing::TestWithParam<BarRectCase> {};

// Default frame, 100 x 100: the inner area is (1, 1, 99, 99), 98 pixels wide.
TEST_P(BarRect, CentresTheBarOnItsPercentageAndClipsIt)
{
    const BarRectCase &c = GetParam();
    Splitter s([&](TThreeWaySplitter &w) {
        w.setSplitDirection(c.direction);
        w.setBarWidth(c.barWidth);
    });
    EXPECT_EQ(s->GetBarRect(c.position), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ThreeWaySplitter, BarRect,
    ::testing::Values(BarRectCase{sdVertical, 5, 33, Rect(31, 1, 36, 99)},
                      BarRectCase{sdVertical, 5, 50, Rect(48, 1, 53, 99)},
                      // At 0 the bar is BarWidth - Half thick, at 100 only Half.
                      BarRectCase{sdVertical, 5, 0, Rect(1, 1, 4, 99)},
                      BarRectCase{sdVertical, 5, 100, Rect(97, 1, 99, 99)},
                      BarRectCase{sdVertical, 4, 50, Rect(48, 1, 52, 99)},
                      BarRectCase{sdVertical, 1, 66, Rect(66, 1, 67, 99)},
                      BarRectCase{sdHorizontal, 5, 33, Rect(1, 31, 99, 36)},
                      BarRectCase{sdHorizontal, 5, 100, Rect(1, 97, 99, 99)}));

TEST(ThreeWaySplitter, PanesSitBetweenTheBarsSideBySide)
{
    Splitter s;
    // Bar 1 covers 31 to 35 and bar 2 covers 64 to 68. The panes take what is left of 1 to 98: 30,
    // 28 and 30 pixels.
    EXPECT_EQ(s.pane[0]->geometry(), bounds(1, 1, 30, 98));
    EXPECT_EQ(s.pane[1]->geometry(), bounds(36, 1, 28, 98));
    EXPECT_EQ(s.pane[2]->geometry(), bounds(69, 1, 30, 98));
}

TEST(ThreeWaySplitter, MainWindowPanesAreStackedWithTheThirdOneClosed)
{
    Splitter s(mainWindowSetUp, mainWindowSize);
    EXPECT_EQ(s->DragCursor(), crVSplit);
    // The inner height of 200 puts bar 1's centre at 5 + 100 = 105, so it starts at 103 and the
    // first pane is 98 high. Bar 2 at 100 is clipped to 203 and 204, which leaves the third pane
    // no height.
    EXPECT_EQ(s.pane[0]->geometry(), bounds(5, 5, 400, 98));
    EXPECT_EQ(s.pane[1]->geometry(), bounds(5, 108, 400, 95));
    EXPECT_EQ(s.pane[2]->geometry(), bounds(5, 205, 400, 0));
}

TEST(ThreeWaySplitter, BarsCloserThanTheirWidthLeaveTheMiddlePaneEmpty)
{
    Splitter s;
    // Bar 2 now starts at 33, before bar 1 ends at 36. The middle pane's width would be -3 and
    // must come out as 0, while the third pane starts behind bar 2 at 38.
    s->setBar2Position(35);
    EXPECT_EQ(s.pane[1]->width(), 0);
    EXPECT_EQ(s.pane[2]->geometry(), bounds(38, 1, 61, 98));
}

TEST(ThreeWaySplitter, OnlyTheFirstThreeChildrenArePlaced)
{
    Splitter s;
    auto *fourth = new QWidget(s.widget.get());
    fourth->setGeometry(7, 7, 3, 3);
    fourth->show();
    // The resize forces a new layout, which has to leave the fourth child alone. The inner width
    // becomes 148, so bar 2 is centred at 1 + 98 = 99 and ends before 102, where the third pane
    // starts.
    s->resize(150, 100);
    EXPECT_EQ(fourth->geometry(), bounds(7, 7, 3, 3));
    EXPECT_EQ(s->Panes().size(), 4);
    EXPECT_EQ(s.pane[2]->geometry(), bounds(102, 1, 47, 98));
}

TEST(ThreeWaySplitter, HiddenPaneStillGetsItsBounds)
{
    Splitter s;
    s.pane[1]->hide();
    // Moves the bar while the pane is hidden; the pane must be in its new place already, not only
    // once it is shown again.
    s->setBar1Position(20);
    EXPECT_EQ(s.pane[1]->geometry().left(), s->GetBarRect(20).Right);
}

TEST(ThreeWaySplitter, RemovedPaneHandsItsPlaceOn)
{
    Splitter s;
    // The pointer in the fixture dangles from here on. The remaining children move up, so the
    // former second pane takes the first place.
    delete s.pane[0];
    EXPECT_EQ(s->Panes().size(), 2);
    EXPECT_EQ(s.pane[1]->geometry(), bounds(1, 1, 30, 98));
}

// --- bar positions -------------------------------------------------------------

struct PositionCase {
    int bar;
    int value;
    int bar1;
    int bar2;
};

class BarPosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(BarPosition, ValuesThatReachTheOtherBarOrLeave0To100AreRefused)
{
    const PositionCase &c = GetParam();
    Splitter s;
    if (c.bar == 1)
        s->setBar1Position(c.value);
    else
        s->setBar2Position(c.value);
    EXPECT_EQ(s->Bar1Position(), c.bar1) << "bar " << c.bar << " := " << c.value;
    EXPECT_EQ(s->Bar2Position(), c.bar2) << "bar " << c.bar << " := " << c.value;
    // The inner area starts at 1, so the first pane's width is the bar's left edge minus 1. This
    // holds after a refused value too, because the layout must match the position that was kept.
    EXPECT_EQ(s.pane[0]->width(), s->GetBarRect(s->Bar1Position()).Left - 1);
}

// A refused value is dropped, not clamped: 70 for bar 1 leaves 33 and does not become 65. The bars
// may come as close as one percent (65 beside 66, 34 beside 33), and 0 and 100 themselves are
// accepted.
INSTANTIATE_TEST_SUITE_P(ThreeWaySplitter, BarPosition,
                         ::testing::Values(PositionCase{1, 70, 33, 66}, PositionCase{1, 66, 33, 66},
                                           PositionCase{1, 65, 65, 66}, PositionCase{1, 0, 0, 66},
                                           PositionCase{1, -1, 33, 66}, PositionCase{1, 200, 33, 66},
                                           PositionCase{2, 20, 33, 66}, PositionCase{2, 33, 33, 66},
                                           PositionCase{2, 34, 33, 34}, PositionCase{2, 100, 33, 100},
                                           PositionCase{2, 101, 33, 66}, PositionCase{2, 127, 33, 66},
                                           PositionCase{2, -56, 33, 66}));

TEST(ThreeWaySplitter, SettingsArriveInOrderSoBar1IsCheckedAgainstTheDefault)
{
    TThreeWaySplitter s;
    // 70 is refused because bar 2 still stands at 66. Callers who want 70 and 90 have to set bar 2
    // first.
    s.setBar1Position(70);
    s.setBar2Position(90);
    EXPECT_EQ(s.Bar1Position(), 33);
    EXPECT_EQ(s.Bar2Position(), 90);
}

TEST(ThreeWaySplitter, OnlyAChangedPositionRealignsThePanes)
{
    Splitter s;
    // Displaces the pane behind the splitter's back, so that any realignment shows. Setting 33
    // again must not trigger one; 40 must.
    s.pane[0]->setGeometry(2, 2, 5, 5);
    s->setBar1Position(33);
    EXPECT_EQ(s.pane[0]->geometry(), bounds(2, 2, 5, 5));
    s->setBar1Position(40);
    EXPECT_EQ(s.pane[0]->geometry(), bounds(1, 1, s->GetBarRect(40).Left - 1, 98));
}

TEST(ThreeWaySplitter, BarWidthOutside1To32767IsRefused)
{
    Splitter s;
    // Each value lies just outside the range or below it, and each must leave the default of 5 in
    // place.
    for (int refused : {0, -3, 32768}) {
        s->setBarWidth(refused);
        EXPECT_EQ(s->BarWidth(), 5) << refused;
    }
    s->setBarWidth(9);
    EXPECT_EQ(s->BarWidth(), 9);
    // The new width must reach the layout at once: half of 9 is 4, so the bar runs from 29 to 38
    // and the middle pane starts at 38.
    EXPECT_EQ(s.pane[1]->geometry().left(), s->GetBarRect(33).Right);
    EXPECT_EQ(s->GetBarRect(33).width(), 9);
}

struct DirectionCase {
    int cursorBefore;
    TSplitDirection direction;
    int cursorAfter;
};

class DirectionCursor : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionCursor, SplitCursorsTurnWithTheDirectionOthersStay)
{
    const DirectionCase &c = GetParam();
    TThreeWaySplitter s;
    // A fresh splitter is already vertical. Turning it first makes the later call a real change,
    // and the cursor is set only after this turn so that the turn cannot alter it.
    if (c.direction == sdVertical)
        s.setSplitDirection(sdHorizontal);
    s.setDragCursor(c.cursorBefore);
    s.setSplitDirection(c.direction);
    EXPECT_EQ(s.DragCursor(), c.cursorAfter);
}

INSTANTIATE_TEST_SUITE_P(ThreeWaySplitter, DirectionCursor,
                         ::testing::Values(DirectionCase{crHSplit, sdHorizontal, crVSplit},
                                           DirectionCase{crVSplit, sdHorizontal, crVSplit},
                                           DirectionCase{crVSplit, sdVertical, crHSplit},
                                           DirectionCase{crHSplit, sdVertical, crHSplit},
                                           DirectionCase{crDefault, sdHorizontal, crDefault},
                                           DirectionCase{crDefault, sdVertical, crDefault},
                                           DirectionCase{crDrag, sdHorizontal, crDrag}));

TEST(ThreeWaySplitter, ChangingTheDirectionRestacksThePanes)
{
    Splitter s;
    s->setSplitDirection(sdHorizontal);
    // The widget is square, so the stacked panes have the side-by-side numbers with x and y
    // exchanged.
    EXPECT_EQ(s.pane[0]->geometry(), bounds(1, 1, 98, 30));
    EXPECT_EQ(s.pane[2]->geometry(), bounds(1, 69, 98, 30));
}

// --- hit tests and dragging ------------------------------------------------------

struct HitCase {
    int x;
    int dragBar;
};

class HitTest : public ::testing::TestWithParam<HitCase> {};

// Bars at 33 (31..35) and 35 (33..37) overlap at 33..35: bar 1 wins there.
TEST_P(HitTest, LeftPressOnABarStartsDraggingIt)
{
    Splitter s;
    s->setBar2Position(35);
    QTest::mousePress(s.widget.get(), Qt::LeftButton, {}, QPoint(GetParam().x, 50));
    // DragBar() is 0 when nothing is dragged, otherwise the number of the bar held.
    EXPECT_EQ(s->DragBar(), GetParam().dragBar) << "x = " << GetParam().x;
    QTest::mouseRelease(s.widget.get(), Qt::LeftButton, {}, QPoint(GetParam().x, 50));
    EXPECT_EQ(s->DragBar(), 0);
}

// The values step over each edge: 30 and 38 are the first pixels outside, 35 is the last one of
// bar 1, and 36 is the first that belongs to bar 2 alone.
INSTANTIATE_TEST_SUITE_P(ThreeWaySplitter, HitTest,
                         ::testing::Values(HitCase{30, 0}, HitCase{31, 1}, HitCase{33, 1},
                                           HitCase{35, 1}, HitCase{36, 2}, HitCase{37, 2},
                                           HitCase{38, 0}, HitCase{90, 0}));

TEST(ThreeWaySplitter, OnlyTheLeftButtonPicksUpABar)
{
    Splitter s;
    QTest::mousePress(s.widget.get(), Qt::RightButton, {}, QPoint(33, 50));
    EXPECT_EQ(s->DragBar(), 0);
    QTest::mouseRelease(s.widget.get(), Qt::RightButton, {}, QPoint(33, 50));
}

// One drag and its result, checked once after the move and once after the drop.
struct DragCase {
    const char *name;
    bool mainWindow; // else the default splitter, 100 x 100, side by side
    QPoint press;
    QPoint moveTo;
    int bar;
    int percent;
    int pane;         // a pane whose bounds the drop changes
    QRect paneBounds; // ... and its bounds after the drop
};

class Drag : public ::testing::TestWithParam<DragCase> {};

TEST_P(Drag, EndsAtThePercentageUnderTheMouse)
{
    const DragCase &c = GetParam();
    Splitter s = c.mainWindow ? Splitter(mainWindowSetUp, mainWindowSize) : Splitter();
    // Both lists also tell which handler ran: a move of bar 1 to 51 is recorded as 151, one of bar
    // 2 to 34 as 234. A call of the wrong handler or a second call therefore fails the comparison.
    QList<int> moves;
    QList<int> drops;
    s->OnSplit1Move = [&](TThreeWaySplitter *sender, int pos) {
        EXPECT_EQ(sender, s.widget.get());
        moves << 100 + pos;
    };
    s->OnSplit2Move = [&](TThreeWaySplitter *, int pos) { moves << 200 + pos; };
    s->OnBar1Position = [&](TThreeWaySplitter *sender) {
        EXPECT_EQ(sender, s.widget.get());
        drops << 1;
    };
    s->OnBar2Position = [&](TThreeWaySplitter *) { drops << 2; };
    const QRect before = s.pane[c.pane]->geometry();

    QTest::mousePress(s.widget.get(), Qt::LeftButton, {}, c.press);
    ASSERT_EQ(s->DragBar(), c.bar) << c.name;
    QTest::mouseMove(s.widget.get(), c.moveTo);
    const int dragged = c.bar == 1 ? s->Bar1Position() : s->Bar2Position();
    EXPECT_EQ(dragged, c.percent) << c.name;
    EXPECT_EQ(moves, QList<int>{c.bar * 100 + c.percent}) << c.name;
    // During the drag the position already has its new value while the pane keeps its old bounds;
    // only the release brings the two together.
    EXPECT_EQ(s.pane[c.pane]->geometry(), before) << "panes wait for the drop: " << c.name;

    QTest::mouseRelease(s.widget.get(), Qt::LeftButton, {}, c.moveTo);
    EXPECT_EQ(s->DragBar(), 0);
    EXPECT_EQ(drops, QList<int>{c.bar}) << c.name;
    EXPECT_EQ(s.pane[c.pane]->geometry(), c.paneBounds) << c.name;
    // A drag stops one percent short of the other bar instead of pushing it or passing it.
    EXPECT_LT(s->Bar1Position(), s->Bar2Position());
}

// Side by side: inner 1..99, Half 2. Stacked (main window): inner 5..205.
INSTANTIATE_TEST_SUITE_P(
    ThreeWaySplitter, Drag,
    ::testing::Values(
        DragCase{"bar 1 right", false, {33, 50}, {50, 50}, 1, 51, 0, bounds(1, 1, 48, 98)},
        DragCase{"bar 1 against bar 2", false, {33, 50}, {90, 50}, 1, 65, 0, bounds(1, 1, 62, 98)},
        DragCase{"bar 1 past the left edge", false, {33, 50}, {-20, 50}, 1, 2, 0, bounds(1, 1, 0, 98)},
        DragCase{"bar 2 past the right edge", false, {66, 50}, {200, 50}, 2, 98, 2, bounds(99, 1, 0, 98)},
        DragCase{"bar 2 against bar 1", false, {66, 50}, {10, 50}, 2, 34, 2, bounds(37, 1, 62, 98)},
        DragCase{"stacked bar 1 up", true, {200, 105}, {200, 55}, 1, 25, 0, bounds(5, 5, 400, 48)},
        DragCase{"stacked bar 2 opens pane 3", true, {200, 204}, {200, 155}, 2, 75, 2,
                 bounds(5, 158, 400, 47)},
        DragCase{"stacked bar 1 against bar 2", true, {200, 105}, {200, 300}, 1, 99, 0,
                 bounds(5, 5, 400, 196)}),
    [](const auto &info) { return std::to_string(info.index); });

TEST(ThreeWaySplitter, ReleasingAnyButtonEndsTheDrag)
{
    Splitter s;
    QTest::mousePress(s.widget.get(), Qt::LeftButton, {}, QPoint(33, 50));
    QTest::mouseMove(s.widget.get(), QPoint(50, 50));
    // A second button pressed in the middle of the drag must not pick up or drop anything by
    // itself; its release is what ends the drag.
    QTest::mousePress(s.widget.get(), Qt::RightButton, {}, QPoint(50, 50));
    QTest::mouseRelease(s.widget.get(), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_EQ(s->DragBar(), 0);
    // The drop uses the position from the last move, 51, although the left button is still down.
    EXPECT_EQ(s.pane[0]->geometry(), bounds(1, 1, 48, 98));
    QTest::mouseMove(s.widget.get(), QPoint(70, 50));
    EXPECT_EQ(s->Bar1Position(), 51) << "a move after the drag's end moves nothing";
    // Balances the first press; the drag is already over.
    QTest::mouseRelease(s.widget.get(), Qt::LeftButton, {}, QPoint(70, 50));
}

TEST(ThreeWaySplitter, AFailingHandlerStillLetsTheDragEnd)
{
    // The message has to be announced before the handler throws, because the exception is expected
    // to reach the user as this text.
    test::user().expectMessage("handler failed");
    Splitter s;
    s->OnBar1Position = [](TThreeWaySplitter *) { throw std::runtime_error("handler failed"); };
    QTest::mousePress(s.widget.get(), Qt::LeftButton, {}, QPoint(33, 50));
    QTest::mouseMove(s.widget.get(), QPoint(50, 50));
    QTest::mouseRelease(s.widget.get(), Qt::LeftButton, {}, QPoint(50, 50));
    // The exception must not cut the release short: the drag is over and the panes are laid out
    // for 51 as after any other drop.
    EXPECT_EQ(s->DragBar(), 0);
    EXPECT_EQ(s.pane[0]->geometry(), bounds(1, 1, 48, 98));
}

TEST(ThreeWaySplitter, DragCursorShowsOverTheBarsAndWhileDragging)
{
    Splitter s(mainWindowSetUp, mainWindowSize);
    // Bar 1 covers rows 103 to 107, so 105 is on it and 150 below is not.
    hover(s.widget.get(), QPoint(200, 105));
    EXPECT_EQ(s->Cursor(), crVSplit);
    EXPECT_EQ(s->cursor().shape(), Qt::SplitVCursor);
    hover(s.widget.get(), QPoint(200, 150));
    EXPECT_EQ(s->Cursor(), crDefault);

    QTest::mousePress(s.widget.get(), Qt::LeftButton, {}, QPoint(200, 105));
    // Row 30 is far from where the bar was picked up; the cursor must stay for the whole drag. The
    // release then puts the default cursor back without waiting for another move.
    QTest::mouseMove(s.widget.get(), QPoint(200, 30));
    EXPECT_EQ(s->Cursor(), crVSplit);
    QTest::mouseRelease(s.widget.get(), Qt::LeftButton, {}, QPoint(200, 30));
    EXPECT_EQ(s->Cursor(), crDefault);
}

TEST(ThreeWaySplitter, BarCursorStaysBehindWhenTheMouseGoesIntoAPane)
{
    Splitter s;
    hover(s.widget.get(), QPoint(33, 50));
    ASSERT_EQ(s->Cursor(), crHSplit);
    // A mouse that enters a pane sends its events to the pane, so the splitter gets no move that
    // would reset the cursor. It has to react to the pane's enter event instead.
    QEnterEvent enter(QPointF(1, 50), QPointF(1, 50), s.pane[0]->mapToGlobal(QPointF(1, 50)));
    QApplication::sendEvent(s.pane[0], &enter);
    EXPECT_EQ(s->Cursor(), crDefault);
}

// --- painting ----------------------------------------------------------------------

QRgb rgbAt(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
// Drops the alpha byte as rgbAt does, so that the two can be compared.
QRgb rgbOf(TColor color) { return toQColor(color).rgb() & 0xFFFFFF; }

TEST(ThreeWaySplitter, RaisedBarsInALoweredBevelAreDrawnIn3D)
{
    Splitter s(mainWindowSetUp, mainWindowSize);
    const QImage image = s.picture();
    // Bar 1 covers rows 103..107: highlight, its colour, shadow.
    EXPECT_EQ(rgbAt(image, 200, 103), rgbOf(clBtnHighlight));
    // A bar of five rows has its own colour between the two edge lines.
    EXPECT_EQ(rgbAt(image, 200, 105), rgbOf(clYellow));
    EXPECT_EQ(rgbAt(image, 200, 107), rgbOf(clBtnShadow));
    // The edge lines reach into the inner bevel; the middle reaches one pixel.
    EXPECT_EQ(rgbAt(image, 4, 105), rgbOf(clYellow));
    // Bar 2, at 100, is clipped to two rows: its two edges, no middle.
    EXPECT_EQ(rgbAt(image, 200, 203), rgbOf(clBtnHighlight));
    EXPECT_EQ(rgbAt(image, 200, 204), rgbOf(clBtnShadow));
    // Frame: the single border outside everything.
    EXPECT_EQ(rgbAt(image, 0, 100), rgbOf(clWindowFrame));
}

TEST(ThreeWaySplitter, FlatBarsAreFilledWithTheirColour)
{
    // The inner bevel stays at its default of bvNone, which leaves the bars without highlight and
    // shadow lines: all five columns have the bar's colour.
    Splitter s([](TThreeWaySplitter &w) {
        w.setBar1Color(clLime);
        w.setBar2Color(clBlue);
    });
    const QImage image = s.picture();
    for (int x = 31; x < 36; ++x)
        EXPECT_EQ(rgbAt(image, x, 50), rgbOf(clLime)) << x;
    for (int x = 64; x < 69; ++x)
        EXPECT_EQ(rgbAt(image, x, 50), rgbOf(clBlue)) << x;
    // Column 30 is the last one of the first pane, so the fill must not spill over the bar's left
    // edge.
    EXPECT_EQ(rgbAt(image, 30, 50), paneColors[0].rgb() & 0xFFFFFF);
}

TEST(ThreeWaySplitter, GhostInvertsTheBarUnderTheMouseAndLeavesNothingBehind)
{
    Splitter s;
    const QImage before = s.picture();
    QTest::mousePress(s.widget.get(), Qt::LeftButton, {}, QPoint(33, 50));
    QTest::mouseMove(s.widget.get(), QPoint(50, 50));
    const TRect ghost = s->GetBarRect(51); // (49, 1, 54, 99), over the middle pane
    const QImage during = s.picture();
    // The range is wider than the ghost on both sides, so it also shows that nothing next to the
    // ghost changes. Inside, the middle pane's (40, 50, 60) must turn into (215, 205, 195).
    for (int x = 40; x < 60; ++x) {
        const bool inGhost = x >= ghost.Left && x < ghost.Right;
        const QRgb expected = inGhost ? ~before.pixel(x, 50) & 0xFFFFFF : rgbAt(before, x, 50);
        EXPECT_EQ(rgbAt(during, x, 50), expected) << "x = " << x;
    }
    QTest::mouseRelease(s.widget.get(), Qt::LeftButton, {}, QPoint(50, 50));
    const QImage after = s.picture();
    for (int x = ghost.Left; x < ghost.Right; ++x)
        EXPECT_EQ(rgbAt(after, x, 50), rgbOf(clBtnFace)) << "bar 1 now lies here: " << x;
    // The bar's place before the drag. The first pane now reaches up to 48 and must have painted
    // over all of it.
    const TRect oldBar = Rect(31, 1, 36, 99);
    for (int x = oldBar.Left; x < oldBar.Right; ++x)
        EXPECT_EQ(rgbAt(after, x, 50), paneColors[0].rgb() & 0xFFFFFF) << "old bar place: " << x;
}

TEST(ThreeWaySplitter, GhostGoesAwayWhenTheDragEnds)
{
    Splitter s;
    auto *ghost = s->findChild<QWidget *>(QStringLiteral("BarGhost"));
    ASSERT_NE(ghost, nullptr);
    // The ghost is a child widget like the panes, so it has to be left out of the list; otherwise
    // it could take a pane's place in the layout.
    EXPECT_FALSE(s->Panes().contains(ghost));
    QTest::mousePress(s.widget.get(), Qt::LeftButton, {}, QPoint(66, 50));
    // The press alone shows the ghost, at the bar's present place, before the mouse has moved.
    EXPECT_TRUE(ghost->isVisible());
    EXPECT_EQ(ghost->geometry(), bounds(64, 1, 5, 98));
    QTest::mouseRelease(s.widget.get(), Qt::LeftButton, {}, QPoint(66, 50));
    EXPECT_FALSE(ghost->isVisible());
}

} // namespace
} // namespace lunet

namespace lunet {
namespace {

// Covers a handler that calls the setter while the splitter is still in the middle of handling the
// move.
TEST(ThreeWaySplitter, AMoveHandlerThatSetsTheBarBackTakesTheGhostWithIt)
{
    Splitter s;
    s->OnSplit1Move = [&](TThreeWaySplitter *sender, int pos) {
        // The move to x = 5 asks for less than 10 percent, so the handler overrides it. The ghost
        // must then be drawn from the corrected position: centred at 11, from 9 to 14.
        if (pos < 10)
            sender->setBar1Position(10);
    };
    QTest::mousePress(s.widget.get(), Qt::LeftButton, {}, QPoint(33, 50));
    QTest::mouseMove(s.widget.get(), QPoint(5, 50));
    EXPECT_EQ(s->Bar1Position(), 10);
    const auto *ghost = s->findChild<QWidget *>(QStringLiteral("BarGhost"));
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->isVisible());
    const TRect bar = s->GetBarRect(10);
    EXPECT_EQ(ghost->geometry(), QRect(bar.Left, bar.Top, bar.width(), bar.height()));

    // The next move goes on from the mouse.
    QTest::mouseMove(s.widget.get(), QPoint(40, 50));
    // The correction to 10 leaves no offset behind: the position follows from the mouse alone.
    EXPECT_EQ(s->Bar1Position(), 40);
    QTest::mouseRelease(s.widget.get(), Qt::LeftButton, {}, QPoint(40, 50));
    EXPECT_FALSE(ghost->isVisible());
}

} // namespace
} // namespace lunet
