// The "Print" dialog of the main window: the rendered page ("Graphic View"),
// the page's text ("Text View") or both, the rendered page first. The text
// asks the print dialog for its printer; the rendered page prints on the
// current one, and only with none (no printer and no file chosen) asks the
// same dialog. Made for each Print command, it frees itself once closed.
#pragma once

#include "platform/Form.h"
#include "ui_PrintForm.h"

namespace lunet {
class TMemo;
}

class TPrintForm : public lunet::TForm, public Ui::TPrintForm {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget *owner = nullptr);

    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void FormShow() override;
    void FormClose() override;
};

// Prints the editor's displayed rows in its font on the printer the print
// dialog chooses; nothing when the dialog is cancelled. Every failure is
// reported as "Error Printing text.".
void PrintPageText(lunet::TMemo &Editor);
