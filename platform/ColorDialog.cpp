/*
 * Runs a kept Qt colour dialog through the user seam and stores an accepted colour for the next
 * run; a cancelled run leaves the stored colour alone.
 */
#include "platform/ColorDialog.h"

#include "platform/Dialogs.h"

#include <QColorDialog>

namespace lunet {

TColorDialog::TColorDialog(QWidget *owner) : owner_(owner) {}

// The owner may have deleted the dialog already; dialog_ is then null and delete does nothing.
TColorDialog::~TColorDialog() { delete dialog_; }

bool TColorDialog::Execute()
{
    const Prompt prompt{QStringLiteral("color"), QStringLiteral("Color")};
    const QVariant answer = UserSeam::askAndComeBack(prompt, [this]() -> QVariant {
        if (!dialog_)
            dialog_ = new QColorDialog(owner_);
        dialog_->setOption(QColorDialog::DontUseNativeDialog);
        dialog_->setCurrentColor(toQColor(color_));
        if (dialog_->exec() != QDialog::Accepted)
            return QVariant();
        return dialog_->selectedColor();
    });
    const QColor chosen = answer.value<QColor>();
    if (!answer.isValid() || !chosen.isValid())
        return false;
    color_ = fromQColor(chosen);
    return true;
}

QString ColorToHex(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    // Each part is padded to two digits: 0, 10 and 255 give "000AFF".
    return QStringLiteral("%1%2%3")
        .arg(GetRValue(rgb), 2, 16, QLatin1Char('0'))
        .arg(GetGValue(rgb), 2, 16, QLatin1Char('0'))
        .arg(GetBValue(rgb), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace lunet
