// Forms as a whole: radio groups, reset, submission and the forms that
// controls make for themselves.
#include "tests/viewer/FormFixture.h"

#include "platform/FormWidgets.h"

#include <QKeyEvent>

using namespace formtest;

namespace {

// Each test starts with record() already called, so a submission lands in submitted, which the
// tests read directly or through lastResults().
class FormsTest : public FormFixture {
protected:
    void SetUp() override { record(); }
    // Types text into a widget as keys would, one character after the other.
    static void type(QWidget *w, const QString &text)
    {
        // The key code is 0 and only the event's text carries the character, so the widget has to
        // insert from the text. sendEvent delivers at once, which means the widget has handled
        // each character, with any length limit it keeps, before the next one is sent.
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
        }
    }
    TRadioButtonFormControlObj *radio(Page &page, const QByteArray &name, bool checked = false)
    {
        // The name goes in exactly as the caller spells it, which lets a test mix cases within one
        // group. A checked radio differs only by having symChecked in its list, with an empty
        // text.
        attrs list{{symType, 0, "radio"}, {symName, 0, name}};
        if (checked)
            list.add(std::vector<TAttribute>{{symChecked, 0, ""}});
        return page.control<TRadioButtonFormControlObj>(symInput, list);
    }
};

// ---- Radios ---------------------------------------------------------------

TEST_F(FormsTest, RadiosGroupByNameWithinTheirForm)
{
    // r[0] to r[2] are Size, SIZE and other in the first form. r[3] is size in the second form and
    // starts checked.
    std::vector<TRadioButtonFormControlObj *> r;
    load([&](Page &page) {
        page.form({});
        page.section("A");
        for (const char *name : {"Size", "SIZE", "other"})
            r.push_back(radio(page, name));
        page.endForm();
        page.form({});
        r.push_back(radio(page, "size", true));
    });
    show();
    settle();
    const auto checked = [&] {
        std::vector<bool> states;
        for (auto *b : r)
            states.push_back(b->Checked());
        return states;
    };
    const auto click = [](TRadioButtonFormControlObj *b) {
        QTest::mouseClick(b->Radio()->Button(), Qt::LeftButton, {}, QPoint(6, 6));
    };
    // r[3] has the same name but for case, yet it stays checked because the grouping stops at the
    // form.
    click(r[0]);
    EXPECT_EQ(checked(), (std::vector<bool>{true, false, false, true}));
    // With r[2] on as well, the click on r[1] must clear r[0] of its own group and leave r[2],
    // whose name differs.
    r[2]->SetChecked(true);
    click(r[1]);
    EXPECT_EQ(checked(), (std::vector<bool>{false, true, true, true}));
    // A click on a radio that is already on leaves it on; it does not toggle as a check box would.
    click(r[1]);
    EXPECT_EQ(checked(), (std::vector<bool>{false, true, true, true}));
    // The button needs the focus first, as the space bar is meant to act on the focused radio.
    const auto space = [](TRadioButtonFormControlObj *b) {
        b->Radio()->Button()->setFocus();
        QTest::keyClick(b->Radio()->Button(), Qt::Key_Space);
    };
    // The space bar groups as a click does: r[0] goes on and r[1] goes off. Pressing it again
    // changes nothing.
    space(r[0]);
    EXPECT_EQ(checked(), (std::vector<bool>{true, false, true, true}));
    space(r[0]);
    EXPECT_EQ(checked(), (std::vector<bool>{true, false, true, true}));
    // Checking by code runs no grouping.
    r[1]->SetChecked(true);
    // r[0] and r[1] share a group and both stand checked now, where a click on r[1] would have
    // cleared r[0].
    EXPECT_EQ(checked(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(FormsTest, TwoCheckedRadiosOfOneGroupBothShowCheckedAfterAReset)
{
    // The names g and G fall into one group, so a reset that went through the grouping would leave
    // only one of the two checked.
    std::vector<TRadioButtonFormControlObj *> r;
    load([&](Page &page) {
        r.push_back(radio(page, "g", true));
        r.push_back(radio(page, "G", true));
    });
    EXPECT_TRUE(r[0]->Checked() && r[1]->Checked());
    // Clearing one by code gives the reset something to restore. No form was written on this page,
    // so the reset goes through the form that the radios made, and that form must reach both.
    r[0]->SetChecked(false);
    r[0]->MyForm->ResetControls();
    EXPECT_TRUE(r[0]->Checked() && r[1]->Checked());
}

// ---- Reset ----------------------------------------------------------------

TEST_F(FormsTest, ResetRestoresTheInitialValues)
{
    TEditFormControlObj *edit = nullptr;
    TCheckBoxFormControlObj *box = nullptr;
    TListBoxFormControlObj *single = nullptr;
    TListBoxFormControlObj *none = nullptr;
    TListBoxFormControlObj *multi = nullptr;
    TComboFormControlObj *combo = nullptr;
    TTextAreaFormControlObj *memo = nullptr;
    TButtonFormControlObj *reset = nullptr;
    load([&](Page &page) {
        // The value has 12 characters against a limit of 3. An initial value is kept whole, both
        // on loading and after a reset.
        edit = page.edit(attrs({{symValue, 0, "far too long"}, {symMaxLength, 3, "3"}}));
        box = page.control<TCheckBoxFormControlObj>(symInput,
                                                    attrs({{symType, 0, "checkbox"}, {symChecked, 0, ""}}));
        single = page.control<TListBoxFormControlObj>(symSelect, attrs({{symSize, 3, "3"}}));
        none = page.control<TListBoxFormControlObj>(symSelect, attrs({{symSize, 3, "3"}}));
        multi = page.control<TListBoxFormControlObj>(symSelect, attrs({{symMultiple, 0, ""}}));
        combo = page.control<TComboFormControlObj>(symSelect, {});
        // The combo is cast because the braces need a single pointer type. It is filled through
        // the same list box methods as the others.
        for (TListBoxFormControlObj *list : {single, none, multi, static_cast<TListBoxFormControlObj *>(combo)}) {
            // All lists but none get two selected options, "two" at index 1 and "four" at index 3,
            // to show what each kind makes of more than one.
            const bool selecting = list != none;
            list->AddOption("one", "", false);
            list->AddOption("two", "", selecting);
            list->AddOption("three", "", false);
            list->AddOption("four", "", selecting);
            // The options must be in before this call, since it sets the selection from their
            // initial marks.
            list->RestoreInitialValue();
        }
        memo = page.control<TTextAreaFormControlObj>(symTextArea, {});
        // The empty line in the middle must survive as a line of its own, both at first and after
        // the reset.
        for (const char *line : {"first", "", "last"})
            memo->AddStr(line);
        memo->RestoreInitialValue();
        reset = page.control<TButtonFormControlObj>(symInput, attrs({{symType, 0, "reset"}}));
    });
    // Run once after loading and once after the reset, so that both states are held to the same
    // expectations.
    const auto check = [&] {
        EXPECT_EQ(edit->Edit()->Text(), "far too long");
        EXPECT_TRUE(box->CheckBox()->isChecked());
        // With indexes 1 and 3 both marked, a list with a single choice ends on the last one, 3. A
        // list without a mark falls back to its first item, 0.
        EXPECT_EQ(single->ListBox()->ItemIndex(), 3);
        EXPECT_EQ(none->ListBox()->ItemIndex(), 0);
        EXPECT_EQ(combo->ComboBox()->currentIndex(), 3);
        // The multiple list keeps both marks instead of the last one only.
        const std::vector<bool> marks = {multi->ListBox()->Selected(0), multi->ListBox()->Selected(1),
                                         multi->ListBox()->Selected(2), multi->ListBox()->Selected(3)};
        EXPECT_EQ(marks, (std::vector<bool>{false, true, false, true}));
        EXPECT_EQ(memo->Memo()->LineTexts(), (QStringList{"first", "", "last"}));
        // Filling the text area must leave the caret at the start with nothing selected.
        EXPECT_EQ(memo->Memo()->SelStart(), 0);
        EXPECT_EQ(memo->Memo()->SelLength(), 0);
    };
    check();
    show();
    settle();

    // Selecting all first makes the first typed letter replace the long initial value. The limit
    // of 3 then lets in a, b and c and drops the rest.
    edit->Edit()->selectAll();
    type(edit->Edit(), "abcdef");
    EXPECT_EQ(edit->Edit()->Text(), "abc"); // typing is limited
    QTest::mouseClick(box->CheckBox(), Qt::LeftButton);
    EXPECT_FALSE(box->CheckBox()->isChecked());
    // Each value moves away from its initial one, or the later check would prove nothing. The
    // marks of the multiple list go from {false, true, false, true} to {true, true, false, false}.
    single->ListBox()->SetItemIndex(0);
    combo->ComboBox()->setCurrentIndex(1);
    multi->ListBox()->SetSelected(0, true);
    multi->ListBox()->SetSelected(3, false);
    memo->Memo()->setText("changed");

    // The reset goes through the button, so the link from a click to the form's reset is tested
    // too.
    QTest::mouseClick(reset->Button(), Qt::LeftButton);
    check();
    // The list shows its first rows, its current item below them.
    settle();
    // Item 3 is the fourth row of a list with a size of 3, so a list that scrolled to its current
    // item would have a later row at this point.
    EXPECT_EQ(single->ListBox()->indexAt(QPoint(2, 2)).row(), 0);
}

// ---- Submission -----------------------------------------------------------

TEST_F(FormsTest, EnterInTheOnlyFieldSubmitsWithTheHiddenPairsInOrder)
{
    TEditFormControlObj *f = nullptr;
    load([&](Page &page) {
        // One hidden control comes before the field and one after it, so the results show whether
        // the pairs keep the page order.
        page.control(symInput, attrs({{symType, 0, "hidden"}, {symName, 0, "h1"}, {symValue, 0, "x"}}));
        f = page.edit(attrs({{symName, 0, "f"}}));
        page.control(symInput, attrs({{symType, 0, "hidden"}, {symName, 0, "h2"}, {symValue, 0, "y"}}));
    });
    show();
    settle();
    type(f->Edit(), "typed");
    // Qt reports the main Return key and the keypad's Enter as different keys. Both must submit,
    // which makes two submissions.
    QTest::keyClick(f->Edit(), Qt::Key_Return);
    QTest::keyClick(f->Edit(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(submitted.size(), 2u);
    for (const Submission &s : submitted)
        EXPECT_EQ(s.Results, (QList<QByteArray>{"h1=x", "f=typed", "h2=y"}));
    EXPECT_EQ(submitted[0].Sender, f->MyForm);
    // Submitting leaves the typed text in place, so the second submission carries it again.
    EXPECT_EQ(f->Edit()->Text(), "typed");
}

TEST_F(FormsTest, ASubmitButtonAddsItsPairLastAndEnterNoLongerSubmits)
{
    struct Case {
        const char *name;
        std::vector<TAttribute> button;
        QList<QByteArray> results;
    };
    // A button without a value sends the word Submit as its value. A button without a name sends
    // no pair at all, even though it has a value.
    const std::vector<Case> cases = {
        {"no value", {{symName, 0, "go"}}, {"f=v", "go=Submit"}},
        {"value", {{symName, 0, "go"}, {symValue, 0, "Search"}}, {"f=v", "go=Search"}},
        {"no name", {{symValue, 0, "Search"}}, {"f=v"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The list is emptied for each case, or the submission of the previous page would break
        // the check that Return sends nothing.
        submitted.clear();
        TEditFormControlObj *f = nullptr;
        TButtonFormControlObj *go = nullptr;
        load([&](Page &page) {
            f = page.edit(attrs({{symName, 0, "f"}, {symValue, 0, "v"}}));
            attrs list{{symType, 0, "submit"}};
            list.add(c.button);
            go = page.control<TButtonFormControlObj>(symInput, list);
        });
        show();
        settle();
        // The page still has a single text field, but the submit button takes over, so Return
        // sends nothing and only the click does.
        QTest::keyClick(f->Edit(), Qt::Key_Return);
        EXPECT_TRUE(submitted.empty());
        QTest::mouseClick(go->Button(), Qt::LeftButton);
        EXPECT_EQ(lastResults(), c.results);
    }
}

TEST_F(FormsTest, EveryKindGivesItsPairs)
{
    TCheckBoxFormControlObj *ticked = nullptr;
    TListBoxFormControlObj *multi = nullptr;
    TTextAreaFormControlObj *memo = nullptr;
    load([&](Page &page) {
        // The box has a name but no value, so once ticked it gives "c=". The box named d stays
        // unticked and gives no pair.
        ticked = page.control<TCheckBoxFormControlObj>(symInput, attrs({{symType, 0, "checkbox"}, {symName, 0, "c"}}));
        page.control(symInput, attrs({{symType, 0, "checkbox"}, {symName, 0, "d"}}));
        multi = page.control<TListBoxFormControlObj>(symSelect, attrs({{symMultiple, 0, ""}, {symName, 0, "m"}}));
        // Option 4 gets an empty value, so its pair falls back to the option's text: selecting
        // index 3 gives "m=item4", while index 1 gives "m=v2".
        for (int i = 1; i <= 5; ++i)
            multi->AddOption("item" + QByteArray::number(i), i == 4 ? "" : "v" + QByteArray::number(i), false);
        multi->RestoreInitialValue();
        auto *combo = page.control<TComboFormControlObj>(symSelect, attrs({{symName, 0, "k"}}));
        combo->AddOption("a", "1", false);
        combo->AddOption("b", "2", true);
        combo->RestoreInitialValue();
        memo = page.control<TTextAreaFormControlObj>(symTextArea, attrs({{symName, 0, "t"}}));
        for (const char *line : {"a", "", "b"})
            memo->AddStr(line);
        memo->RestoreInitialValue();
        // A hidden control without a name still sends its pair, with nothing before the equals
        // sign.
        page.control(symInput, attrs({{symType, 0, "hidden"}, {symValue, 0, "anon"}}));
    });
    ticked->CheckBox()->setChecked(true);
    multi->ListBox()->SetSelected(1, true);
    multi->ListBox()->SetSelected(3, true);
    const QList<QByteArray> expected = {"c=", "m=v2", "m=item4", "k=2", "t=a", "t=", "t=b", "=anon"};
    // The empty argument stands for no button, so only the pairs of the controls are sent, a text
    // area giving one for each line.
    ticked->MyForm->SendFormData({});
    EXPECT_EQ(lastResults(), expected);

    // A final break typed in the text area makes no line of its own.
    show();
    settle();
    // The caret has to go to the end first. At the start, the key would put a new empty line
    // before "a" and so add a pair.
    memo->Memo()->moveCursor(QTextCursor::End);
    QTest::keyClick(memo->Memo(), Qt::Key_Return);
    // Makes sure that the key really added a break; otherwise the unchanged results below would
    // prove nothing.
    ASSERT_TRUE(memo->Memo()->Text().endsWith("\r\n"));
    ticked->MyForm->SendFormData({});
    EXPECT_EQ(lastResults(), expected);
}

TEST_F(FormsTest, TypedTextsGoWholeThroughTheCodec)
{
    struct Case {
        const char *name;
        QString typed;
        QByteArray value;
    };
    // A character that the code page lacks goes out as a decimal reference: U+2192 is 8594, hence
    // "&#8594;". The e acute has a place there and goes out as one byte. The 300 characters hold
    // no break, so the text area also sends them as one pair.
    const std::vector<Case> cases = {
        {"300 characters", QString(300, u'x'), QByteArray(300, 'x')},
        {"arrow", QStringLiteral("\u2192"), "&#8594;"},
        {"e acute", QStringLiteral("\u00e9"), "\xe9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TEditFormControlObj *f = nullptr;
        TTextAreaFormControlObj *t = nullptr;
        load([&](Page &page) {
            f = page.edit(attrs({{symName, 0, "f"}}));
            t = page.control<TTextAreaFormControlObj>(symTextArea, attrs({{symName, 0, "t"}}));
        });
        show();
        settle();
        type(f->Edit(), c.typed);
        type(t->Memo(), c.typed);
        f->MyForm->SendFormData({});
        EXPECT_EQ(lastResults(), (QList<QByteArray>{"f=" + c.value, "t=" + c.value}));
    }
}

TEST_F(FormsTest, ControlsNeverShownSubmitAndResetAsShownOnes)
{
    struct Case {
        const char *name;
        bool clickRadio;
        bool reset;
        QList<QByteArray> results;
    };
    // The pairs follow the page order except for go, which stands second on the page but comes
    // last in the results.
    const QList<QByteArray> initial = {"R=2", "t=hello", "c=on", "s=b", "m=x", "m=z", "ta=one", "ta=two", "go=Send"};
    QList<QByteArray> clicked = initial;
    // The names r and R form one group, yet each radio sends its own spelling. With the first one
    // on and the later one off, "r=1" takes the place of "R=2".
    clicked[0] = "r=1";
    const std::vector<Case> cases = {
        {"as read", false, false, initial},
        {"radio clicked", true, false, clicked},
        {"radio clicked, then reset", true, true, initial},
    };
    QStringList lines = {"<form><input type=radio name=r value=1>",
                         "<input type=submit name=go value=Send> <input type=reset>"};
    // The sixty paragraphs push the second half of the form far below the 200 pixels of the
    // viewer's height.
    for (int i = 0; i < 60; ++i)
        lines << "<p>line";
    lines << "<input type=radio name=R value=2 checked> <input name=t value=hello>"
          << "<input type=checkbox name=c value=on checked>"
          << "<select name=s><option>a<option selected>b</select>"
          << "<select name=m multiple><option selected>x<option>y<option selected>z</select>"
          << "<textarea name=ta>one" << "two</textarea></form>";
    viewer->resize(300, 200);
    show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the lines again gives each case fresh controls in their initial state.
        viewer->DisplayLines(lines);
        settle();
        // The list follows the source, so indexes 0 to 3 are the first radio, the submit button,
        // the reset button and the radio below the paragraphs.
        const auto &controls = dynamic_cast<ThtmlForm *>(viewer->Document().FormList[0])->ControlList;
        auto *shownRadio = dynamic_cast<TRadioButtonFormControlObj *>(controls[0]);
        auto *go = dynamic_cast<TButtonFormControlObj *>(controls[1]);
        auto *reset = dynamic_cast<TButtonFormControlObj *>(controls[2]);
        auto *unshownRadio = dynamic_cast<TRadioButtonFormControlObj *>(controls[3]);
        ASSERT_TRUE(shownRadio && go && reset && unshownRadio);
        // Only the first radio and the two buttons may be widgets on the panel. This proves that
        // the remaining controls have not been shown, on which the test depends.
        ASSERT_EQ(viewer->PaintPanel()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 3);
        if (c.clickRadio) {
            // The click must also clear the radio that has no widget on the panel yet, so its
            // state cannot depend on being shown.
            QTest::mouseClick(shownRadio->Radio()->Button(), Qt::LeftButton, {}, QPoint(6, 6));
            EXPECT_TRUE(shownRadio->Checked());
            EXPECT_FALSE(unshownRadio->Checked());
        }
        if (c.reset)
            QTest::mouseClick(reset->Button(), Qt::LeftButton);
        QTest::mouseClick(go->Button(), Qt::LeftButton);
        EXPECT_EQ(lastResults(), c.results);
    }
}

TEST_F(FormsTest, WithoutAHandlerNothingIsCollected)
{
    // Takes away the handler that the setup put in. The Return key must then get through with
    // nothing to call.
    viewer->setOnFormSubmit(nullptr);
    TEditFormControlObj *f = nullptr;
    load([&](Page &page) { f = page.edit(attrs({{symName, 0, "f"}})); });
    show();
    settle();
    QTest::keyClick(f->Edit(), Qt::Key_Return);
    EXPECT_TRUE(submitted.empty());
}

TEST_F(FormsTest, MethodActionAndTheFormsThatControlsMake)
{
    struct Case {
        std::vector<TAttribute> attributes;
        QByteArray method;
    };
    // The word post is matched in any case and stored as "Post". Another word, or no method at
    // all, gives "Get".
    const std::vector<Case> cases = {
        {{{symMethod, 0, "post"}}, "Post"},
        {{{symMethod, 0, "POST"}}, "Post"},
        {{{symMethod, 0, "put"}}, "Get"},
        {{}, "Get"},
    };
    for (const Case &c : cases) {
        const attrs list(c.attributes);
        ThtmlForm *form = ThtmlForm::Create(&viewer->Document(), &list);
        EXPECT_EQ(form->Method, c.method);
    }

    std::vector<TFormControlObj *> controls;
    ThtmlForm *written = nullptr;
    // Two fields stand before the written form, one inside it and two after it.
    load([&](Page &page) {
        controls.push_back(page.edit());
        controls.push_back(page.edit());
        written = page.form(attrs({{symAction, 0, "/cgi-bin/Find?A=1"}, {symMethod, 0, "Post"}}));
        controls.push_back(page.edit());
        page.endForm();
        controls.push_back(page.edit());
        controls.push_back(page.edit());
    });
    // Fields outside a written form share one that is made for them, but the written form ends
    // that sharing: the fields after it get a form of their own.
    EXPECT_EQ(controls[0]->MyForm, controls[1]->MyForm);
    EXPECT_EQ(controls[2]->MyForm, written);
    EXPECT_EQ(controls[3]->MyForm, controls[4]->MyForm);
    EXPECT_NE(controls[3]->MyForm, controls[0]->MyForm);
    EXPECT_NE(controls[3]->MyForm, written);
    EXPECT_EQ(controls[0]->MyForm->Method, "Get");
    EXPECT_EQ(controls[0]->MyForm->Action, "");
    // The three are the form made before the written one, the written one and the one made after
    // it. The forms created in the loop above do not count here.
    EXPECT_EQ(viewer->Document().FormList.Count(), 3);

    written->SendFormData({});
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0].Sender, written);
    // The action passes through as written, with its capital letter and its query.
    EXPECT_EQ(submitted[0].Action, "/cgi-bin/Find?A=1");
    EXPECT_EQ(submitted[0].Method, "Post");
    // A field with neither name nor value still gives a pair, a bare equals sign.
    EXPECT_EQ(submitted[0].Results, (QList<QByteArray>{"="}));
}

} // namespace
