// A window's labels and hints show their texts as written: a text holding a
// tag is not taken for rich text unless the form asks for it.
#include "platform/Form.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

namespace lunet {
namespace {

TEST(FormText, LabelsAndHintsShowTheirTextsAsWritten)
{
    TForm form;
    auto *central = new QWidget;
    form.setCentralWidget(central);
    auto *caption = new QLabel(QStringLiteral("<hr>"), central);
    auto *rich = new QLabel(QStringLiteral("<b>bold</b>"), central);
    rich->setTextFormat(Qt::RichText); // the form means it
    auto *button = new QPushButton(QStringLiteral("Add"), central);
    button->setToolTip(QStringLiteral("Inserts <hr> at the caret"));
    form.create();
    EXPECT_EQ(caption->textFormat(), Qt::PlainText);
    EXPECT_EQ(rich->textFormat(), Qt::RichText);

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &hint);
    EXPECT_EQ(QToolTip::text(),
              Qt::convertFromPlainText(QStringLiteral("Inserts <hr> at the caret"), Qt::WhiteSpacePre));
    QToolTip::hideText();
}

} // namespace
} // namespace lunet
