// The splash window shown while the program starts.
#pragma once

#include "platform/Form.h"
#include "ui_Splash.h"

#include <QTimer>

class TSpash : public lunet::TForm {
    Q_OBJECT
public:
    explicit TSpash(QWidget *owner = nullptr);

    QLabel *Image1 = nullptr;
    QTimer Timer1;

    void Timer1Timer();

protected:
    void FormShow() override;

private:
    Ui::TSpash ui_;
};

extern TSpash *Spash;
