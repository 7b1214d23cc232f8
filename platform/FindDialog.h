// The find dialog: modeless, beside its owner, one object that keeps the text
// and the options from one search to the next. "Find what:" takes at most
// 255 characters; "Find Next" (the default button, disabled while the field
// is empty) raises OnFind; "Cancel" or Esc closes it. Execute() shows it
// behind the user seam (prompt kind "find", the dialog as the window): a
// scripted user fills it in and presses Find Next through the window.
#pragma once

#include "ui_FindDialog.h"

#include <QDialog>
#include <functional>

namespace lunet {

using TFindOptions = unsigned;
constexpr TFindOptions frDown = 1;
constexpr TFindOptions frWholeWord = 2;
constexpr TFindOptions frMatchCase = 4;

class TFindDialog : public QDialog, public Ui::TFindDialog {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget *owner = nullptr);

    QString FindText() const;
    void setFindText(const QString &text);
    // Down at start, without whole word or match case.
    TFindOptions Options() const;
    void setOptions(TFindOptions options);

    // Shows the dialog (or brings it to the front) at its kept text and options.
    void Execute();
    // What a press of Find Next does.
    void FindNextClick();

    std::function<void()> OnFind;
};

} // namespace lunet
