// A roll-up's Add is one undo step: undo gives the page back with the caret
// where it stood, and the status header follows the caret after the Add.
#include "tests/tools/RollUpFixture.h"

#include "platform/Header.h"
#include "platform/PageModel.h"

#include <QLineEdit>

TEST_F(RollUpTest, AddIsOneUndoStepAndTheHeaderFollowsTheCaret)
{
    for (TRollUpWindow *w : rollUps()) {
        const std::string name = w->objectName().toStdString();
        setPage({"first", "second line", "third"}, 11); // row 2, column 5
        Form1->WebPage->document()->clearUndoRedoStacks();
        const QString before = page();
        if (auto *field = w->findChild<QLineEdit *>("RollUpText"))
            field->setText("words");
        add(w);
        ASSERT_NE(page(), before) << name;
        EXPECT_EQ(Form1->Header1->section(1),
                  "Row: " + QString::number(Form1->WebPage->LineFromChar(caret()) + 1))
            << name;
        EXPECT_EQ(Form1->Header1->section(0),
                  "Col: " + QString::number(caret() - Form1->WebPage->LineIndex(
                                                          Form1->WebPage->LineFromChar(caret())) + 1))
            << name;

        QTest::keyClick(Form1->WebPage, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(page(), before) << name;
        // At the undone change: on the caret's row, not past where it stood.
        EXPECT_GE(caret(), 7) << name;
        EXPECT_LE(caret(), 11) << name;
        EXPECT_EQ(Form1->Header1->section(1), "Row: 2") << name;
        w->hide();
    }
}
