// The "Web Effects" dialog: builds one element at a time (a heading, a
// table, a list, an image, formatted text or a link) on the pages of its
// notebook, shows it in its own preview at every change, and Add puts it into
// the page. The main window shows it modally on a chosen page; the page
// wizard shows it beside itself and steps it through its pages.
#pragma once

#include "platform/Form.h"
#include "tools/ElementFragments.h"
#include "tools/ImageMapName.h"
#include "ui_EffectsForm.h"

#include <QMenu>

namespace lunet {
class TEditorHost;
}

// The editor selection taken when the dialog was last shown, line breaks
// removed; empty when there was none or it was longer than 154 characters.
extern QString SelectionText;
// The row of HTMLTemp holding its selection start (set by GetLocation).
extern int EffectRow;
// The dialog's preview is being loaded: another load request does nothing.
extern bool PreviewLoading;

class TEffectsForm : public lunet::TForm, public Ui::TEffectsForm {
    Q_OBJECT
public:
    explicit TEffectsForm(lunet::TEditorHost *editor);
    ~TEffectsForm() override;

    // The prefixes a right click on the URL box offers.
    QMenu *LinkPopUp = nullptr;

    // The main window's element commands: the dialog, when there is one,
    // shown modally on the page of tab.
    static void ShowModalOn(int tab);

    void CloseButtonClick();
    void TabSet1Change(int newTab, bool &allowChange);
    void ViewEffectClick();
    void BitBtn1Click();
    void SpeedButton1Click();
    void ImageFileDropDown();
    void IsMapClick();
    void CreateMapClick();
    void CurrentURLsDropDown();
    void CurrentURLsEnter();
    void http1Click(QAction *item);
    void ToggleGridClick();
    void HeaderTextKeyPress(char &key);
    void AlternateTextKeyPress(char &key);
    void DocTextKeyPress(char &key);
    void ReferenceKeyPress(char &key);
    void CaptionKeyPress(char &key);

    // EffectRow := HTMLTemp's row at its selection start.
    void GetLocation();
    // The element of the current page, from the controls as they stand.
    QStringList elementLines() const;

protected:
    void Loaded() override;
    void FormShow() override;
    void FormClose() override;
    // Shows the lines in the preview (a test may make it fail).
    virtual void displayPreview(const QStringList &lines);

private:
    void bindControls();
    void setDefaults();
    QString tableCell(int col, int row) const;
    void sizeDataGrid();
    // HTMLTemp := the element of the current page, as the controls stand.
    void fillElement();
    lunet::ImageValues imageValues() const;
    // The image comes beside the page: the current folder becomes the page's,
    // the file is copied there when asked.
    void bringImageToPage();
    // Puts lines into the page: as whole lines above the caret's row, or
    // joined into one text in place of the (collapsed) selection.
    void insertElement(const QStringList &lines, bool asLines);

    lunet::TEditorHost *const Editor;
};

extern TEffectsForm *EffectsForm;

namespace lunet {
// Copies the file source to destination (a folder takes the source's name,
// lower-cased). A destination that is the source itself is left alone; the
// old destination survives any failure, which raises EInOutError "Cannot open
// file <source>" or "Cannot create file <destination>".
void CopyFileToFolder(const QString &source, const QString &destination);
} // namespace lunet
