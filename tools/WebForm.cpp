/*
 * Collects the fields of a tabbed window, has WebFormLines turn the shown page into HTML, and
 * inserts the result above the caret line. FormTabsChange keeps FormNotebook on the index of the
 * chosen tab, and that index is cast to TWebFormPage, so tabs, notebook pages and enum must stay
 * in the same order. AddToFormClick drives the work: it rebuilds WebForm, trims it if needed,
 * inserts it and places the caret. The first page gives a complete form, the others give blocks to
 * go inside one.
 */
#include "tools/WebForm.h"

#include "components/Scaler.h"
#include "platform/EditorHost.h"
#include "platform/Guard.h"
#include "platform/Memo.h"

#include <QScopeGuard>

TWebFormForm *WebFormForm = nullptr;

using namespace lunet;

namespace {

// The heading row and nine entries. WebFormLines reads rows 1 to 9 by a constant of its own, so a
// row added here alone would never reach the page.
constexpr int kGridRows = 10;

// The clear handlers call SetHeadings afterwards, which writes row 0 again.
void clearGrid(TStringGrid *grid)
{
    for (int col = 0; col < grid->ColCount(); ++col)
        grid->clearCol(col);
}

} // namespace

TWebFormForm::TWebFormForm(TEditorHost *editor)
    : TForm(editor->HostWindow(), Qt::Dialog), Editor(editor)
{
    setObjectName(QStringLiteral("WebFormForm"));
    setupCentralForm(this);
    setPixelFont(QStringLiteral("Arial"), 10);
    setBorderStyle(bsDialog);
    TScaler::designed(this);

    FormTabs->setTabs({QStringLiteral("Gen. Form Info."), QStringLiteral("Check Box"), QStringLiteral("Radio Group"),
                       QStringLiteral("Data Entry"), QStringLiteral("List Box"), QStringLiteral("Comment Boxes")});
    const struct {
        TStringGrid *grid;
        QList<int> widths;
    } grids[] = {{CBGrid, {24, 120, 180}}, {RGrid, {120, 160}}, {EditGrid, {120, 160, 60}}, {LBGrid, {200}}};
    // The column count comes from the length of the width list, so a new column needs a width here
    // and a heading in SetHeadings.
    for (const auto &g : grids) {
        g.grid->setColCount(int(g.widths.size()));
        g.grid->setRowCount(kGridRows);
        g.grid->setDefaultRowHeight(17);
        g.grid->setColWidths(g.widths);
    }
    DefaultRadio->setEditable(true);
    DefaultRadio->setLineEdit(new TEdit);
    ColCount->setValue(45);
    RowCount->setValue(4);
    CloseButton->setKind(bkClose);
    HTMLViewer1->setViewImages(false);
    HTMLViewer1->setHistoryMaxCount(0);
    HTMLViewer1->setDefFontName(QStringLiteral("Times New Roman"));
    HTMLViewer1->setDefPreFontName(QStringLiteral("Courier New"));

    FormTabs->OnChange = [this](int newTab, bool &allow) { FormTabsChange(newTab, allow); };
    DefaultRadio->OnDropDown = [this] { DefaultRadioDropDown(); };
    connect(Preformatted, &QCheckBox::toggled, this, guarded([this] { PreformattedClick(); }));
    AddToForm->OnClick = [this] { AddToFormClick(); };
    ClearCheckBox->OnClick = [this] { ClearCheckBoxClick(); };
    ClearRadio->OnClick = [this] { ClearRadioClick(); };
    ClearEntry->OnClick = [this] { ClearEntryClick(); };
    ClearLB->OnClick = [this] { ClearLBClick(); };
    ClearComments->OnClick = [this] { ClearCommentsClick(); };
}

TWebFormForm::~TWebFormForm()
{
    // Resets the global only if it points to this window, so destroying another instance leaves it
    // intact.
    if (WebFormForm == this)
        WebFormForm = nullptr;
}

void TWebFormForm::FormCreate()
{
    setClientWidth(FormNotebook->width());
    // Must follow the width change, because it freezes whatever size the window has by then.
    setFixedSize(size());
    SetHeadings();
    FormNotebook->setCurrentIndex(0);
}

void TWebFormForm::FormTabsChange(int newTab, bool &allowChange) { FormNotebook->setCurrentIndex(newTab); }

void TWebFormForm::SetHeadings()
{
    const struct {
        TStringGrid *grid;
        QStringList headings;
    } grids[] = {
        {CBGrid, {QStringLiteral("X"), QStringLiteral("Variable Name"), QStringLiteral("Caption")}},
        {RGrid, {QStringLiteral("Variable Name"), QStringLiteral("Caption")}},
        {EditGrid, {QStringLiteral("Variable Name"), QStringLiteral("Caption"), QStringLiteral("Length")}},
        {LBGrid, {QStringLiteral("Selections")}},
    };
    for (const auto &g : grids)
        for (int col = 0; col < g.headings.size(); ++col)
            g.grid->setCells(col, 0, g.headings[col]);
    // The caption styles are shared by the pages, so each clear handler, which comes through here,
    // resets them for the others too.
    for (QCheckBox *box : {FormBold, FormUnderline, FormItalics})
        box->setChecked(false);
}

TCaptionFont TWebFormForm::captionFont() const
{
    return {FormBold->isChecked(), FormUnderline->isChecked(), FormItalics->isChecked()};
}

// The leading :: is needed: inside the class the plain name finds this one-argument member and
// hides the free function.
QString TWebFormForm::Textformat(const QString &caption) const { return ::Textformat(caption, captionFont()); }

TStringGrid *TWebFormForm::shownGrid() const
{
    // The form page and the comment page have no grid and give null; SubmitTextChange then answers
    // each cell request with an empty string.
    switch (FormNotebook->currentIndex()) {
    case wpCheckBox: return CBGrid;
    case wpRadioGroup: return RGrid;
    case wpDataEntry: return EditGrid;
    case wpListBox: return LBGrid;
    default: return nullptr;
    }
}

void TWebFormForm::SubmitTextChange()
{
    // Fields of all the pages are filled in, whichever is shown; WebFormLines picks those its page
    // needs. The cells are read through the lambda while the lines are being built, not copied
    // beforehand.
    TWebFormFields f;
    f.MailFormTo = MailFormTo->Text();
    f.SubmitText = SubmitText->Text();
    f.ResetText = ResetText->Text();
    f.Preformatted = Preformatted->isChecked();
    f.font = captionFont();
    const TStringGrid *grid = shownGrid();
    f.Cells = [grid](int col, int row) { return grid ? grid->Cells(col, row) : QString(); };
    f.GroupName = GroupName->Text();
    f.DefaultRadio = DefaultRadio->Text();
    f.LBCaption = LBCaption->Text();
    f.LBVarName = LBVarName->Text();
    f.CommentVar = CommentVar->Text();
    f.TextAreaCaption = TextAreaCaption->Text();
    f.RowCount = RowCount->Value();
    f.ColCount = ColCount->Value();
    WebForm = WebFormLines(TWebFormPage(FormNotebook->currentIndex()), f);
}

void TWebFormForm::AddToFormClick()
{
    SubmitTextChange();
    const bool formPage = FormTabs->TabIndex() == 0;
    // WebFormLines frames these pages with an opening form line and a closing one. Both go, as the
    // block belongs in a form already on the page. The two lines are there even when no entry is
    // filled in, so the removals never meet an empty list.
    if (!formPage) {
        WebForm.removeFirst();
        WebForm.removeLast();
    }
    TMemo *page = Editor->WebPage;
    Editor->GetLocation();
    const int row = CaretRow;
    // Position and line count must be taken before the insertion, since the caret is placed from
    // them afterwards.
    const int start = page->LineIndex(row);
    const int count = page->Lines.Count();
    {
        // However the insertion ends, the preview reloads again afterwards.
        ViewerBusy = true;
        const auto release = qScopeGuard([] { ViewerBusy = false; });
        Editor->InsertLines(row, QStringList{QString()} + WebForm);
    }
    Editor->WebPageChange();
    // Each line break counts as two characters. With start at 100 and a form line of 50, the empty
    // line inside the form begins at 100 + 2 + 50 + 2 = 154. For the other pages the growth in
    // lines gives the shift: a caret in row 7 and a count going from 20 to 24 lead to row 11.
    if (formPage) {
        // The empty line inside the new form, found from the text put in (not
        // from rows, which a narrow editor wraps): behind the leading empty
        // line and the form line.
        page->setSelStart(start + 2 + int(WebForm.first().size()) + 2);
    } else {
        // The start of the line that held the caret, now below the block.
        page->setSelStart(page->LineIndex(row + page->Lines.Count() - count));
    }
}

void TWebFormForm::DefaultRadioDropDown()
{
    QStringList captions;
    // Read anew at each opening, so later edits in the grid show up. Unused rows come along as
    // empty items.
    for (int row = 1; row < kGridRows; ++row)
        captions << RGrid->Cells(1, row);
    DefaultRadio->setItems(captions);
}

void TWebFormForm::ClearCheckBoxClick()
{
    clearGrid(CBGrid);
    SetHeadings();
}

void TWebFormForm::ClearRadioClick()
{
    clearGrid(RGrid);
    SetHeadings();
    GroupName->setText(QString());
    DefaultRadio->setItems({});
    // The box is editable, so its text is cleared separately from its items.
    DefaultRadio->setText(QString());
}

void TWebFormForm::ClearEntryClick()
{
    clearGrid(EditGrid);
    SetHeadings();
}

void TWebFormForm::ClearLBClick()
{
    clearGrid(LBGrid);
    SetHeadings();
    LBVarName->setText(QString());
    LBCaption->setText(QString());
}

void TWebFormForm::ClearCommentsClick()
{
    SetHeadings();
    // The same starting values as in the constructor; change them together.
    ColCount->setValue(45);
    RowCount->setValue(4);
    CommentVar->setText(QString());
    TextAreaCaption->setText(QString());
}

void TWebFormForm::PreformattedClick() { FontGroup->setVisible(FontGroup->isHidden()); }
