/*
 * Checks when TScrollBar runs OnChange and how it keeps its position and limits in agreement when
 * one of them moves.
 */
#include "platform/ScrollBar.h"

#include <gtest/gtest.h>

using lunet::TScrollBar;

namespace {

TEST(ScrollBar, ChangeRunsForEveryNewPositionOnly)
{
    TScrollBar bar;
    bar.setRange(10, 66);
    bar.setPosition(33);
    QList<int> seen;
    // Set only after the position is 33, so that the setup is not recorded.
    bar.OnChange = [&] { seen << bar.Position(); };
    bar.setPosition(33);  // the present position: nothing
    bar.setPosition(5);   // pulled to the minimum
    bar.setPosition(10);  // already there
    bar.setPosition(40);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd); // the user's arrow
    EXPECT_EQ(seen, (QList<int>{10, 40, 41}));
}

TEST(ScrollBar, ARangeThatMovesThePositionRunsTheChangeInsideTheRangeChange)
{
    TScrollBar bar;
    bar.setRange(34, 100);
    bar.setPosition(67);
    QList<int> seen;
    int depth = 0;
    bar.OnChange = [&] {
        ++depth;
        // Packs position and nesting depth into one number: 901 is position 90 at depth 1, and 502
        // is position 50 at depth 2, run while the first call is still active.
        seen << bar.Position() * 10 + depth;
        if (depth == 1)
            bar.setMax(50); // re-enters with the moved position
        --depth;
    };
    bar.setPosition(90);
    EXPECT_EQ(seen, (QList<int>{901, 502}));
}

TEST(ScrollBar, AMaximumBelowTheMinimumIsRaisedToIt)
{
    TScrollBar bar;
    bar.setRange(10, 66);
    bar.setMax(5);
    EXPECT_EQ(bar.Min(), 10);
    EXPECT_EQ(bar.Max(), 10);
    // The limit being set wins: a minimum above the maximum takes the maximum up with it.
    bar.setMin(80);
    EXPECT_EQ(bar.Min(), 80);
    EXPECT_EQ(bar.Max(), 80);
}

} // namespace
