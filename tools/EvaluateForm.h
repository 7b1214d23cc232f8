// "Web Page Details": the page evaluator. Shown modally by the main window,
// it reads the page afresh at every activation (tools/PageEvaluation.h) and
// lists what it found; a double click on a finding puts the editor's caret
// at the start of that page line, one on a link hands it to a running
// browser or mail program (tools/LinkHandOff.h).
//
// Other windows use it without showing it: a click on the hidden Evaluate
// button evaluates the page, one on EvaluateOutside collects the links of the
// external-source pane into OutsideLinks.
#pragma once

#include "platform/Form.h"
#include "ui_EvaluateForm.h"

namespace lunet {
class TEditorHost;
}

class TEvaluateForm : public lunet::TForm, public Ui::TEvaluateForm {
    Q_OBJECT
public:
    explicit TEvaluateForm(lunet::TEditorHost *editor);
    ~TEvaluateForm() override;

    void EvaluateClick();
    void EvaluateOutsideClick();
    // The click handler of the five visible lists.
    void FilesFoundClick(lunet::TListBox *sender);
    void WebDetailsDblClick();
    void LinksDblClick();

protected:
    void FormShow() override;
    void FormActivate() override;

private:
    lunet::TEditorHost *const Editor;
};

extern TEvaluateForm *EvaluateForm;
