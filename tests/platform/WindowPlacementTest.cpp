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

TEST(FitToScreen, MinimumWinsOverATooSmallScreen)
{
    EXPECT_EQ(fitToScreen({50, 50, 100, 100}, {0, 0, 150, 80}, minimum), QRect(0, 0, 200, 100));
}

TEST(RestoreOuterGeometry, FitsTheWindowToItsScreen)
{
    const QRect available = screenArea(QPoint());
    QWidget window;
    window.setMinimumSize(120, 90);
    restoreOuterGeometry(&window, {-5000, -5000, 50000, 50000});
    EXPECT_EQ(outerGeometry(&window), available);
    // The minimum is the client's: the frame comes on top of it.
    const QMargins frame = window.windowHandle()->frameMargins();
    const QSize smallest(120 + frame.left() + frame.right(), 90 + frame.top() + frame.bottom());
    restoreOuterGeometry(&window, {available.right() + 100, available.top() + 10, 10, 10});
    EXPECT_EQ(outerGeometry(&window),
              QRect(QPoint(available.right() + 1 - smallest.width(), available.top() + 10), smallest));
}

} // namespace
} // namespace lunet
