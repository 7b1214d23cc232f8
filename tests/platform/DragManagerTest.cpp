// The control drag between two memos of one window.
#include "platform/DragManager.h"
#include "platform/Memo.h"
#include "tests/support/ScriptedUser.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

using namespace lunet;

namespace {

// The fixture puts two memos in one window, the source above and the target below with a gap, so
// that a point over one is never over the other. The target accepts drags from the source alone
// and records what was dropped and where.
class ControlDrag : public ::testing::Test {
public:
    void SetUp() override
    {
        // The window is the parent of both memos and deletes them with itself.
        source = new TMemo(&window);
        target = new TMemo(&window);
        source->setGeometry(0, 0, 200, 100);
        target->setGeometry(0, 120, 200, 100);
        // Text and caret are the witnesses for leaked input: a key or a paste would change "ab",
        // and a click would move the caret from 0.
        target->setText("ab");
        target->setSelStart(0);
        window.resize(200, 220);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        target->OnDragOver = [this](QWidget *from, int, int) { return from == source; };
        target->OnDragDrop = [this](QWidget *from, int x, int y) {
            dropped = from;
            at = {x, y};
        };
    }
    // Override cursors belong to the whole application, so one left by a drag would carry over
    // into later tests.
    void TearDown() override { EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "no cursor left behind"; }

    // A point of the target's viewport, in the source viewport's coordinates
    // (the button's implicit grab sends everything to the source).
    QPoint overTarget(QPoint p = {7, 9}) const
    {
        // Goes through screen coordinates. The target lies 120 pixels lower, so (7, 9) there is
        // (7, 129) here, below the source's 100 pixels.
        return source->viewport()->mapFromGlobal(target->viewport()->mapToGlobal(p));
    }
    void release(Qt::MouseButton button, QPoint p) { QTest::mouseRelease(source->viewport(), button, {}, p); }

    QWidget window;
    TMemo *source = nullptr;
    TMemo *target = nullptr;
    QWidget *dropped = nullptr;
    QPoint at;
};

TEST_F(ControlDrag, TheLeftReleaseOverAnAcceptingControlDrops)
{
    source->BeginDrag();
    EXPECT_TRUE(source->Dragging());
    // A drag starts with the no-drop cursor, and only a move over an accepting control changes it.
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    QTest::mouseMove(source->viewport(), overTarget());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::DragCopyCursor);
    // Off the accepting control, the no-drop cursor again.
    QTest::mouseMove(source->viewport(), QPoint(5, 5));
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    QTest::mouseMove(source->viewport(), overTarget());
    release(Qt::RightButton, overTarget());
    EXPECT_TRUE(source->Dragging()) << "other buttons are swallowed";
    release(Qt::LeftButton, overTarget());
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(dropped, source);
    // The drop position counts from the control's own corner, not its viewport's, so the frame is
    // added to (7, 9).
    EXPECT_EQ(at, target->viewport()->mapTo(target, QPoint(7, 9)));
}

TEST_F(ControlDrag, PressesAndKeysReachNoControlWhileDragging)
{
    // A middle click can paste from the selection clipboard, so both clipboards are filled to make
    // a leaked click show up in the text.
    QApplication::clipboard()->setText("X", QClipboard::Selection);
    QApplication::clipboard()->setText("X");
    target->setFocus();
    source->BeginDrag();
    QTest::mouseClick(target->viewport(), Qt::MiddleButton, {}, QPoint(30, 5));
    QTest::mousePress(target->viewport(), Qt::LeftButton, {}, QPoint(30, 5));
    QTest::keyClick(target, Qt::Key_Z);
    EXPECT_EQ(target->Text(), "ab");
    EXPECT_EQ(target->SelStart(), 0);
    // This release goes to the target itself rather than to the source, and still completes the
    // drop.
    QTest::mouseRelease(target->viewport(), Qt::LeftButton, {}, QPoint(7, 9));
    EXPECT_EQ(dropped, source);
}

TEST_F(ControlDrag, AnythingButADropCancels)
{
    const struct {
        const char *name;
        std::function<void(ControlDrag &)> act;
    } cases[] = {
        {"left release elsewhere", [](ControlDrag &t) { t.release(Qt::LeftButton, QPoint(5, 5)); }},
        {"a control that refuses",
         [](ControlDrag &t) {
             // This replaces the fixture's handler, which the end of the loop puts back for the
             // next case.
             t.target->OnDragOver = [](QWidget *, int, int) { return false; };
             t.release(Qt::LeftButton, t.overTarget());
         }},
        {"Esc", [](ControlDrag &t) { QTest::keyClick(t.source, Qt::Key_Escape); }},
        {"a box", [](ControlDrag &) {
             // The answer must be queued before the box opens, since MessageDlg returns only once
             // it is answered.
             test::user().expectMessage("Busy");
             MessageDlg("Busy", MsgDlgType::Information, mbOK);
         }},
        {"the source hidden", [](ControlDrag &t) { t.source->hide(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A case may hide the source, so each one starts by showing it.
        source->show();
        source->BeginDrag();
        c.act(*this);
        EXPECT_FALSE(TDragManager::instance().Dragging());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The drag is over, so this release over the target must be an ordinary one. A drag still
        // alive would drop here and set dropped.
        release(Qt::LeftButton, overTarget());
        EXPECT_EQ(dropped, nullptr);
        target->OnDragOver = [this](QWidget *from, int, int) { return from == source; };
    }
    // Afterwards a click in the target moves its caret: no grab is left.
    QTest::mouseClick(target->viewport(), Qt::LeftButton, {}, target->cursorRect(target->textCursor()).center() + QPoint(30, 0));
    // The click lands to the right of both letters, so the caret goes from 0 to 2.
    EXPECT_EQ(target->SelStart(), 2);
}

TEST(ControlDragSource, DestroyingTheSourceEndsTheDrag)
{
    auto *source = new TMemo;
    source->BeginDrag();
    // The manager outlives the source, so it has to let go of the drag and its cursor when the
    // source dies.
    delete source;
    EXPECT_FALSE(TDragManager::instance().Dragging());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
