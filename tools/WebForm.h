// The "Form Functions" window: builds an HTML form whose answers are mailed
// to the author, page by page (the form itself, check boxes, a radio group,
// text entries, a selection list, a comment box), and puts each page's lines
// above the editor's caret line. The form wizard steps it through its pages.
// It keeps its fields for the whole run; closing only hides it.
#pragma once

#include "platform/Form.h"
#include "tools/WebFormLines.h"
#include "ui_WebForm.h"

namespace lunet {
class TEditorHost;
}

class TWebFormForm : public lunet::TForm, public Ui::TWebFormForm {
    Q_OBJECT
public:
    explicit TWebFormForm(lunet::TEditorHost *editor);
    ~TWebFormForm() override;

    // The lines built for the present page (rebuilt at every "Add").
    QStringList WebForm;

    void FormTabsChange(int newTab, bool &allowChange);
    void SetHeadings();
    QString Textformat(const QString &caption) const;
    void SubmitTextChange();
    void AddToFormClick();
    void DefaultRadioDropDown();
    void ClearCheckBoxClick();
    void ClearRadioClick();
    void ClearEntryClick();
    void ClearLBClick();
    void ClearCommentsClick();
    void PreformattedClick();

protected:
    void FormCreate() override;

private:
    TCaptionFont captionFont() const;
    lunet::TStringGrid *shownGrid() const;

    lunet::TEditorHost *const Editor;
};

extern TWebFormForm *WebFormForm;
