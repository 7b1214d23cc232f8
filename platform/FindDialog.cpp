/*
 * Keeps the Find Next button in step with the text field and packs the option buttons into one set
 * of bits. Execute only shows the window and returns; each search then reaches the program through
 * OnFind.
 */
#include "platform/FindDialog.h"

#include "platform/Dialogs.h"
#include "platform/Guard.h"

namespace lunet {

TFindDialog::TFindDialog(QWidget *owner) : QDialog(owner)
{
    setupUi(this);
    setModal(false);
    setFixedSize(size());
    // Enter presses Find Next, Esc presses Cancel.
    FindNext->setDefault(true);
    CancelButton->setCancel(true);
    // Set by hand because textChanged reports only later changes.
    FindNext->setEnabled(false);
    connect(FindEdit, &QLineEdit::textChanged, this,
            [this](const QString &text) { FindNext->setEnabled(!text.isEmpty()); });
    connect(FindNext, &QPushButton::clicked, this, guarded([this] { FindNextClick(); }));
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFindDialog::FindText() const { return FindEdit->Text(); }
void TFindDialog::setFindText(const QString &text) { FindEdit->setText(text); }

TFindOptions TFindDialog::Options() const
{
    // Down with MatchCase gives 1 | 4 = 5.
    return (Down->isChecked() ? frDown : 0) | (WholeWord->isChecked() ? frWholeWord : 0) |
           (MatchCase->isChecked() ? frMatchCase : 0);
}

void TFindDialog::setOptions(TFindOptions options)
{
    (options & frDown ? Down : Up)->setChecked(true);
    WholeWord->setChecked(options & frWholeWord);
    MatchCase->setChecked(options & frMatchCase);
}

void TFindDialog::Execute()
{
    // The invalid answer carries nothing, as the dialog stays open after this call.
    UserSeam::ask(Prompt{QStringLiteral("find"), windowTitle(), this}, [this] {
        show();
        raise();
        activateWindow();
        FindEdit->setFocus();
        return QVariant();
    });
}

void TFindDialog::FindNextClick()
{
    // Checked again since callers can get here without the button; calling an empty OnFind would
    // throw.
    if (!FindText().isEmpty() && OnFind)
        OnFind();
}

} // namespace lunet
