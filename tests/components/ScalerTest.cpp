// The form scaler on a test window: when it scales, how far it shrinks to
// fit, where the window goes, and rescaling while the window is resized.
#include "components/Scaler.h"

#include "platform/Screen.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QResizeEvent>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace lunet {
namespace {

// A sizeable test window of the given client size with one control on it.
struct TestForm {
    // Leaves create() to the test, so that a limit, a handler or a position set in between is in
    // place when the window is scaled. The control hangs on the central widget, which belongs to
    // the form, so both are freed with the form.
    explicit TestForm(QSize client, QPoint place = {0, 0})
    {
        form = std::make_unique<TForm>();
        auto *central = new QWidget;
        form->setCentralWidget(central);
        form->resize(client);
        form->move(place);
        control = new QWidget(central);
        control->setGeometry(10, 10, 100, 50);
        scaler = TScaler::designed(form.get());
    }
    QSize client() const { return {form->ClientWidth(), form->ClientHeight()}; }
    // The frame is added unscaled, from the scaler's own figures: a client of 885 x 512 in a
    // sizeable frame of 8 x 27 counts as 893 x 539.
    QSize outer() const
    {
        return client() + QSize(scaler->NonClientWidth(), scaler->NonClientHeight());
    }

    std::unique_ptr<TForm> form;
    QWidget *control;
    TScaler *scaler;
};

struct ScaleCase {
    const char *name;
    QSize screen;
    QSize client;
    TScalerLimitScaling limit;
    QSize outer; // empty: the window stays as loaded
};

class ScalerSizes : public ::testing::TestWithParam<ScaleCase> {};

// The factor is the screen width over the design width of 800. For 1024 it is 1.28: 691 becomes
// 884.48 and rounds up to 885, 400 becomes 512, and the frame brings that to 893 x 539.
TEST_P(ScalerSizes, OuterSizeFollowsTheScreen)
{
    const ScaleCase &c = GetParam();
    setScreenSize(c.screen);
    TestForm t(c.client);
    t.scaler->LimitScale = c.limit;
    t.form->create();
    if (c.outer.isEmpty()) {
        EXPECT_EQ(t.client(), c.client);
        EXPECT_EQ(t.control->geometry(), QRect(10, 10, 100, 50));
    } else {
        EXPECT_EQ(t.outer(), c.outer);
        // The size alone would not show a window that grew around contents left at their old
        // scale.
        EXPECT_NE(t.control->geometry(), QRect(10, 10, 100, 50));
    }
}

// A default QSize is -1 x -1, for which isEmpty() is true; that picks the branch expecting no
// scaling.
const QSize unchanged;

// In "tooLow" the frame's 27 pixels alone exceed the 20 of the screen, so no factor can fit. In
// "narrow" 18 * 1.28 = 23.04 stays 23, while in "even" 401 * 1.25 = 501.25 goes up to 502.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScalerSizes,
    ::testing::Values(
        ScaleCase{"design", {800, 600}, {691, 400}, No, unchanged},
        ScaleCase{"wider", {1024, 768}, {691, 400}, No, {893, 539}},
        ScaleCase{"narrower", {640, 480}, {691, 400}, No, {561, 347}},
        ScaleCase{"noUpScaleWider", {1024, 768}, {691, 400}, NoUpScale, unchanged},
        ScaleCase{"noUpScaleNarrower", {640, 480}, {691, 400}, NoUpScale, {561, 347}},
        ScaleCase{"noDownScaleWider", {1024, 768}, {691, 400}, NoDownScale, {893, 539}},
        ScaleCase{"noDownScaleNarrower", {640, 480}, {691, 400}, NoDownScale, unchanged},
        ScaleCase{"neverWider", {1024, 768}, {691, 400}, ScaleNever, unchanged},
        ScaleCase{"neverNarrower", {640, 480}, {691, 400}, ScaleNever, unchanged},
        // No multiplier fits: the window is not turned inside out.
        ScaleCase{"tooLow", {1024, 20}, {691, 400}, No, unchanged},
        ScaleCase{"noScreen", {0, 0}, {691, 400}, No, unchanged},
        // A fraction of 0.05 or more rounds up.
        ScaleCase{"narrow", {1024, 768}, {18, 400}, No, {31, 539}},
        ScaleCase{"even", {1000, 750}, {400, 401}, No, {508, 529}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Scaler, ClientSizeAndContentsAtAWiderScreen)
{
    setScreenSize(QSize(1024, 768));
    TestForm t({691, 400});
    t.form->create();
    EXPECT_EQ(t.client(), QSize(885, 512));
    // Contents round to the nearest pixel: 10 * 1.28 = 12.8 gives 13.
    EXPECT_EQ(t.control->geometry(), QRect(13, 13, 128, 64));
}

TEST(Scaler, ShrinksUntilTheWholeWindowFitsInHeight)
{
    setScreenSize(QSize(1024, 600));
    SystemMetrics metrics;
    metrics.cyCaption = 23; // a sizeable frame of 30 pixels in height
    setSystemMetrics(metrics);
    TestForm t({700, 500});
    t.form->create();
    // The expected sizes below hold only for this frame height, so a different one stops the test
    // here.
    ASSERT_EQ(t.scaler->NonClientHeight(), 30);
    // M = 912: 798 x 570 inside the frame.
    EXPECT_EQ(t.outer(), QSize(798 + t.scaler->NonClientWidth(), 600));
    // The factor is 912 / 800 = 1.14, so 10 becomes 11.4 and then 11. With 913 the client height
    // would be 570.6, rounded up to 571, and 601 pixels would not fit into 600.
    EXPECT_EQ(t.control->geometry(), QRect(11, 11, 114, 57));
}

TEST(Scaler, OnScaleIsAskedOnlyWhenTheWidthDiffers)
{
    // The height of 768 differs from the design height of 600 in both rounds, which shows that the
    // width alone decides whether the handler is asked.
    for (const int width : {800, 1024}) {
        setScreenSize(QSize(width, 768));
        TestForm t({691, 400});
        int calls = 0;
        bool upwards = false;
        t.scaler->OnScale = [&](bool up, bool &cancel) {
            ++calls;
            upwards = up;
            cancel = true;
        };
        t.form->create();
        EXPECT_EQ(calls, width == 800 ? 0 : 1) << width;
        EXPECT_EQ(upwards, width != 800);
        EXPECT_EQ(t.client(), QSize(691, 400)) << width;
    }
}

TEST(Scaler, OnScaleCanOverrideTheLimit)
{
    setScreenSize(QSize(1024, 768));
    TestForm t({691, 400});
    t.scaler->LimitScale = NoUpScale;
    // NoUpScale alone would keep the window at its loaded size; clearing cancel gives the same 893
    // x 539 as scaling without a limit.
    t.scaler->OnScale = [](bool, bool &cancel) { cancel = false; };
    t.form->create();
    EXPECT_EQ(t.outer(), QSize(893, 539));
}

TEST(Scaler, ScalesOncePerWindow)
{
    setScreenSize(QSize(1024, 768));
    TestForm t({691, 400});
    t.form->create();
    // A second pass would multiply again and make the width 885 * 1.28, about 1133.
    t.scaler->Loaded();
    EXPECT_EQ(t.client(), QSize(885, 512));
}

TEST(Scaler, DesignedPlacesScaleCentredOnesStay)
{
    setScreenSize(QSize(1000, 750));
    TestForm designed({100, 50}, {10, 30});
    designed.form->create();
    // The factor is 1.25: 10 becomes 12.5 and then 12, 30 becomes 37.5 and then 38.
    EXPECT_EQ(designed.form->pos(), QPoint(12, 38)); // 12.5 rounds to even

    TestForm centred({100, 50}, {10, 30});
    // Has to come before create(), where the scaler decides whether to move the window.
    centred.form->setPosition(poScreenCenter);
    centred.form->create();
    EXPECT_EQ(centred.form->pos(), QPoint(10, 30));
}

TEST(Scaler, FrameSizesByBorderStyleAndMenu)
{
    struct Row {
        TBorderStyle style;
        QSize frame;
    };
    for (const Row &row : {Row{bsNone, {0, 0}}, Row{bsSingle, {2, 21}}, Row{bsSizeable, {8, 27}},
                           Row{bsDialog, {10, 29}}}) {
        TForm form;
        form.setBorderStyle(row.style);
        auto *scaler = TScaler::designed(&form);
        form.create();
        EXPECT_EQ(QSize(scaler->NonClientWidth(), scaler->NonClientHeight()), row.frame) << row.style;
    }
    SystemMetrics metrics;
    metrics.cyMenu = 19;
    setSystemMetrics(metrics);
    TForm form;
    form.menuBar()->addMenu(QStringLiteral("&File"));
    auto *scaler = TScaler::designed(&form);
    form.create();
    // The menu adds its 19 pixels to the 27 of a plain sizeable frame.
    EXPECT_EQ(scaler->NonClientHeight(), 27 + 19);
}

TEST(Scaler, XdevelopSetsYdevelopAndRecordsTheClientOnTheCurrentScreen)
{
    setScreenSize(QSize(1280, 1024));
    TestForm t({300, 200});
    t.scaler->SetXdevelop(1024);
    EXPECT_EQ(t.scaler->Ydevelop(), 768);
    t.form->resize(320, 240);
    t.scaler->SetXdevelop(1024);
    // 1024 is not the width of the current screen, so the client size recorded before the resize
    // stays. Only 1280, which matches, records 320 x 240.
    EXPECT_EQ(t.scaler->DesignClientWidth, 300);
    t.scaler->SetXdevelop(1280);
    EXPECT_EQ(t.scaler->DesignClientWidth, 320);
    EXPECT_EQ(t.scaler->DesignClientHeight, 240);
}

// A change of the window's size, reported as the window system reports it.
void report(TForm &form, QSize client)
{
    // The old size must be read before the resize, because the event carries both.
    const QSize old = form.centralWidget()->size();
    form.resize(client);
    form.ClientWidth(); // the window's layout places the client area
    QResizeEvent event(client, old);
    QCoreApplication::sendEvent(form.centralWidget(), &event);
}

TEST(Scaler, AtRunTimeTheContentsFollowTheClientWidth)
{
    TestForm t({512, 301});
    t.scaler->ScaleRuntime = true;
    t.form->create();
    report(*t.form, {512, 301}); // the first report only records the size
    EXPECT_EQ(t.control->geometry(), QRect(10, 10, 100, 50));
    report(*t.form, {256, 301});
    // The width halves, so the height follows: 301 / 2 = 150.5 gives 150.
    EXPECT_EQ(t.client(), QSize(256, 150)); // 150.5 rounds to even
    EXPECT_EQ(t.control->geometry(), QRect(5, 5, 50, 25));
    // With the width still 256 the factor does not change, so neither the contents nor the new
    // height is corrected.
    report(*t.form, {256, 120}); // the height alone
    EXPECT_EQ(t.client(), QSize(256, 120));
    EXPECT_EQ(t.control->geometry(), QRect(5, 5, 50, 25));
}

// A handler's own lengths in design pixels, at the contents' scale: none
// before the scaling, the factor it used (shrunk to fit included), and the
// run-time rescaling on top.
TEST(Scaler, ScaledLengthsFollowTheContents)
{
    setScreenSize(QSize(1024, 768));
    TestForm wide({691, 400});
    EXPECT_EQ(wide.scaler->Scaled(50), 50);
    wide.form->create();
    // 50 * 1.28 = 64; the shrunk window below gives 50 * 1.14 = 57.
    EXPECT_EQ(wide.scaler->Scaled(50), 64);

    setScreenSize(QSize(1024, 600));
    SystemMetrics metrics;
    metrics.cyCaption = 23;
    setSystemMetrics(metrics);
    TestForm shrunk({700, 500});
    shrunk.form->create();
    EXPECT_EQ(shrunk.scaler->Scaled(50), 57); // M = 912

    // At the design width create() scales by 1, so the 25 at the end comes from the halved client
    // width alone.
    setScreenSize(QSize(800, 600));
    setSystemMetrics(std::nullopt);
    TestForm resized({512, 301});
    resized.scaler->ScaleRuntime = true;
    resized.form->create();
    report(*resized.form, {512, 301});
    report(*resized.form, {256, 301});
    EXPECT_EQ(resized.scaler->Scaled(50), 25);
}

TEST(Scaler, RunTimeScalingIsOffByDefault)
{
    TestForm t({512, 301});
    t.form->create();
    report(*t.form, {512, 301});
    // The same halving as in the run-time test, but with ScaleRuntime left as it was.
    report(*t.form, {256, 301});
    EXPECT_EQ(t.control->geometry(), QRect(10, 10, 100, 50));
}

} // namespace
} // namespace lunet
