/*
 * Shows the results of evaluatePage in list boxes and a details memo, and lets clicks act on them.
 * Each evaluation starts from the host's current page text and replaces the earlier list contents.
 * The constructor ties the controls to the handlers, and activation clicks the Evaluate button
 * instead of calling its handler. One click handler serves five lists, so it is told which one was
 * clicked.
 */
#include "tools/EvaluateForm.h"

#include "components/Scaler.h"
#include "platform/EditorHost.h"
#include "platform/DesktopPrograms.h"
#include "platform/SysUtils.h"
#include "tools/LinkHandOff.h"
#include "tools/PageEvaluation.h"

using namespace lunet;

TEvaluateForm *EvaluateForm = nullptr;

TEvaluateForm::TEvaluateForm(TEditorHost *editor)
    : TForm(editor->HostWindow(), Qt::Dialog), Editor(editor)
{
    setObjectName(QStringLiteral("EvaluateForm"));
    setupCentralForm(this);
    setPixelFont(QStringLiteral("Arial"), 12);
    setPosition(poScreenCenter);
    TScaler::designed(this);

    // The strip shows one section, empty until a list item is clicked.
    Header1->setSections({QString()}, {Header1->width()});
    // One finding per row, whatever its length.
    WebDetails->setWordWrap(false);
    WebDetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    WebDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Evaluate->OnClick = [this] { EvaluateClick(); };
    EvaluateOutside->OnClick = [this] { EvaluateOutsideClick(); };
    for (TListBox *list : {FilesFound, FilesMissing, Links, PageMarkers, MissingPages})
        list->OnClick = [this, list] { FilesFoundClick(list); };
    Links->OnDblClick = [this] { LinksDblClick(); };
    WebDetails->OnDblClick = [this] { WebDetailsDblClick(); };
}

TEvaluateForm::~TEvaluateForm()
{
    // The global is cleared only if it points at this form, so destroying another instance leaves
    // it alone.
    if (EvaluateForm == this)
        EvaluateForm = nullptr;
}

void TEvaluateForm::FormShow()
{
    // The window ends 5 pixels past the right edge of MissingPages and 5 below Evaluate, so moving
    // either control changes its size.
    setClientWidth(MissingPages->x() + MissingPages->width() + 5);
    setClientHeight(Evaluate->y() + Evaluate->height() + 5);
}

void TEvaluateForm::FormActivate() { Evaluate->Click(); }

void TEvaluateForm::EvaluateClick()
{
    WebDetails->show();
    const evaluation::Report report = evaluation::evaluatePage(Editor->WebPage->logicalLines(), PageFolder);
    if (report.title)
        setWindowTitle(QStringLiteral("Web details for: <") + *report.title + u'>');
    FilesFound->setItems(report.filesFound);
    FilesMissing->setItems(report.filesMissing);
    Links->setItems(report.links);
    PageMarkers->setItems(report.pageMarkers);
    MissingPages->setItems(report.missingPages);
    WebDetails->setLogicalLines(report.details);
}

void TEvaluateForm::EvaluateOutsideClick()
{
    OutsideLinks->setItems(evaluation::outsideLinks(Editor->OutsideWebPage->logicalLines()));
}

void TEvaluateForm::FilesFoundClick(TListBox *sender)
{
    // The choice is read first because the loop below clears every list, the sender included; it
    // is set again afterwards.
    const int chosen = sender->ItemIndex();
    if (chosen < 0)
        return;
    Header1->setSections({sender->Strings(chosen)}, {Header1->width()});
    // Only the list clicked shows a selection.
    for (TListBox *list : findChildren<TListBox *>())
        list->setItemIndex(-1);
    sender->setItemIndex(chosen);
}

void TEvaluateForm::WebDetailsDblClick()
{
    TMemo *page = Editor->WebPage;
    // With an empty page there is no line to go to, and the window stays open.
    if (page->Lines.Count() < 1)
        return;
    // The text before the first colon is taken as the page line number, so "12:" gives index 11. A
    // line without a colon, or with one at its very start, moves no caret but still closes the
    // window.
    const QString line = WebDetails->textCursor().block().text();
    const qsizetype colon = line.indexOf(u':');
    if (colon > 0) {
        // The finding's number is its logical page line, counted from 1.
        const int start = page->LogicalLineIndex(StrToInt(line.left(colon)) - 1);
        if (start >= 0)
            page->setSelStart(start);
    }
    Close();
}

void TEvaluateForm::LinksDblClick()
{
    const int chosen = Links->ItemIndex();
    if (chosen >= 0)
        handOffLink(Links->Strings(chosen), Editor->Browser(), DesktopPrograms::current());
}
