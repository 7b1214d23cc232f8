// "Frame Attributes": edits one frame cell of the frame creator, the one
// CurrentFrameCell names. Created last at start-up, it ends the start's
// hourglass.
#pragma once

#include "platform/Form.h"
#include "ui_FrameAttrForm.h"

namespace lunet {
class TEditorHost;
class TOpenDialog;
} // namespace lunet

class TFrameAttrForm : public lunet::TForm, public Ui::TFrameAttrForm {
    Q_OBJECT
public:
    explicit TFrameAttrForm(lunet::TEditorHost *editor);
    ~TFrameAttrForm() override;

    lunet::TOpenDialog *OpenDialog1;

    void SpeedButton1Click();
    void BitBtn1Click();

protected:
    void Loaded() override;
    void FormCreate() override;
    void FormShow() override;
};

extern TFrameAttrForm *FrameAttrForm;
