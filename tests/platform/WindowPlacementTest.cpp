/*
 * Checks the arithmetic that keeps windows on a screen: fitToScreen and placeBeside on plain
 * rectangles, then restoreOuterGeometry on a real widget. The first two run from tables whose rows
 * give the input and the expected result, and each row's name, with spaces turned into
 * underscores, becomes the test's name. The last test takes its area from the running platform, so
 * its expected values are computed and not written down.
 */
#include "platform/WindowPlacement.h"

#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>

namespace lunet {
namespace {

struct Fitting {
    const char *name;
    QRect outer;
    QRect expected;
};

// A screen of 1024 x 740 below a 28-pixel panel; windows at least 200 x 100.
const QRect area(0, 28, 1024, 740);
const QSize minimum(200, 100);

class FitToScreen : public testing::TestWithParam<Fitting> {};

TEST_P(FitToScreen, KeepsTheWindowWhollyOnTheScreen)
{
    EXPECT_EQ(fitToScreen(GetParam().outer, area, minimum), GetParam().expected);
}

// A window keeps its size if it can and is moved only as far as needed. Far down right, the left
// edge becomes 0 + 1024 - 600 = 424 and the top 28 + 740 - 400 = 368. A size below the minimum is
// raised first: 0 x 0 at the far corner becomes 200 x 100 and lands at 824, 668.
INSTANTIATE_TEST_SUITE_P(
    Places, FitToScreen,
    testing::Values(Fitting{"inside stays", {100, 100, 600, 400}, {100, 100, 600, 400}},
                    Fitting{"far up left", {-5000, -5000, 600, 400}, {0, 28, 600, 400}},
                    Fitting{"far down right", {5000, 5000, 600, 400}, {424, 368, 600, 400}},
                    Fitting{"overhanging the right edge", {900, 100, 600, 400}, {424, 100, 600, 400}},
                    Fitting{"under the top panel", {100, 0, 600, 400}, {100, 28, 600, 400}},
                    Fitting{"bigger than the screen", {-5000, -5000, 5000, 5000}, {0, 28, 1024, 740}},
                    Fitting{"smaller than the minimum", {10, 40, 20, 10}, {10, 40, 200, 100}},
                    Fitting{"tiny at the far corner", {2000, 2000, 0, 0}, {824, 668, 200, 100}}),
    [](const auto &info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// On a screen of 150 x 80 the minimum of 200 x 100 cannot fit, so the window starts at the top
// left and overhangs.
TEST(FitToScreen, MinimumWinsOverATooSmallScreen)
{
    EXPECT_EQ(fitToScreen({50, 50, 100, 100}, {0, 0, 150, 80}, minimum), QRect(0, 0, 200, 100));
}

struct Beside {
    const char *name;
    QRect screen;
    QRect other;
    QSize size;
    QPoint expected;
};

class PlaceBeside : public testing::TestWithParam<Beside> {};

// 15 pixels right of the other window, tops level, when the window fits
// there; else moved left and up just enough, never past the area's top left.
TEST_P(PlaceBeside, StandsBesideTheOtherWindowWhollyInsideTheArea)
{
    const Beside &c = GetParam();
    const QPoint at = placeBeside(c.other, 15, c.size, c.screen);
    EXPECT_EQ(at, c.expected);
    // A window larger than the area in either direction cannot lie inside it, so for those rows
    // only the expected point counts.
    EXPECT_TRUE(c.screen.contains(QRect(at, c.size)) || c.size.width() > c.screen.width() ||
                c.size.height() > c.screen.height());
}

// The guide at 10, 50 as the page wizard shows it on each screen, the
// element dialog and the web-form builder as the scaler sizes them there.
const QRect small(0, 0, 1024, 768);
const QRect large(0, 0, 1920, 1080);
// The wanted left edge is 10 + 322 + 15 = 347. A width of 677 ends exactly at 1024 and stays; 868
// is moved to 1024 - 868 = 156, and 1100 stops at 0. Heights work alike: 740 on 768 gives a top of
// 28.
INSTANTIATE_TEST_SUITE_P(
    Places, PlaceBeside,
    testing::Values(Beside{"fits at 1024", small, {10, 50, 322, 482}, {600, 400}, {347, 50}},
                    Beside{"ends at the right edge at 1024", small, {10, 50, 322, 482}, {677, 400}, {347, 50}},
                    Beside{"too wide at 1024", small, {10, 50, 322, 482}, {868, 473}, {156, 50}},
                    Beside{"too wide and too tall at 1024", small, {10, 50, 322, 482}, {868, 740}, {156, 28}},
                    Beside{"wider than the screen at 1024", small, {10, 50, 322, 482}, {1100, 473}, {0, 50}},
                    Beside{"fits at 1920", large, {10, 50, 600, 900}, {1200, 800}, {625, 50}},
                    Beside{"too wide at 1920", large, {10, 50, 600, 900}, {1624, 883}, {296, 50}},
                    Beside{"too tall at 1920", large, {10, 50, 600, 900}, {1200, 1060}, {625, 20}},
                    Beside{"below a top panel", {0, 28, 1024, 740}, {10, 20, 322, 482}, {868, 473}, {156, 28}}),
    [](const auto &info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(RestoreOuterGeometry, FitsTheWindowToItsScreen)
{
    const QRect available = screenArea(QPoint());
    QWidget window;
    window.setMinimumSize(120, 90);
    restoreOuterGeometry(&window, {-5000, -5000, 50000, 50000});
    EXPECT_EQ(outerGeometry(&window), available);
    // The minimum is the client's: the frame comes on top of it.
    const QMargins frame = window.windowHandle()->frameMargins();
    // The smallest outer size, client minimum plus frame, is what the 10 x 10 request below must
    // grow to.
    const QSize smallest(120 + frame.left() + frame.right(), 90 + frame.top() + frame.bottom());
    // QRect's right() is the last column inside, hence the + 1 when the expected left edge is
    // worked out.
    restoreOuterGeometry(&window, {available.right() + 100, available.top() + 10, 10, 10});
    EXPECT_EQ(outerGeometry(&window),
              QRect(QPoint(available.right() + 1 - smallest.width(), available.top() + 10), smallest));
}

} // namespace
} // namespace lunet
