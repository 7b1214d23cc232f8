// Typing as the keyboard types: each character goes to whatever has the
// focus when it is pressed, so a key that opens an editor sends the next
// ones into that editor.
#pragma once

#include <QApplication>
#include <QString>
#include <QTest>

namespace lunet::test {

inline void typeIntoFocus(const QString &text)
{
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
}

} // namespace lunet::test
