// The "About Lunet!" box: the program's logo, name, version and rights notice.
#pragma once

#include "platform/Form.h"
#include "ui_AboutBox.h"

class TAboutBox : public lunet::TForm, public Ui::TAboutBox {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *owner = nullptr);

    void OKButtonClick();

protected:
    void FormCreate() override;
    void FormShow() override;
};
