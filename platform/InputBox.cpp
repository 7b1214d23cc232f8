/*
 * Asks the user for one line of text through UserSeam::ask, with a modal QInputDialog as the live
 * way of answering.
 */
#include "platform/InputBox.h"

#include "platform/AnsiCodec.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QInputDialog>

namespace lunet {

QString InputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    Prompt ask;
    ask.kind = QStringLiteral("input");
    ask.text = caption;
    const QVariant answer = UserSeam::ask(ask, [&]() -> QVariant {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(defaultText);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        // Only what the 8-bit set holds goes into the program's texts.
        return ansi::withReferences(dialog.textValue());
    });
    // Cancel is the invalid QVariant, not an empty text: OK on a cleared edit returns "", while
    // Cancel returns defaultText exactly as passed in.
    return answer.isValid() ? answer.toString() : defaultText;
}

} // namespace lunet
