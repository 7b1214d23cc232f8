// The "User Definable Codes" window: edits the user-code list. OK hands the
// edited list to the main window's user-code box and rewrites the list file;
// Cancel changes neither.
#pragma once

#include "platform/Form.h"
#include "ui_UserCode.h"

class TUserCodeForm : public lunet::TForm, public Ui::TUserCodeForm {
    Q_OBJECT
public:
    explicit TUserCodeForm(QWidget *owner = nullptr);

    void BitBtn1Click();

protected:
    void FormShow() override;

private:
    QStringList memoLines() const;
};
