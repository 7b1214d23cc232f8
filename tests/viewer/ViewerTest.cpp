// The viewer control on documents of fake sections: its place in the page,
// the scroll keys, layout, painting and the mouse.
#include "tests/viewer/ViewerFixture.h"

#include "platform/Application.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUser.h"
#include "viewer/FormControlRef.h"

#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>

using namespace viewertest;
using lunet::test::user;

namespace {

// Sections 100/250/350/400 (tops 0, 100, 350, 700) in a client 300 high: range 1100.
class ViewPositionTest : public ViewerFixture {
protected:
    // A client height of 300 is what the positions below are worked out from.
    void SetUp() override { showViewer(400, 300); }
};

TEST_F(ViewPositionTest, AnEmptyViewerIsAtZeroAndDoesNotMove)
{
    EXPECT_EQ(viewer.ViewPosition(), 0);
    // Without sections there is nothing to measure the 5 from, so the call is ignored.
    viewer.setViewPosition(5);
    EXPECT_EQ(viewer.VScrollPosition(), 0);
    EXPECT_EQ(viewer.ViewPosition(), 0);
}

TEST_F(ViewPositionTest, PacksTheSectionAndTheOffsetIntoIt)
{
    // The value is the section's index times 65536 plus the distance below its top. Section 3
    // starts at 100 + 250 + 350 = 700, so an offset of 5 scrolls to 705. The other way, 120 lies
    // 20 below section 1, which starts at 100.
    load({100, 250, 350, 400});
    ASSERT_EQ(viewer.ScrollBox()->ClientHeight(), 300);
    ASSERT_EQ(viewer.ScrollBox()->VertRange(), 1100);

    viewer.setViewPosition(3 * 65536 + 5);
    EXPECT_EQ(viewer.VScrollPosition(), 705);
    viewer.ScrollBox()->setVertPosition(120);
    EXPECT_EQ(viewer.ViewPosition(), 65536 + 20);

    // Section 3 does not exist in a page of two, so the view stays at 40. The page is 350 high in
    // a view of 300, which makes 40 a position it can really have.
    load({100, 250});
    viewer.ScrollBox()->setVertPosition(40);
    viewer.setViewPosition(3 * 65536 + 5);
    EXPECT_EQ(viewer.VScrollPosition(), 40);
}

TEST_F(ViewPositionTest, ScrollKeysMoveByTheirStepsAndStayInTheRange)
{
    load({100, 250, 350, 400});
    struct Case {
        const char *name;
        std::vector<Qt::Key> keys;
        std::vector<int> after;
    };
    // The last position is 1100 - 300 = 800. A page step is the client height, so the third Page
    // Down stops at 800 instead of 900, and Page Up from there gives 500. The lists keys and after
    // run in parallel and must be equally long.
    const std::vector<Case> cases = {
        {"Down", {Qt::Key_Down}, {18}},
        {"Page Down x3", {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown}, {300, 600, 800}},
        {"End", {Qt::Key_End}, {800}},
        {"Up at the top", {Qt::Key_Up}, {0}},
        {"End, then Home", {Qt::Key_End, Qt::Key_Home}, {800, 0}},
        {"End, Page Up", {Qt::Key_End, Qt::Key_PageUp}, {800, 500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the top, whatever the one before it left.
        viewer.ScrollBox()->setVertPosition(0);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            // The key goes to the viewer and not to its scroll box, since the viewer is the one
            // that handles it.
            QTest::keyClick(&viewer, c.keys[i]);
            EXPECT_EQ(viewer.VScrollPosition(), c.after[i]);
        }
    }
}

// A parent that counts the key presses that reach it.
class TKeyCounter : public QWidget {
public:
    // Qt offers a key event to the parent widget when the child does not accept it. A count that
    // stays at 0 therefore means that the viewer took the key.
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        ++presses;
        QWidget::keyPressEvent(event);
    }
};

// Uses no fixture, because the viewer must be a child of the counting window from the start.
TEST(ViewerKeys, ScrollKeysAreTakenEvenAtTheEndsAndTheOwnerSeesThem)
{
    lunet::TFixedTextMetrics fake;
    // The fixed metrics are in place before the viewer is created. They are declared before the
    // window, so they also outlast it when the test ends.
    lunet::TScopedScreenMetrics installed{fake};
    TKeyCounter parent;
    parent.resize(300, 300);
    // Owned by the parent window, which deletes it.
    auto *viewer = new TFakeViewer(&parent);
    viewer->setGeometry(0, 0, 300, 200);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    std::vector<int> seen;
    // The owner gets key numbers that are not Qt's own: in the order sent, Up is 38, Page Up 33,
    // Home 36, Left 37, Down 40, Page Down 34, End 35 and Right 39.
    viewer->OnKeyDown = [&](int &key, Qt::KeyboardModifiers) { seen.push_back(key); };
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_Left, Qt::Key_Down,
                        Qt::Key_PageDown, Qt::Key_End, Qt::Key_Right})
        QTest::keyClick(viewer, key);
    // The view starts at the top, so the first keys have nowhere to go and are still taken.
    // Otherwise a key at the end of its range would act on the owner's window.
    EXPECT_EQ(parent.presses, 0);
    EXPECT_EQ(seen, (std::vector<int>{38, 33, 36, 37, 40, 34, 35, 39}));
    // Other keys go on to the owner's window.
    QTest::keyClick(viewer, Qt::Key_A);
    EXPECT_EQ(parent.presses, 1);
}

TEST_F(ViewPositionTest, TheBoxMakesNoStepOfItsOwnAndTheWheelIsClamped)
{
    load({100, 250, 350, 400});
    viewer.setFocus();
    QTest::keyClick(&viewer, Qt::Key_Down);
    // One step of 18 for one key: if the scroll box handled the key as well, the view would be
    // further down.
    EXPECT_EQ(viewer.VScrollPosition(), 18);
    // Fifty notches at once go far past either end. Upwards the view stops at 0, downwards at 1100
    // - 300 = 800. The event is sent to the scroll box itself.
    QWheelEvent up(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120 * 50), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewer.ScrollBox(), &up);
    EXPECT_EQ(viewer.VScrollPosition(), 0);
    QWheelEvent down(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120 * 50),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewer.ScrollBox(), &down);
    EXPECT_EQ(viewer.VScrollPosition(), 800);
}

// ---- Layout -------------------------------------------------------------

class LayoutTest : public ViewerFixture {
protected:
    void SetUp() override { showViewer(400, 300); }
};

TEST_F(LayoutTest, LaysOutForTheBoxWidthLessTheBarAndTheMargins)
{
    const auto sections = load({500});
    // The 20 is for the side margins. The bar's width is taken off before it is known whether a
    // bar is needed, so the text width is the same with and without one.
    const int expected = viewer.ScrollBox()->width() - viewer.ScrollBox()->VerticalBarWidth() - 20;
    // Stops the test here if no layout ran, because back() on an empty vector is undefined.
    ASSERT_FALSE(sections[0]->Widths.empty());
    EXPECT_EQ(sections[0]->Widths.back(), expected);
    // The bar that came with the page does not lay the page out again.
    EXPECT_EQ(sections[0]->Widths.size(), 1u);
    EXPECT_TRUE(viewer.ScrollBox()->VertBarShown());
    EXPECT_FALSE(viewer.ScrollBox()->HorzBarShown());
    EXPECT_EQ(viewer.ScrollBox()->ClientWidth(), 400 - viewer.ScrollBox()->VerticalBarWidth());

    // A resize lays out again for the new width, in place.
    viewer.ScrollBox()->setVertPosition(90);
    // The bar's width and the margins come off the new 300 in the same way, and the scroll
    // position of 90 survives the new layout.
    viewer.resize(300, 300);
    EXPECT_EQ(sections[0]->Widths.back(), 300 - viewer.ScrollBox()->VerticalBarWidth() - 20);
    EXPECT_EQ(viewer.VScrollPosition(), 90);
}

TEST_F(LayoutTest, APositionStaysInTheRangeWhenTheViewGrows)
{
    load({100, 250, 350, 400});
    viewer.ScrollBox()->setVertPosition(800);
    // The range ends at 1100 - 500 = 600, so a view at 800 is pulled back. At a height of 1200 the
    // whole page fits, which leaves 0 as the one position and no need for a bar.
    viewer.resize(400, 500);
    EXPECT_EQ(viewer.ScrollBox()->ClientHeight(), 500);
    EXPECT_EQ(viewer.VScrollPosition(), 600);
    viewer.resize(400, 1200);
    EXPECT_EQ(viewer.VScrollPosition(), 0);
    EXPECT_FALSE(viewer.ScrollBox()->VertBarShown());
}

TEST_F(LayoutTest, ASqueezedViewerLaysOutAtANegativeWidthWithoutFailing)
{
    // With 10 pixels the margins alone take the text width to -10, and the bar takes it lower.
    // Sections must cope with that number, while the panel's own width never goes below 0.
    viewer.resize(10, 300);
    const auto sections = load({500});
    EXPECT_LT(sections[0]->Widths.back(), 0);
    EXPECT_GE(viewer.PaintPanel()->width(), 0);
}

TEST_F(LayoutTest, ATooTallPageWarnsAtEveryLayoutAndIsCut)
{
    // The two sections come to 40000, more than the panel may be high, so panel and range both
    // stop at 32767.
    user().expectMessage("HTML file too large, display truncated");
    load({20000, 20000});
    EXPECT_EQ(user().pending(), 0);
    EXPECT_EQ(viewer.PaintPanel()->height(), 32767);
    EXPECT_EQ(viewer.ScrollBox()->VertRange(), 32767);

    // The warning is needed a second time because the resize lays the page out again. The cut is
    // made at each layout and is not remembered.
    user().expectMessage("HTML file too large, display truncated");
    viewer.resize(350, 300);
    EXPECT_EQ(user().pending(), 0);
    EXPECT_EQ(viewer.ScrollBox()->VertRange(), 32767);
}

TEST_F(LayoutTest, ProcessingIsReportedAroundLayoutAlsoWhenASectionFails)
{
    std::vector<bool> events;
    viewer.OnProcessing = [&](bool on) { events.push_back(on); };
    TFakeSection *failing = nullptr;
    // The first section lays out normally and the second throws, so the failure comes in the
    // middle of a layout.
    viewer.Build = [&](TSectionList &doc, TAnchorList &) {
        addSections(doc, {100});
        auto section = std::make_unique<TFakeSection>(50);
        section->Throws = true;
        // The document owns the section after the move. The pointer is kept to turn the failure
        // off later, which works because the failed load leaves the section in the document.
        failing = section.get();
        doc.AddSection(std::move(section));
    };
    EXPECT_THROW(viewer.DisplayLines({}), std::runtime_error);
    // The false must follow the true even when an exception ends the layout. An owner that shows a
    // wait sign on true would otherwise never remove it.
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_FALSE(viewer.Processing());
    EXPECT_FALSE(viewer.Formatting());

    // The viewer goes on working: a resize lays out again, the next load shows its page.
    failing->Throws = false;
    events.clear();
    viewer.resize(380, 300);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    // The range of 700 is 100 + 600, so nothing of the failed page is left in it.
    load({100, 600});
    EXPECT_EQ(viewer.ScrollBox()->VertRange(), 700);
    EXPECT_FALSE(viewer.Processing());
}

TEST_F(LayoutTest, FontDefaultsLayOutAgainOnlyWhenTheyChange)
{
    const auto sections = load({100});
    const size_t before = sections[0]->Widths.size();
    // Sizes below 6 are raised to 6, and the document gets the raised value too, not the 3 that
    // was asked for.
    viewer.setDefFontSize(3);
    EXPECT_EQ(viewer.DefFontSize(), 6);
    EXPECT_EQ(viewer.Document().DefFontSize, 6);
    EXPECT_EQ(sections[0]->Widths.size(), before + 1);
    // The size lays out even when unchanged; a face in another case does not.
    viewer.setDefFontSize(6);
    EXPECT_EQ(sections[0]->Widths.size(), before + 2);
    // The face is compared without regard to case. An equal name also leaves the old spelling in
    // place, so the name reads as before.
    viewer.setDefFontName("times new roman");
    EXPECT_EQ(sections[0]->Widths.size(), before + 2);
    EXPECT_EQ(viewer.DefFontName(), "Times New Roman");
    // A face that really differs reaches the document and costs one more layout, the third since
    // the count was taken.
    viewer.setDefFontName("Arial");
    EXPECT_EQ(sections[0]->Widths.size(), before + 3);
    EXPECT_EQ(viewer.Document().DefFontName, "Arial");
}

TEST_F(LayoutTest, SwitchingImagesKeepsTheViewPosition)
{
    std::vector<TFakeSection *> sections;
    viewer.Build = [&](TSectionList &doc, TAnchorList &) {
        // Each pair is a section's height without and with images. Section 2 starts at 100 + 200 =
        // 300 without them and at 300 + 50 = 350 with them.
        for (const auto &[off, on] : {std::pair{100, 300}, {200, 50}, {400, 400}, {300, 300}}) {
            auto section = std::make_unique<TFakeSection>(off, on);
            sections.push_back(section.get());
            doc.AddSection(std::move(section));
        }
    };
    viewer.DisplayLines({});
    // Section 2 plus 30 is 330 before the switch and 380 after it. The packed position stays the
    // same and the scroll position changes, so the reader keeps the same place in the text.
    viewer.setViewPosition(2 * 65536 + 30);
    ASSERT_EQ(viewer.VScrollPosition(), 330);
    viewer.setViewImages(true);
    EXPECT_TRUE(viewer.ViewImages());
    EXPECT_EQ(viewer.ViewPosition(), 2 * 65536 + 30);
    EXPECT_EQ(viewer.VScrollPosition(), 380);
    EXPECT_FALSE(viewer.Processing());
    // The cursor must be back to the default once the new layout is done.
    EXPECT_EQ(lunet::Application::screenCursor(), lunet::crDefault);
}

TEST_F(LayoutTest, APaintDuringLayoutDrawsNoDocument)
{
    const auto sections = load({100, 100});
    // Lets paints still waiting from the load run first, so they do not get into the counts.
    QCoreApplication::processEvents();
    // Starts at -1 so that the 0 expected below also proves that the hook ran.
    int drawsInside = -1;
    sections[0]->OnLayout = [&] {
        const int before = sections[1]->Draws;
        // repaint() paints before it returns, so this paint really falls inside the layout.
        // Sections may have no valid places at that moment and must not be drawn.
        viewer.PaintPanel()->repaint();
        drawsInside = sections[1]->Draws - before;
    };
    viewer.ReformatKeepPlace();
    EXPECT_EQ(drawsInside, 0);
    // Outside layout the same paint draws.
    sections[0]->OnLayout = nullptr;
    // The counterpart: it shows that the 0 came from the layout under way and not from a panel
    // that never draws.
    const int before = sections[1]->Draws;
    viewer.PaintPanel()->repaint();
    EXPECT_GT(sections[1]->Draws, before);
}

TEST_F(LayoutTest, ClearDocumentEmptiesThePageButKeepsTheFile)
{
    load({100, 600});
    viewer.ScrollBox()->setVertPosition(200);
    viewer.ClearDocument();
    EXPECT_EQ(viewer.Document().Count(), 0);
    EXPECT_EQ(viewer.VScrollPosition(), 0);
    // The range of an empty page is the client height and not 0, so there is nothing to scroll and
    // no bar.
    EXPECT_EQ(viewer.ScrollBox()->VertRange(), viewer.ScrollBox()->ClientHeight());
    EXPECT_FALSE(viewer.ScrollBox()->VertBarShown());
    EXPECT_EQ(viewer.DocTitle(), "");
}

// ---- Painting -----------------------------------------------------------

TEST_F(LayoutTest, TheBackgroundTilesScrollWithThePage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Every row of the tile its own colour.
    QImage tile(16, 20, QImage::Format_RGB32);
    // Row and column both go into the colour, so one pixel tells which part of the tile is shown.
    // The largest values are 190 and 150, which fit into a colour byte.
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, qRgb(y * 10, x * 10, 100));
    ASSERT_TRUE(tile.save(QDir(folder.path()).filePath("bg.bmp"), "BMP"));
    // The page names its picture without a folder, so the file has to be in the current one.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));

    viewer.setViewImages(true);
    viewer.Build = [](TSectionList &doc, TAnchorList &) {
        addSections(doc, {400, 400});
        doc.SetBackgroundImage("bg.bmp");
    };
    viewer.DisplayLines({});
    // At 13 the top row of the view shows row 13 of the tile. Seven rows lower is row 20, where
    // the tile of 20 starts again at row 0. Across, 40 columns take in two and a half tiles of 16.
    viewer.ScrollBox()->setVertPosition(13);
    const QImage shown = viewer.ScrollBox()->viewport()->grab().toImage();
    ASSERT_GE(shown.width(), 40);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(QColor(shown.pixel(x, 0)), QColor(tile.pixel(x % 16, 13))) << "x " << x;
    EXPECT_EQ(QColor(shown.pixel(3, 7)), QColor(tile.pixel(3, 0)));
}

TEST_F(LayoutTest, ThePageColourFillsTheViewWithoutAPicture)
{
    viewer.Build = [](TSectionList &doc, TAnchorList &) {
        addSections(doc, {100});
        doc.SetBackgroundColor(lunet::RGB(10, 200, 30));
    };
    viewer.DisplayLines({});
    const QImage shown = viewer.ScrollBox()->viewport()->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(5, 5)), QColor(10, 200, 30));
    // This point lies below the only section, which is 100 high, so the colour must cover the
    // whole view and not just the text.
    EXPECT_EQ(QColor(shown.pixel(300, 250)), QColor(10, 200, 30));
}

// A control on the panel, placed where its section draws it.
class TPanelControl : public TSectionControl {
public:
    // The panel owns the widget; this object only points to it.
    explicit TPanelControl(QWidget *panel) : widget(new QWidget(panel)) { widget->resize(20, 10); }
    int ControlPos() const override { return 0; }
    int ControlWidth() const override { return 20; }
    int ControlHeight() const override { return 10; }
    bool ControlOnBaseLine() const override { return false; }
    bool IsRadioButton() const override { return false; }
    void HideControl() override { widget->hide(); }
    // Moves the widget before showing it, so it does not appear for a moment at its old place.
    void PlaceControl(int left, int top) override
    {
        widget->move(left, top);
        widget->show();
    }
    void RepaintRadioButton() override {}
    // Becomes null by itself if the panel deletes the widget first.
    QPointer<QWidget> widget;
};

// Counts the paint passes of a widget.
class TPaintCounter : public QObject {
public:
    int paints = 0;
    // Returning false passes the event on, so counting does not keep the widget from painting.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(LayoutTest, AControlPlacedWhileDrawingShowsThereAfterThePaint)
{
    // Starts without recorded placements, so the check for an empty list at the end speaks of this
    // control alone.
    viewer.Document().ControlPlacements.Clear();
    TPanelControl control(viewer.PaintPanel());
    // Hidden at first, so being visible later can only come from a placement.
    control.widget->hide();
    const auto sections = load({50, 800});
    // Drawing only records the place; the widget is moved after the paint. Section 1 starts at 50,
    // so the control belongs at 50 + 5 = 55.
    sections[1]->OnDraw = [&](int y) { viewer.Document().ControlPlacements.Record(&control, 40, y + 5); };
    viewer.PaintPanel()->update();
    TPaintCounter counter;
    viewer.PaintPanel()->installEventFilter(&counter);
    // Several rounds, because placing the control can itself cause another paint, which records
    // the place again.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(control.widget->isVisible());
    EXPECT_EQ(control.widget->pos(), QPoint(40, 55));
    const QPoint inView = control.widget->mapTo(viewer.ScrollBox()->viewport(), QPoint());
    EXPECT_EQ(inView, QPoint(40, 55));

    // Scrolling carries the control with the page.
    viewer.ScrollBox()->setVertPosition(18);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(control.widget->mapTo(viewer.ScrollBox()->viewport(), QPoint()), QPoint(40, 37));

    // Placing it where it already is paints nothing more.
    const int settled = counter.paints;
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, settled);
    EXPECT_TRUE(viewer.Document().ControlPlacements.Pending().empty());
    viewer.PaintPanel()->removeEventFilter(&counter);
}

// ---- Mouse --------------------------------------------------------------

class MouseTest : public ViewerFixture {
protected:
    void SetUp() override
    {
        InitHtmlsubs();
        showViewer(400, 300);
        viewer.Build = [this](TSectionList &doc, TAnchorList &) {
            // The document owns the sections. The first one is kept as a plain pointer, and its
            // links are set while the page is built, before any mouse event arrives.
            section = addSections(doc, {100, 600})[0];
            // Content X: "a" at 100..149, "b" at 150..199.
            section->Links = {{100, "a"}, {150, "b"}};
        };
        viewer.DisplayLines({});
        viewer.Build = nullptr;
    }
    void TearDown() override { DoneHtmlsubs(); }

    // A panel point of content X, Y.
    static QPoint at(int x, int y) { return QPoint(x + 10, y); }
    QWidget *panel() { return viewer.PaintPanel(); }
    bool handShown() { return panel()->cursor() == lunet::Application::cursor(lunet::crHandPoint); }

    TFakeSection *section = nullptr;
};

TEST_F(MouseTest, MovesShowTheHandAndReportEachLinkOnce)
{
    QStringList covered;
    viewer.OnHotSpotCovered = [&](const QString &src) { covered << src; };
    struct Step {
        int x;
        bool hand;
    };
    // The mouse starts off the links, so the first step reports nothing. Then come "a", "b"
    // straight from "a" without an empty report between them, and one empty report on leaving. The
    // move from 20 to 30 covers no new link and stays silent.
    const std::vector<Step> steps = {{20, false}, {110, true}, {160, true}, {20, false}, {30, false}};
    for (const Step &step : steps) {
        QTest::mouseMove(panel(), at(step.x, 20));
        EXPECT_EQ(handShown(), step.hand) << "x " << step.x;
    }
    EXPECT_EQ(covered, (QStringList{"a", "b", ""}));
    // The hand stays on the panel: the viewer and the box keep their I-beam.
    QTest::mouseMove(panel(), at(110, 20));
    EXPECT_EQ(viewer.cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(viewer.ScrollBox()->cursor().shape(), Qt::IBeamCursor);
    QTest::mouseMove(panel(), at(20, 20));
    covered.clear();
    // Off a link the panel shows whatever cursor the viewer has, so the owner can change it in one
    // place.
    EXPECT_EQ(panel()->cursor().shape(), viewer.cursor().shape());

    // The owner's cursor is the one shown off links.
    viewer.setCursor(Qt::ArrowCursor);
    QTest::mouseMove(panel(), at(40, 20));
    EXPECT_EQ(panel()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MouseTest, AReleaseOfAnyButtonOnALinkFollowsIt)
{
    QStringList clicked;
    // Handled is set so that no page is looked for; the links "a" and "b" have none.
    viewer.OnHotSpotClick = [&](const QString &src, bool &handled) {
        clicked << src;
        handled = true;
    };
    QTest::mouseClick(panel(), Qt::RightButton, {}, at(160, 20));
    QTest::mouseClick(panel(), Qt::LeftButton, {}, at(110, 20));
    QTest::mouseClick(panel(), Qt::LeftButton, {}, at(20, 20));
    EXPECT_EQ(clicked, (QStringList{"b", "a"}));
    // The last click, at X 20, meets no link. It reports nothing and leaves the covered link as
    // the release on "a" set it.
    EXPECT_EQ(viewer.CoveredLink(), "a");
}

TEST_F(MouseTest, APressOnTextSelectsNothingThereAndFocusesTheViewer)
{
    // Another widget holds the focus first, so the check below shows that the press moved it to
    // the viewer.
    QWidget other(&viewer);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.setFocus();
    viewer.activateWindow();
    viewer.Document().SelectionStart = 3;
    viewer.Document().SelectionEnd = 8;
    // X 45 falls on position 4. Start and end both go there, which leaves an empty selection in
    // place of 3 to 8.
    QTest::mousePress(panel(), Qt::LeftButton, {}, at(45, 20));
    EXPECT_EQ(viewer.Document().SelectionStart, 4);
    EXPECT_EQ(viewer.Document().SelectionEnd, 4);
    EXPECT_TRUE(viewer.hasFocus());
    // Below the page there is no text: the selection stays.
    QTest::mouseRelease(panel(), Qt::LeftButton, {}, at(45, 20));
    // A value the press at 45 did not give, so any change by the next press would show. That press
    // is at 5 on the panel, inside the left margin.
    viewer.Document().SelectionStart = 1;
    QTest::mousePress(panel(), Qt::LeftButton, {}, at(-5, 20));
    EXPECT_EQ(viewer.Document().SelectionStart, 1);
    QTest::mouseRelease(panel(), Qt::LeftButton, {}, at(-5, 20));
}

TEST_F(MouseTest, TheViewerTakesTheTabOnlyWithTabStop)
{
    EXPECT_FALSE(viewer.TabStop());
    EXPECT_EQ(viewer.focusPolicy(), Qt::NoFocus);
    viewer.setTabStop(true);
    // Tab focus does not include focus by clicking, which the viewer takes care of itself on a
    // press. The scroll box stays out of the tab order, so one Tab is enough to pass the viewer.
    EXPECT_EQ(viewer.focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(viewer.ScrollBox()->focusPolicy(), Qt::NoFocus);
}

} // namespace
