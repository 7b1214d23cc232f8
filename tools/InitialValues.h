// The "Initial Values" dialog that New opens on the cleared page: title,
// comment, background picture, five colours and a mail address. OK appends
// the page skeleton (tools/NewPage.h) and puts the caret on its empty line;
// Cancel leaves the page empty.
#pragma once

#include "platform/Form.h"
#include "tools/NewPage.h"
#include "ui_InitialValues.h"

namespace lunet {
class TEditorHost;
}

class TInitialValuesForm : public lunet::TForm, public Ui::TInitialValuesForm {
    Q_OBJECT
public:
    explicit TInitialValuesForm(lunet::TEditorHost *editor);

    void TextButtonClick();
    void LinkButtonClick();
    void ALinkButtonClick();
    void vLinkButtonClick();
    void bgButtonClick();
    void SpeedButton1Click();
    void Button1Click();

    // The fields as they stand.
    lunet::TNewPageFields Fields() const;

protected:
    void FormCreate() override;

private:
    // Picks a row's colour in the editor's colour dialog, preset with the
    // label's colour.
    void pickColor(lunet::TLabel *label, lunet::TEdit *edit);

    lunet::TEditorHost *const Editor;
};
