/*
 * Sends real mouse clicks and key presses to a shown form, then checks which handlers ran and
 * whether the form stayed open. The fixture builds a fresh window for each test, and the click
 * handlers append to one shared list that the tests compare with the names they expect. The last
 * test runs a form modally instead: a scripted user presses the button from inside the modal run,
 * so the script must be queued before ShowModal.
 */
#include "platform/BitBtn.h"

#include "platform/Form.h"
#include "platform/Edit.h"
#include "tests/support/ScriptedUser.h"

#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace lunet;

namespace {

// A plain window (no dialog) with an edit, a memo, a default, a cancel, an
// other and a close-kind button.
struct ButtonWindow : ::testing::Test {
    void SetUp() override
    {
        auto *central = new QWidget;
        form.setCentralWidget(central);
        edit = new TEdit(central);
        memo = new QPlainTextEdit(central);
        memo->move(0, 30);
        for (TBitBtn **b : {&ok, &cancel, &other, &close}) {
            *b = new TBitBtn(central);
            (*b)->move(200, 30 * int(b - &ok));
        }
        // The button called other gets no kind, so Return should reach it only while it has the
        // focus.
        ok->setKind(bkOK);
        cancel->setKind(bkCancel);
        close->setKind(bkClose);
        ok->OnClick = [this] { clicks << "ok"; };
        cancel->OnClick = [this] { clicks << "cancel"; };
        other->OnClick = [this] { clicks << "other"; };
        close->OnClick = [this] { clicks << "close"; };
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    TForm form;
    TEdit *edit = nullptr;
    QPlainTextEdit *memo = nullptr;
    TBitBtn *ok = nullptr, *cancel = nullptr, *other = nullptr, *close = nullptr;
    QStringList clicks;
};

TEST_F(ButtonWindow, EnterAndEscPressTheirButtons)
{
    // Focus decides who gets Return: the edit passes it on to the default button, a focused button
    // presses itself, and the memo keeps it as text.
    const struct {
        QWidget *(*focus)(ButtonWindow &);
        Qt::Key key;
        QStringList clicks;
    } cases[] = {
        {[](ButtonWindow &t) -> QWidget * { return t.edit; }, Qt::Key_Return, {"ok"}},
        {[](ButtonWindow &t) -> QWidget * { return t.edit; }, Qt::Key_Enter, {"ok"}},
        {[](ButtonWindow &t) -> QWidget * { return t.other; }, Qt::Key_Return, {"other"}},
        {[](ButtonWindow &t) -> QWidget * { return t.memo; }, Qt::Key_Return, {}},
        {[](ButtonWindow &t) -> QWidget * { return t.edit; }, Qt::Key_Escape, {"cancel"}},
        {[](ButtonWindow &t) -> QWidget * { return t.other; }, Qt::Key_Escape, {"cancel"}},
    };
    int i = 0;
    for (const auto &c : cases) {
        // The list grows across rows, and each row expects only its own clicks.
        clicks.clear();
        QWidget *target = c.focus(*this);
        target->setFocus();
        QTest::keyClick(target, c.key);
        EXPECT_EQ(clicks, c.clicks) << "case " << i++;
        EXPECT_TRUE(form.isVisible()) << "a window shown modeless stays";
    }
    // Exactly one row sends Return to the memo, so one line break proves that it arrived there and
    // that no other key did.
    EXPECT_EQ(memo->toPlainText(), "\n");
}

// Though SetUp gave this button a handler, the list must stay empty: closing replaces the handler
// call.
TEST_F(ButtonWindow, CloseKindClosesWithoutItsHandler)
{
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(ButtonWindow, NoCancelButtonMeansEscDoesNothing)
{
    cancel->setCancel(false);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    // The visibility check below matters too, since a close-kind button pressed by mistake would
    // leave this list empty.
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_TRUE(form.isVisible());
}

} // namespace

namespace {

TEST(BitBtnModal, AFailingHandlerStillEndsTheModalRun)
{
    for (TBitBtnKind kind : {bkOK, bkCancel}) {
        TForm form;
        auto *button = new TBitBtn;
        form.setCentralWidget(button);
        button->setKind(kind);
        button->OnClick = [] { throw std::runtime_error("no"); };
        // Runs while ShowModal is waiting, so the exception starts inside the modal loop and has
        // to surface as the message queued next.
        test::user().expect("modal", form.objectName(), [&](const Prompt &) {
            button->Click();
            return QVariant();
        });
        test::user().expectMessage("no");
        EXPECT_EQ(form.ShowModal(), kind == bkOK ? mrOk : mrCancel);
        // Zero pending means that both the modal step and the message were really used up.
        EXPECT_EQ(test::user().pending(), 0);
    }
}

} // namespace
