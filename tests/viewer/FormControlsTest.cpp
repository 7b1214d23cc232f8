// Form controls in the viewer: their kinds and sizes, their placement in
// the running text, the focus, and their lifecycle across reloads.
#include "tests/viewer/FormFixture.h"

#include "platform/FormWidgets.h"
#include "platform/ThumbScrollBox.h"

#include <QPointer>

using namespace formtest;

namespace {

class FormControlsTest : public FormFixture {};

QSize outer(const TFormControlObj *c) { return {c->ControlWidth(), c->ControlHeight()}; }

TEST_F(FormControlsTest, KindsAndSizesFollowTheElementAndItsFont)
{
    struct Case {
        const char *name;
        THtmlSymbol which;
        std::vector<TAttribute> attributes;
        int options; // for SELECT: options "abcdef", or "ab" with longest 2
        // A height of -1 is never compared: the drop-down case checks the width alone.
        QSize size;  // outer, or inside the frame (and scroll bars) for lists and memos
    };
    const TAttribute multiple{symMultiple, 0, ""};
    // A text field is its size times 10 plus 5: the default of 20 gives 205, size 0 gives 5, and
    // -3 would be negative and ends at 0. Size 5000 would be 50005 and is held at 32767. A button
    // is its caption times 10 plus 20, so "Submit" gives 80 and an empty caption 20. A list is its
    // longest option times 10 plus 15, here 75; without a size, 12 options get 8 rows, 8 * 13 =
    // 104, and a single option gets one.
    const std::vector<Case> cases = {
        {"no type", symInput, {}, 0, {205, 16}},
        {"text", symInput, {{symType, 0, "text"}}, 0, {205, 16}},
        {"image", symInput, {{symType, 0, "image"}}, 0, {205, 16}},
        {"file", symInput, {{symType, 0, "file"}}, 0, {205, 16}},
        {"size 0", symInput, {{symSize, 0, "0"}}, 0, {5, 16}},
        {"size -3", symInput, {{symSize, -3, "-3"}}, 0, {0, 16}},
        {"size 5000", symInput, {{symSize, 5000, "5000"}}, 0, {32767, 16}},
        {"submit", symInput, {{symType, 0, "submit"}}, 0, {80, 21}},
        {"reset", symInput, {{symType, 0, "reset"}}, 0, {20, 21}},
        {"checkbox", symInput, {{symType, 0, "checkbox"}}, 0, {13, 13}},
        {"radio", symInput, {{symType, 0, "radio"}}, 0, {13, 14}},
        {"multiple, 12", symSelect, {multiple}, 12, {75, 104}},
        {"multiple, 1", symSelect, {multiple}, 1, {75, 13}},
        {"multiple, size 3", symSelect, {multiple, {symSize, 3, "3"}}, 12, {75, 39}},
        {"size 30000", symSelect, {{symSize, 30000, "30000"}}, 1, {75, 32767}},
        {"drop-down", symSelect, {}, -2, {60, -1}},
        {"textarea", symTextArea, {}, 0, {305, 70}},
        {"textarea, huge", symTextArea, {{symRows, 99999, ""}, {symCols, -9, ""}}, 0, {0, 32767}},
    };
    show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFormControlObj *control = nullptr;
        load([&](Page &page) {
            control = page.control(c.which, attrs(c.attributes));
            // Null for anything but a SELECT, which skips the loop below. The options go in before
            // the initial value is restored, since for a list that value is the selection among
            // them.
            auto *lists = dynamic_cast<TListBoxFormControlObj *>(control);
            for (int i = 0; lists && i < std::abs(c.options); ++i)
                lists->AddOption(c.options < 0 ? "ab" : "abcdef", "", false);
            control->RestoreInitialValue();
        });
        ASSERT_NE(control, nullptr);
        settle();
        // A size held at the limit holds the whole control, frame included.
        const bool held = c.size.height() == 32767;
        if (held) {
            EXPECT_EQ(control->ControlHeight(), 32767);
        }
        // Compares the area inside the frame. When the height is held, the frame takes part of the
        // 32767, so the client height is left out and the outer height is checked above instead.
        const auto expectClient = [&](QSize client) {
            EXPECT_EQ(client.width(), c.size.width());
            if (!held) {
                EXPECT_EQ(client.height(), c.size.height());
            }
        };
        if (auto *list = dynamic_cast<TComboFormControlObj *>(control)) {
            EXPECT_EQ(list->ComboBox()->width(), c.size.width());
            EXPECT_FALSE(list->ComboBox()->isEditable());
        } else if (auto *list = dynamic_cast<TListBoxFormControlObj *>(control)) {
            expectClient(list->ListBox()->viewport()->size());
            // Rows are exactly "A" high, so the client shows whole rows.
            EXPECT_EQ(list->ListBox()->visualItemRect(list->ListBox()->item(0)).height(), 13);
            // front() needs at least one attribute; the list box cases all have one, and the
            // drop-down, which has none, took the first branch.
            EXPECT_EQ(list->ListBox()->MultiSelect(), c.attributes.front().Which == symMultiple);
        } else if (auto *memo = dynamic_cast<TTextAreaFormControlObj *>(control)) {
            expectClient(memo->Memo()->viewport()->size());
        } else {
            EXPECT_EQ(outer(control), c.size);
        }
    }
}

TEST_F(FormControlsTest, ButtonsShowTheirValueAsWritten)
{
    TButtonFormControlObj *submit = nullptr;
    TButtonFormControlObj *reset = nullptr;
    TButtonFormControlObj *amp = nullptr;
    load([&](Page &page) {
        submit = page.control<TButtonFormControlObj>(symInput, attrs({{symType, 0, "SUBMIT"}}));
        reset = page.control<TButtonFormControlObj>(symInput, attrs({{symType, 0, "reset"}}));
        amp = page.control<TButtonFormControlObj>(
            symInput, attrs({{symType, 0, "submit"}, {symValue, 0, "Fish & Chips"}}));
    });
    EXPECT_EQ(submit->Button()->Caption(), "Submit");
    EXPECT_FALSE(submit->IsReset);
    EXPECT_EQ(reset->Button()->Caption(), "");
    EXPECT_TRUE(reset->IsReset);
    EXPECT_EQ(amp->Button()->Caption(), "Fish & Chips");
    // Qt takes a lone & in a button's text for a shortcut marker. The caption must come back
    // unchanged with no shortcut made, and the width must count all 12 characters: 12 * 10 + 20 =
    // 140.
    EXPECT_TRUE(amp->Button()->shortcut().isEmpty());
    EXPECT_EQ(amp->ControlWidth(), 12 * 10 + 20);
}

TEST_F(FormControlsTest, HiddenInputsHaveNoWidgetAndNoPlaceholder)
{
    TFormControlObj *hidden = nullptr;
    load([&](Page &page) {
        page.section("ab");
        hidden = page.control(symInput, attrs({{symType, 0, "hidden"}, {symName, 0, "h"}}));
    });
    ASSERT_NE(dynamic_cast<THiddenFormControlObj *>(hidden), nullptr);
    EXPECT_EQ(hidden->TheControl(), nullptr);
    EXPECT_TRUE(viewer->PaintPanel()->findChildren<QWidget *>().isEmpty());
    auto *section = dynamic_cast<TSection *>(viewer->Document()[0]);
    // Just the two letters of "ab": a hidden input adds nothing to the text, so positions behind
    // it do not shift.
    EXPECT_EQ(section->TextLen, 2);
    EXPECT_EQ(section->FormControls.Count(), 0);
    // No form was opened, yet the control belongs to one. That form lists it but leaves it out of
    // the count of controls that are not hidden.
    EXPECT_EQ(hidden->MyForm->ControlList.Count(), 1);
    EXPECT_EQ(hidden->MyForm->NonHiddenCount, 0);
    EXPECT_EQ(section->FormControls.DistanceToNextControl(0), 9999);
    EXPECT_EQ(section->FormControls.GetWidthAt(1), -1);
}

TEST_F(FormControlsTest, ControlsAreSizedBeforeEveryLayout)
{
    TEditFormControlObj *edit = nullptr;
    load([&](Page &page) { edit = page.edit(attrs({{symSize, 60, "60"}})); });
    EXPECT_EQ(edit->ControlWidth(), 605);
    // The wider advance takes effect with the next FormatDocument: 60 * 10 + 5 = 605 becomes 60 *
    // 20 + 5 = 1205. Controls have to be sized before the lines are measured, or the page width
    // below would still rest on 605.
    fake.Advance = 20;
    viewer->FormatDocument();
    EXPECT_EQ(edit->ControlWidth(), 1205);
    // The lines were measured with the new width: the page is as wide as the field.
    EXPECT_EQ(viewer->PaintPanel()->width(), 1205 + 20);
}

// ---- Placement ------------------------------------------------------------

class PlacementTest : public FormFixture {
protected:
    // The line reads "ab", checkbox, "cd", edit. With a left margin of 10 and letters of 10, the
    // checkbox starts at 10 + 20 = 30 and the edit at 30 + 13 + 20 = 63. The window is not shown
    // yet, so nothing has been painted.
    void SetUp() override
    {
        load([this](Page &page) {
            section = &page.section("ab");
            box = page.control(symInput, attrs({{symType, 0, "checkbox"}}));
            page.text("cd");
            edit = page.edit();
        });
    }
    // TheControl makes the widget on its first call, so merely looking at a control here brings
    // its widget into being. It returns null for a hidden input, so this must not be used on one.
    QWidget *widget(TFormControlObj *c) { return &c->TheControl()->Widget(); }

    TSection *section = nullptr;
    TFormControlObj *box = nullptr;
    TFormControlObj *edit = nullptr;
};

TEST_F(PlacementTest, ControlsStandInTheTextAfterThePaint)
{
    // isVisibleTo asks whether the widget would show if the panel did, which tells a widget that
    // is itself hidden from one that merely sits in a window not yet shown.
    EXPECT_FALSE(widget(box)->isVisibleTo(viewer->PaintPanel()));
    EXPECT_FALSE(widget(edit)->isVisibleTo(viewer->PaintPanel()));
    show();
    settle();
    ASSERT_TRUE(widget(box)->isVisible());
    ASSERT_TRUE(widget(edit)->isVisible());
    const LineRec &line = *section->LineRecs[0];
    const int lineBottom = section->Top + line.SpaceBefore + line.LineHeight;
    const int baseline = lineBottom - line.LineDescent;
    // The checkbox stands on the baseline, while the edit reaches down to the bottom of the line,
    // descent included.
    EXPECT_EQ(widget(box)->geometry(), QRect(30, baseline - 13, 13, 13));
    EXPECT_EQ(widget(edit)->x(), 30 + 13 + 20);
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the + 1.
    EXPECT_EQ(widget(edit)->geometry().bottom() + 1, lineBottom);

    // A layout hides them until the next paint shows them again.
    viewer->FormatDocument();
    // Checked before any event runs: the layout itself hides the controls, as their old places may
    // not fit the new lines.
    EXPECT_FALSE(widget(box)->isVisible());
    EXPECT_FALSE(widget(edit)->isVisible());
    settle();
    EXPECT_TRUE(widget(box)->isVisible());
}

TEST_F(PlacementTest, ControlsScrollWithThePageAndThePaintsSettle)
{
    // Replaces the page from SetUp, so section and box must not be used from here on; edit is set
    // again below.
    load([this](Page &page) {
        page.section("top");
        for (int i = 0; i < 60; ++i)
            page.section("line");
        edit = page.edit();
        page.section("bottom");
    });
    viewer->resize(300, 200);
    show();
    settle();
    // Below the painted part: hidden.
    EXPECT_FALSE(widget(edit)->isVisible());
    viewer->ScrollBox()->setVertPosition(viewer->ScrollBox()->VertRange());
    settle();
    ASSERT_TRUE(widget(edit)->isVisible());
    const QPoint inView = widget(edit)->mapTo(viewer->ScrollBox()->viewport(), QPoint());
    viewer->ScrollBox()->setVertPosition(viewer->ScrollBox()->VertPosition() - 10);
    settle();
    EXPECT_EQ(widget(edit)->mapTo(viewer->ScrollBox()->viewport(), QPoint()), inView + QPoint(0, 10));

    int paints = 0;
    struct Counter : QObject {
        int &n;
        explicit Counter(int &n) : n(n) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            n += e->type() == QEvent::Paint;
            return false;
        }
    } counter(paints);
    viewer->PaintPanel()->installEventFilter(&counter);
    settle();
    // Showing and moving widgets can cause further paints. The first settle lets these run out; a
    // second one with nothing changed must add none, or placement and painting would keep setting
    // each other off.
    const int settled = paints;
    settle();
    EXPECT_EQ(paints, settled);
    viewer->PaintPanel()->removeEventFilter(&counter);
}

TEST_F(PlacementTest, EachViewerPlacesOnlyItsOwnControls)
{
    // Lives on the stack although window is its parent: it is destroyed first and takes itself out
    // of the parent's children, so nothing is deleted twice.
    viewertest::TFakeViewer other(&window);
    other.setGeometry(0, 200, 500, 200);
    viewer->resize(500, 200);
    TFormControlObj *theirs = nullptr;
    other.Build = [&](TSectionList &doc, TAnchorList &) {
        Page page(doc);
        page.section("xyz");
        theirs = page.edit();
    };
    other.DisplayLines({});
    show();
    settle();
    EXPECT_EQ(widget(edit)->parentWidget(), viewer->PaintPanel());
    EXPECT_EQ(widget(theirs)->parentWidget(), other.PaintPanel());
    EXPECT_TRUE(widget(edit)->isVisible());
    EXPECT_TRUE(widget(theirs)->isVisible());
    EXPECT_EQ(widget(theirs)->x(), 10 + 30);
    EXPECT_EQ(widget(edit)->x(), 30 + 13 + 20);
}

TEST_F(PlacementTest, ControlsKeepTheirOwnCursors)
{
    // A child widget without a cursor of its own takes its parent's, so the panel's pointing hand
    // would otherwise show over the controls.
    viewer->PaintPanel()->setCursor(Qt::PointingHandCursor);
    EXPECT_EQ(widget(box)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(widget(edit)->cursor().shape(), Qt::IBeamCursor);
}

// ---- Made on first need ------------------------------------------------------

class MadeOnNeedTest : public FormFixture {
protected:
    // Reads HTML as the preview does.
    void display(const QStringList &lines) { viewer->DisplayLines(lines); }
    // Walks the forms and their lists without calling TheControl, so collecting makes no widget.
    // The order is that of the page, with hidden inputs included, and the tests below index by it.
    std::vector<TFormControlObj *> controls()
    {
        std::vector<TFormControlObj *> all;
        for (TDocumentForm *form : viewer->Document().FormList)
            for (TFormControlObj *control : dynamic_cast<ThtmlForm *>(form)->ControlList)
                all.push_back(control);
        return all;
    }
    qsizetype widgetsOnPanel() const
    {
        return viewer->PaintPanel()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size();
    }
};

TEST_F(MadeOnNeedTest, ParseAndLayoutMakeNoWidgetYetKnowEverySize)
{
    display({"<form>", "<input name=t value=abc> <input type=password name=p>",
             "<input type=submit> <input type=reset value=Clear>",
             "<input type=checkbox name=c checked> <input type=radio name=r> <input type=hidden name=h>",
             "<select name=m multiple><option>one<option selected>two</select>",
             "<select name=s size=3><option>a<option>b<option>c<option>d</select>",
             "<select name=d><option>x<option selected>yes</select>",
             "<textarea name=ta rows=2 cols=10>first", "second</textarea>", "</form>"});
    const std::vector<TFormControlObj *> all = controls();
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(widgetsOnPanel(), 0);
    viewer->FormatDocument();
    EXPECT_EQ(widgetsOnPanel(), 0);
    for (TFormControlObj *control : all) {
        // The sizes are read before TheControl makes the widget, so they come from the layout
        // alone and the new widget has to match them.
        const QSize laidOut(control->ControlWidth(), control->ControlHeight());
        lunet::TFormWidget *made = control->TheControl();
        if (control->IsHidden()) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        SCOPED_TRACE(control->Name.constData());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Widget().parentWidget(), viewer->PaintPanel());
        EXPECT_EQ(made->Widget().size(), laidOut);
        // Making a widget does not show it; it stays hidden until a paint has given it its place.
        EXPECT_FALSE(made->Widget().isVisibleTo(viewer->PaintPanel()));
        if (auto *combo = dynamic_cast<TComboFormControlObj *>(control)) {
            // A combo box's own size hint decides its height, so the height used for the layout
            // before the widget existed has to agree with what the real one asks for.
            EXPECT_EQ(laidOut.height(), combo->ComboBox()->sizeHint().height());
        }
    }
    EXPECT_EQ(widgetsOnPanel(), 10);
    // A made control keeps taking the sizes of later layouts.
    auto *edit = dynamic_cast<TEditFormControlObj *>(all[0]);
    fake.Advance = 20;
    viewer->FormatDocument();
    EXPECT_EQ(edit->Edit()->width(), edit->ControlWidth());
    EXPECT_EQ(edit->ControlWidth(), 20 * 20 + 5);
}

TEST_F(MadeOnNeedTest, AControlScrolledIntoViewIsMadeShowingItsInitialValue)
{
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << "<p>line";
    lines << "<form><input name=t value=hello> <input type=checkbox name=c checked>"
          << "<select name=s><option>a<option selected>b</select>"
          << "<select name=l multiple><option selected>x<option>y<option selected>z</select>"
          << "<textarea name=ta>one" << "two</textarea></form>";
    viewer->resize(300, 200);
    display(lines);
    show();
    settle();
    EXPECT_EQ(widgetsOnPanel(), 0);
    viewer->ScrollBox()->setVertPosition(viewer->ScrollBox()->VertRange());
    settle();
    EXPECT_EQ(widgetsOnPanel(), 5);
    const std::vector<TFormControlObj *> all = controls();
    for (TFormControlObj *control : all)
        EXPECT_TRUE(control->TheControl()->Widget().isVisible()) << control->Name.constData();
    // The values were read before any widget existed, so the control object has to keep them and
    // hand them over when its widget is made.
    EXPECT_EQ(dynamic_cast<TEditFormControlObj *>(all[0])->Edit()->Text(), "hello");
    EXPECT_TRUE(dynamic_cast<TCheckBoxFormControlObj *>(all[1])->CheckBox()->isChecked());
    EXPECT_EQ(dynamic_cast<TComboFormControlObj *>(all[2])->ComboBox()->currentText(), "b");
    const lunet::TFormListBox *list = dynamic_cast<TListBoxFormControlObj *>(all[3])->ListBox();
    EXPECT_EQ((std::vector<bool>{list->Selected(0), list->Selected(1), list->Selected(2)}),
              (std::vector<bool>{true, false, true}));
    EXPECT_EQ(dynamic_cast<TTextAreaFormControlObj *>(all[4])->Memo()->LineTexts(),
              (QStringList{"one", "two"}));
}

TEST_F(MadeOnNeedTest, ControlsMadeOutOfOrderTabInTheDocumentsOrder)
{
    // Controls with children of their own (text area, radio, list) among
    // plain fields, made in several orders.
    const std::vector<std::vector<int>> orders = {
        {3, 0, 2, 1, 4, 5}, {5, 4, 3, 2, 1, 0}, {0, 5, 1, 4, 2, 3}, {2, 3, 0, 1, 5, 4}};
    for (const std::vector<int> &madeOrder : orders) {
        SCOPED_TRACE(::testing::PrintToString(madeOrder));
        display({"<input name=a><p><textarea name=b></textarea><p><input type=radio name=c>"
                 "<p><select name=d><option>x</select><p><select name=e size=3><option>y</select>"
                 "<p><input name=f>"});
        const std::vector<TFormControlObj *> all = controls();
        ASSERT_EQ(all.size(), 6u);
        // Called for its side effect of making the widget. Qt puts a new widget at the end of the
        // focus chain, so the making order would become the tab order if nothing rearranged it.
        for (int made : madeOrder)
            all[made]->TheControl();
        // What Tab visits: each control, or its button for a radio.
        std::vector<QWidget *> expected;
        for (TFormControlObj *control : all)
            expected.push_back(lunet::FocusTarget(&control->TheControl()->Widget()));
        ASSERT_EQ(std::count(expected.begin(), expected.end(), nullptr), 0);
        std::vector<QWidget *> order;
        QWidget *w = expected[0];
        // The focus chain is a ring, so the walk ends on its return to the start. It also passes
        // widgets that are not in expected, such as inner parts of controls, and the search drops
        // these.
        do {
            if (std::find(expected.begin(), expected.end(), w) != expected.end())
                order.push_back(w);
            w = w->nextInFocusChain();
        } while (w != expected[0]);
        EXPECT_EQ(order, expected);
    }
}

// ---- Focus and lifecycle ----------------------------------------------------

class LifecycleTest : public FormFixture {};

TEST_F(LifecycleTest, AHiddenOrFreedFieldGivesTheFocusToItsViewer)
{
    TEditFormControlObj *edit = nullptr;
    const auto page = [&](Page &p) {
        p.section("ab");
        edit = p.edit();
    };
    struct Step {
        const char *name;
        std::function<void()> act;
    };
    // The reload frees the field; the resize lays the page out again, which hides it. Left alone,
    // Qt would pass the focus on to another widget in the chain, which could be the neighbour.
    const std::vector<Step> steps = {
        {"reload", [&] { load(page); }},
        {"resize", [&] { viewer->resize(viewer->width() - 40, viewer->height()); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        load(page);
        show();
        // A widget has the keyboard focus only while its window is active, so hasFocus below
        // depends on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        settle();
        ASSERT_TRUE(edit->Edit()->isVisible());
        edit->Edit()->setFocus();
        ASSERT_TRUE(edit->Edit()->hasFocus());
        step.act();
        // No settle comes first: the focus has to be right at once, since keys may arrive before
        // the next paint shows the field again.
        EXPECT_EQ(QApplication::focusWidget(), viewer);
        QTest::keyClicks(QApplication::focusWidget(), "xyz");
        EXPECT_EQ(neighbour->text(), "");
    }
}

TEST_F(LifecycleTest, ClearingTheDocumentLeavesThePanelEmpty)
{
    load([](Page &page) {
        page.edit();
        page.control(symInput, attrs({{symType, 0, "radio"}}));
        page.control(symSelect, {});
        page.control(symSelect, attrs({{symMultiple, 0, ""}}));
        page.control(symTextArea, {});
        page.control(symInput, attrs({{symType, 0, "submit"}}));
        page.control(symInput, attrs({{symType, 0, "checkbox"}}));
    });
    show();
    settle();
    EXPECT_EQ(viewer->PaintPanel()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 7);
    viewer->Document().ClearSections();
    // No event runs in between, so the widgets must leave the panel within the call. The search is
    // recursive and would find a leftover inner part as well.
    EXPECT_TRUE(viewer->PaintPanel()->findChildren<QWidget *>().isEmpty());
    EXPECT_EQ(viewer->Document().CurrentForm, nullptr);
}

TEST_F(LifecycleTest, AHandlerThatReloadsThePageFromItsControlRunsClean)
{
    struct Case {
        const char *name;
        bool button; // submitted by the button, else by Return in the only field
    };
    for (const Case c : {Case{"click", true}, Case{"return", false}}) {
        SCOPED_TRACE(c.name);
        TFormControlObj *trigger = nullptr;
        const auto page = [&](Page &p) {
            p.section("x");
            // The button case overwrites trigger, so it ends up as the control that gets used.
            // Either way the form holds f and submits its empty value as "f="; the button has no
            // name and adds nothing.
            trigger = p.edit(attrs({{symName, 0, "f"}}));
            if (c.button)
                trigger = p.control(symInput, attrs({{symType, 0, "submit"}}));
        };
        int calls = 0;
        viewer->setOnFormSubmit(
            [&](ThtmlForm *, QByteArray, QByteArray, std::unique_ptr<QList<QByteArray>> results) {
                ++calls;
                EXPECT_EQ(*results, (QList<QByteArray>{"f="}));
                // Replaces the page from inside the handler, while the old control's widget is
                // still handling its event. Afterwards trigger points at the new control, which is
                // why the old widget is followed through used.
                load(page);
            });
        load(page);
        show();
        settle();
        QPointer<QWidget> used = &trigger->TheControl()->Widget();
        ASSERT_TRUE(used->isVisible());
        if (c.button)
            QTest::mouseClick(used, Qt::LeftButton);
        else
            QTest::keyClick(used, Qt::Key_Return);
        EXPECT_EQ(calls, 1);
        // Detached at once, deleted once its event is over.
        EXPECT_TRUE(!used || used->parentWidget() == nullptr);
        // Plain event processing at this level need not deliver deferred deletions, so they are
        // asked for by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(used.isNull());
        settle();
        EXPECT_TRUE(trigger->TheControl()->Widget().isVisible());
    }
}

TEST_F(LifecycleTest, ThePrintCopyHasNoFormsAndPlacesNothing)
{
    load([](Page &page) {
        page.section("ab");
        page.edit();
    });
    auto copy = TSectionList::CopyForPrinting(viewer->Document());
    EXPECT_EQ(copy->FormList.Count(), 0);
    lunet::TCanvas canvas;
    int maxWidth = 0;
    int curs = 0;
    copy->LayoutCell(canvas, 0, 400, maxWidth, curs);
    copy->DrawCell(canvas, {0, 0, 400, 400}, 400, 10, 0);
    EXPECT_TRUE(copy->ControlPlacements.Pending().empty());
    // The window was never shown, so the viewer has painted nothing itself; an entry here would
    // have come from drawing the copy.
    EXPECT_TRUE(viewer->Document().ControlPlacements.Pending().empty());
}

} // namespace
