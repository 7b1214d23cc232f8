// "The Wize Guy": the guide that walks the user through a new page. The page
// wizard steps the element dialog through its pages, the form wizard the
// web-form builder; the guide's Prev and Next stand in for the driven
// window's tab set, and help texts explain each page. Closing the guide
// closes the driven window and puts the credit line in at the caret.
#pragma once

#include "platform/Form.h"
#include "ui_WiseGuy.h"

#include <QStringList>

namespace lunet {
class TEditorHost;
}

// A window the guide drives: its tab set, its close button and the window.
class TWizardDriven {
public:
    virtual ~TWizardDriven();
    virtual lunet::TForm *Window() = 0;
    // The tabs' texts.
    virtual QStringList Tabs() = 0;
    virtual int TabIndex() = 0;
    // Switches the window to that tab's page.
    virtual void setTabIndex(int index) = 0;
    // Tab 0 and the first page of the notebook.
    virtual void FirstPage() = 0;
    virtual void setTabsEnabled(bool on) = 0;
    virtual void setCloseButtonVisible(bool on) = 0;
    // Rebuilds the window's preview (the element dialog's hidden button).
    virtual void ViewEffect() {}
};

class TWiseGuyForm : public lunet::TForm, public Ui::TWiseGuyForm {
    Q_OBJECT
public:
    explicit TWiseGuyForm(lunet::TEditorHost *editor);
    ~TWiseGuyForm() override;

    // The windows driven by the page wizard and the form wizard.
    TWizardDriven *PageDriven = nullptr;
    TWizardDriven *FormDriven = nullptr;

    // The menu commands: while the guide is on view they only bring it to
    // the front; otherwise they set the wizard's flag and show the guide.
    void ShowFor(bool &wizardFlag);

    void StartClick();
    void EffectsPrevClick();
    void EffectsNextClick();
    void FillWiseGuy();
    void FillFormWiseGuy();

    // Whether this wizard drives the window now: it is on view beside the
    // guide (as far as the screen's work area lets it, behind the guide
    // where they overlap), and refuses every close but the guide's.
    bool Drives(const TWizardDriven *window) const { return driving_ == window; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    // The wizard in charge: the page wizard when its flag is set.
    TWizardDriven *driven() const;
    // Label2 below Label1, Label3 below Label2.
    void stackLabels();
    // The guide's whole width, frame included.
    int guideWidth() const;
    struct HelpTexts {
        const char *first;
        const char *second; // none: Label2 is hidden
    };
    // FillWiseGuy or FillFormWiseGuy, for the wizard in charge.
    void fillPage();
    // The help texts of the driven window's present page.
    void fill(TWizardDriven *window, const HelpTexts (&texts)[6]);
    // Refuses a close of the driven window that is not the guide's, and keeps
    // the guide in front of it.
    class DrivenWatch;
    friend class DrivenWatch;

    lunet::TEditorHost *const Editor;
    TWizardDriven *driving_ = nullptr;
    bool closingDriven_ = false;
    DrivenWatch *watch_ = nullptr;
};

extern TWiseGuyForm *WiseGuyForm;
