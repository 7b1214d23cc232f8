/*
 * Builds a piece of HTML from the controls of one notebook page, holds it in the hidden memo
 * HTMLTemp, previews it and puts it into the editor's page on Add. Control changes lead to
 * ViewEffectClick(), which refills HTMLTemp through fillElement() and elementLines() and then
 * loads the preview. BitBtn1Click() refills and checks it again before it edits the page.
 * SelectionText, EffectRow and PreviewLoading are globals that carry state between these steps,
 * while PageWizardOn changes how the dialog opens, inserts and leaves the caret.
 */
#include "tools/EffectsForm.h"

#include "components/Scaler.h"
#include "platform/AnsiCodec.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/EditorHost.h"
#include "platform/Entities.h"
#include "platform/Exceptions.h"
#include "platform/FileDialogs.h"
#include "platform/Guard.h"
#include "platform/PageFile.h"
#include "platform/PathResolver.h"
#include "tools/EvaluateForm.h"
#include "tools/RollUp.h"
#include "tools/SimpleForm.h"
#include "tools/TagText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <sys/stat.h>

using namespace lunet;

// The constructor does not set this pointer and the destructor clears it, so users must expect
// null, as ShowModalOn() does.
TEffectsForm *EffectsForm = nullptr;
QString SelectionText;
int EffectRow = 0;
bool PreviewLoading = false;

namespace {

// These values are used directly as indexes of the tabs in TabSet1 and the pages of Notebook1.
// Tabs, pages and this list must therefore keep one order; Images, for instance, is 3 in each.
enum Page { pgHeaders, pgTables, pgLists, pgImages, pgDocText, pgReferences };

// A selection longer than this is not taken into the text fields.
constexpr int kLongestSelection = 154;

// Sets a flag for as long as it lives, whatever way the scope is left.
class FlagScope {
public:
    // The end of the scope writes false and not the value found at the start, so of two live
    // scopes on one flag the inner one would clear it too early. ViewEffectClick() tests
    // PreviewLoading before it makes a scope for that reason.
    explicit FlagScope(bool &flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    // A copy would clear the flag when the first of the two went away, while the other still
    // counted on it.
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &flag_;
};

// Nothing takes the place of a removed break: "one", CR, LF, "two" becomes "onetwo".
QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return text;
}

// Both ListType and Child offer this list, and elementLines() passes on the chosen index, not the
// word ("Definition" is 2). Changing the order here changes the numbers that listLines() receives.
const QStringList listTypes()
{
    return {QStringLiteral("Ordered"), QStringLiteral("UnOrder"), QStringLiteral("Definition"),
            QStringLiteral("Directory"), QStringLiteral("Menu")};
}

// The folder the page lives in, as the current folder wants it: without its
// trailing "/", except for the root itself.
QString folderOf(const QString &pageFolder)
{
    QString folder = pageFolder;
    // The size test is what keeps "/" from becoming an empty name. Just one separator is taken
    // off, so "/web/" gives "/web".
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

// The rows of a memo that does not wrap: its lines, without the empty one
// after a final break.
QStringList rowsOf(const TMemo &memo)
{
    QStringList lines = memo.logicalLines();
    // Only one empty row goes: "a" with one final break gives one row, with two final breaks it
    // gives "a" and an empty row. An empty memo gives no rows.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Compares device and inode instead of names, so a link or another spelling of the path still
// counts as the same file. When either file cannot be examined, as with a destination that does
// not exist yet, the answer is false.
bool sameFile(const QString &a, const QString &b)
{
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Both errors name the file as the caller wrote it (source), not the resolved path that is opened.
// The isFile() test turns away folders as well as missing files.
QByteArray readWhole(const QString &source, const QString &path)
{
    QFile in(path);
    if (!QFileInfo(path).isFile() || !in.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file ") + source);
    QByteArray bytes;
    char chunk[8192];
    for (;;) {
        // A negative count is a read error and zero is the end of the file. Keeping the two apart
        // means a partly read file is never returned as if it were whole.
        const qint64 got = in.read(chunk, sizeof chunk);
        if (got < 0)
            throw EInOutError(QStringLiteral("Cannot open file ") + source);
        if (got == 0)
            return bytes;
        bytes.append(chunk, got);
    }
}

} // namespace

namespace lunet {

// The source is read completely before the target is written, so an unreadable source raises its
// error while the target is still unchanged. If the destination is an existing folder, a source
// called Logo.GIF becomes logo.gif inside it.
void CopyFileToFolder(const QString &source, const QString &destination)
{
    QString target = resolvePath(destination);
    if (QFileInfo(target).isDir())
        target = resolvePath(target + QLatin1Char('/') + lowerAscii(namePart(source)));
    const QString from = resolvePath(source);
    const QByteArray bytes = readWhole(source, from);
    // Writing a file over itself would lose it.
    if (sameFile(from, target))
        return;
    try {
        writeFileAtomically(target, bytes);
    } catch (const EInOutError &) {
        throw EInOutError(QStringLiteral("Cannot create file ") + target);
    }
}

} // namespace lunet

// ---- Creation ---------------------------------------------------------------

TEffectsForm::TEffectsForm(TEditorHost *editor)
    : TForm(editor->HostWindow(), dialogWithCloseButton), Editor(editor)
{
    setObjectName(QStringLiteral("EffectsForm"));
    setupCentralForm(this);
    setPixelFont(QStringLiteral("Arial"), 14);
    setBorderStyle(bsDialog);

    QPalette navy = centralWidget()->palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    navy.setColor(QPalette::WindowText, Qt::white);
    centralWidget()->setPalette(navy);
    centralWidget()->setAutoFillBackground(true);
    // The flat search button draws on its own face, not on the navy.
    SpeedButton1->setPalette(QApplication::palette());
    SpeedButton1->setAutoFillBackground(true);

    TabSet1->setTabs({QStringLiteral("Headers"), QStringLiteral("Tables"), QStringLiteral("List Types"),
                      QStringLiteral("Images"), QStringLiteral("Document Text"), QStringLiteral("References")});
    Notebook1->setCurrentIndex(0);
    BitBtn1->setKind(bkOK);
    CloseButton->setKind(bkClose);

    HTMLTempView->setViewImages(true);
    HTMLTempView->setHistoryMaxCount(0);
    HTMLTempView->setDefFontName(QStringLiteral("Times New Roman"));
    HTMLTempView->setDefPreFontName(QStringLiteral("Courier New"));
    HTMLTempView->setCursor(Qt::IBeamCursor);
    // The element's lines are the rows of the hidden buffers.
    HTMLTemp->setWordWrap(false);
    ImageMap->setWordWrap(false);

    LinkPopUp = new QMenu(this);
    LinkPopUp->setObjectName(QStringLiteral("LinkPopUp"));
    for (const char *prefix : {"http://", "http://www.", "ftp://", "ftp://ftp.", "mailto:", "#", "news:", "file:",
                               "file:///", "gopher://", "telnet://", "wais://"})
        LinkPopUp->addAction(QLatin1String(prefix));
    connect(LinkPopUp, &QMenu::triggered, this, guarded([this](QAction *item) { http1Click(item); }));
    CurrentURLs->PopupMenu = LinkPopUp;
    CurrentURLs->EditField();
    ImageFile->EditField();

    // The defaults go in before bindControls() attaches the handlers, so setting them does not
    // start a rebuild while other controls are still without their values.
    setDefaults();
    bindControls();
    setClientWidth(HTMLTempView->x() + HTMLTempView->width() + 15);
    TScaler::designed(this);
}

// A dialog border: the size the scaler gave stays.
void TEffectsForm::Loaded() { setFixedSize(size()); }

TEffectsForm::~TEffectsForm()
{
    // Destroying some other instance must not clear the pointer to the one in use.
    if (EffectsForm == this)
        EffectsForm = nullptr;
}

void TEffectsForm::setDefaults()
{
    setSpinRange(HeaderNumber, 1, 6, 1);
    offerChoices(HeadingJustify, {QStringLiteral("none"), QStringLiteral("left"), QStringLiteral("center")});

    HasBorder->setChecked(true);
    setSpinRange(ColumnValue, 1, 10, 2);
    setSpinRange(RowValue, 1, 100, 2);
    setSpinRange(PaddingValue, 0, 10, 1);
    setSpinRange(SpacingValue, 0, 10, 2);
    setSpinRange(WidthValue, 0, 100, 0);
    offerChoices(TableJustify, {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")});
    offerChoices(CaptionLoc, {QStringLiteral("Top"), QStringLiteral("Bottom")});
    setSpinRange(CaptionSize, 1, 6, 5);
    DataGrid->setFixed(1, 1);
    DataGrid->setDefaultRowHeight(20);
    // Reads RowValue and ColumnValue, so it has to come after their ranges are set. The starting
    // table of 2 by 2 gives a grid of 3 by 3, headings included.
    sizeDataGrid();

    offerChoices(ListType, listTypes());
    setSpinRange(Parents, 1, 100, 4);
    setSpinRange(ChildValue, 0, 100, 0);
    offerChoices(Child, listTypes());
    ListItems->setFixed(1, 0);
    ListItems->setDefaultRowHeight(20);
    ListItems->setColCount(1);
    ListItems->setRowCount(100);
    ListItems->setCells(0, 0, QStringLiteral("List Items:"));
    ListItems->horizontalHeader()->setStretchLastSection(true);

    offerChoices(ImageLocation, {QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom")});
    ImageLocation->setItemIndex(1);
    CopyImage->setChecked(true);

    CurrentURLs->setItems({QStringLiteral("http://www.example.com/"), QStringLiteral("http://www.example.org/")});
    Reference->setText(QStringLiteral("Reference"));
    offerChoices(LinkJustify, {QStringLiteral("none"), QStringLiteral("left"), QStringLiteral("center")});
    offerChoices(ReferenceType, {QStringLiteral("URL"), QStringLiteral("Page Anchor")});
    offerChoices(LinkSource, {QStringLiteral("Your Page"), QStringLiteral("External Page")});
}

void TEffectsForm::bindControls()
{
    const auto rebuild = [this] { ViewEffectClick(); };
    // WidthValue is not in this list, and text typed into ListItems or DataGrid starts no rebuild
    // here either. Such values reach HTMLTemp with the next rebuild or when Add calls
    // fillElement().
    for (TSpinEdit *spin : {HeaderNumber, ColumnValue, RowValue, PaddingValue, SpacingValue, CaptionSize, Parents,
                            ChildValue})
        spin->OnChange = rebuild;
    for (TRadioGroup *group : {HeadingJustify, TableJustify, CaptionLoc, ListType, Child, ImageLocation, LinkJustify,
                               ReferenceType, LinkSource})
        group->OnClick = rebuild;
    // IsMap has its own handler below, because a rebuild unchecks it and would undo the user's
    // click at once. CopyImage needs no rebuild: it decides about copying the file during Add and
    // has no part in the element's text.
    for (TCheckBox *box : {HasBorder, ImageCenter, DocCenter, DocBold, DocItalics, DocUnderline, DocParagraph, DocTT,
                           DocAddress, DocBlink, DocQuote, DocVariable, DocCitation, DocCode})
        box->OnClick = rebuild;
    for (TEdit *edit : {HeaderText, Caption, AlternateText, Reference})
        edit->OnChange = rebuild;
    DocText->OnChange = rebuild;
    ImageFile->OnChange = rebuild;
    CurrentURLs->OnChange = rebuild;
    connect(DataGrid, &QTableWidget::cellClicked, this, guarded(rebuild));
    connect(ViewEffect, &QPushButton::clicked, this, guarded(rebuild));

    HeaderText->OnKeyPress = [this](char &key) { HeaderTextKeyPress(key); };
    Caption->OnKeyPress = [this](char &key) { CaptionKeyPress(key); };
    AlternateText->OnKeyPress = [this](char &key) { AlternateTextKeyPress(key); };
    DocText->OnKeyPress = [this](char &key) { DocTextKeyPress(key); };
    Reference->OnKeyPress = [this](char &key) { ReferenceKeyPress(key); };
    // The two boxes take accented letters as the other fields do.
    for (TComboBox *box : {ImageFile, CurrentURLs}) {
        TEdit *field = box->EditField();
        field->OnKeyPress = [field](char &key) { key = InsertEntityForKey(*field, key); };
    }

    TabSet1->OnChange = [this](int tab, bool &allow) { TabSet1Change(tab, allow); };
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    connect(SpeedButton1, &QToolButton::clicked, this, guarded([this] { SpeedButton1Click(); }));
    connect(ToggleGrid, &QPushButton::clicked, this, guarded([this] { ToggleGridClick(); }));
    connect(CreateMap, &QPushButton::clicked, this, guarded([this] { CreateMapClick(); }));
    IsMap->OnClick = [this] { IsMapClick(); };
    ImageFile->OnDropDown = [this] { ImageFileDropDown(); };
    CurrentURLs->OnDropDown = [this] { CurrentURLsDropDown(); };
    CurrentURLs->OnFocusEnter = [this] { CurrentURLsEnter(); };
}

// ---- Showing and closing ----------------------------------------------------

void TEffectsForm::FormShow()
{
    if (!PageWizardOn)
        TabSet1->setEnabled(true);
    const QString selected = Editor->WebPage->SelText();
    // A line break counts two characters, as the editor counts it.
    const int length = int(selected.size()) + int(selected.count(QLatin1Char('\n'))) -
                       int(selected.count(QStringLiteral("\r\n")));
    SelectionText = selected.isEmpty() || length > kLongestSelection ? QString() : withoutLineBreaks(selected);
    Reference->setText(SelectionText);
    HeaderText->setText(SelectionText);
    DocText->setText(SelectionText);
    // Every showing rebuilds, also when no field changed.
    ViewEffectClick();
}

void TEffectsForm::FormClose()
{
    // Whatever state a showing under the page wizard left the tabs in, the next showing starts
    // with them enabled and visible.
    PageWizardOn = false;
    TabSet1->setEnabled(true);
    TabSet1->show();
}

void TEffectsForm::ShowModalOn(int tab)
{
    if (!EffectsForm)
        return;
    // Beside the page wizard's guide the dialog is the guide's: a command
    // only brings it to the front.
    if (PageWizardOn && EffectsForm->isVisible()) {
        EffectsForm->Show();
        return;
    }
    // The tab is chosen before the dialog opens, since FormShow() builds the element for whichever
    // page is current by then.
    EffectsForm->TabSet1->setTabIndex(tab);
    EffectsForm->ShowModal();
}

void TEffectsForm::CloseButtonClick()
{
    PageWizardOn = false;
    TabSet1->show();
    Close();
}

// allowChange is left as it came, so no tab change is refused here. The notebook page has to
// change before the click, because the rebuild reads its index.
void TEffectsForm::TabSet1Change(int newTab, bool &allowChange)
{
    Notebook1->setCurrentIndex(newTab);
    ViewEffect->click();
}

// ---- The element and its preview ---------------------------------------------

QString TEffectsForm::tableCell(int col, int row) const { return DataGrid->Cells(col, row); }

// A row and a column for each of the table's, after the fixed headings.
void TEffectsForm::sizeDataGrid()
{
    DataGrid->setRowCount(RowValue->Value() + 1);
    DataGrid->setColCount(ColumnValue->Value() + 1);
    DataGrid->setColumnWidth(0, 15);
}

ImageValues TEffectsForm::imageValues() const
{
    // The values are matched by position, so a change in the order of the fields of ImageValues
    // must be followed here.
    return {ImageFile->Text(), AlternateText->Text(), chosenItem(ImageLocation), ImageCenter->isChecked()};
}

// The notebook's index selects the builder, and an index outside Page gives an empty list. Cells
// and list items are not copied beforehand: the builders receive callbacks that read the grids
// directly.
QStringList TEffectsForm::elementLines() const
{
    switch (Notebook1->currentIndex()) {
    case pgHeaders:
        return headerLines(HeaderNumber->Value(), HeaderText->Text(), chosenItem(HeadingJustify));
    case pgTables: {
        TableValues t;
        t.border = HasBorder->isChecked();
        t.columns = ColumnValue->Value();
        t.rows = RowValue->Value();
        t.padding = PaddingValue->Value();
        t.spacing = SpacingValue->Value();
        t.width = WidthValue->Value();
        t.justify = chosenItem(TableJustify);
        t.caption = Caption->Text();
        t.captionLocation = chosenItem(CaptionLoc);
        t.captionSize = CaptionSize->Value();
        // Column and row go to DataGrid unchanged, and there column 0 and row 0 are the fixed
        // headings.
        t.cell = [this](int col, int row) { return tableCell(col, row); };
        return tableLines(t);
    }
    case pgLists: {
        ListValues l;
        l.type = ListType->ItemIndex();
        l.parents = Parents->Value();
        l.children = ChildValue->Value();
        l.childType = Child->ItemIndex();
        l.item = [this](int row) { return ListItems->Cells(0, row); };
        return listLines(l);
    }
    case pgImages:
        return imagePreviewLines(imageValues());
    case pgDocText: {
        // A box belongs to a style only by its place in this array, so the order must agree with
        // the style indexes docTextLines() expects. The array lists twelve boxes; raising
        // dsStyleCount without adding one would leave a null pointer for the loop below to follow.
        const TCheckBox *const boxes[dsStyleCount] = {DocCode, DocCitation, DocVariable, DocQuote,
                                                      DocBlink, DocAddress, DocTT, DocParagraph,
                                                      DocUnderline, DocItalics, DocBold, DocCenter};
        bool styles[dsStyleCount];
        for (int s = 0; s < dsStyleCount; ++s)
            styles[s] = boxes[s]->isChecked();
        // The field's own lines, not the rows it wraps them into.
        return docTextLines(DocText->logicalLines(), styles);
    }
    case pgReferences:
        // The flag is true for the second choice, "Page Anchor". Reordering the choices in
        // setDefaults() would turn its meaning round.
        return referenceLines(CurrentURLs->Text(), Reference->Text(), ReferenceType->ItemIndex() == 1,
                              chosenItem(LinkJustify));
    }
    return {};
}

void TEffectsForm::GetLocation() { EffectRow = HTMLTemp->LineFromChar(HTMLTemp->SelStart()); }

void TEffectsForm::ViewEffectClick()
{
    // Any change discards a map made for the image.
    IsMap->setChecked(false);
    CreateMap->setEnabled(false);
    ImageMap->Clear();
    fillElement();

    // A call that arrives during a load has already refilled HTMLTemp above; only the second load
    // is left out.
    if (PreviewLoading)
        return;
    // displayPreview() catches EParseError alone, so other exceptions pass through here. The scope
    // still clears the flag then; if it stayed set, every later preview would be skipped.
    FlagScope loading(PreviewLoading);
    displayPreview(HTMLTemp->logicalLines());
}

void TEffectsForm::fillElement()
{
    // The grid takes the current row and column counts first, so that elementLines() reads its
    // cells from a grid of the right size.
    if (Notebook1->currentIndex() == pgTables)
        sizeDataGrid();
    // Clearing before GetLocation() makes EffectRow the first row, so the new element replaces the
    // old one and is not added to it.
    HTMLTemp->Clear();
    GetLocation();
    // Whatever a field holds, the page gets 8-bit text ("&#322;" for "ł").
    HTMLTemp->Lines.Insert(EffectRow, ansi::withReferences(elementLines().join(QStringLiteral("\r\n"))));
}

void TEffectsForm::displayPreview(const QStringList &lines)
{
    // What the user is still typing may not parse yet ("<!--" before its
    // "-->"): the preview shows what was parsed; the page's own preview
    // reports the fault once the text is in the page.
    try {
        HTMLTempView->DisplayLines(lines);
    } catch (const EParseError &) {
    }
}

// ---- Add ----------------------------------------------------------------------

void TEffectsForm::insertElement(const QStringList &lines, bool asLines)
{
    TMemo *page = Editor->WebPage;
    if (asLines) {
        page->setSelStart(page->SelStart());
        // One edit gives what inserting the lines last first at the caret's
        // row gives; the caret ends on the first character after them.
        page->Lines.Insert(CaretRow, lines.join(QStringLiteral("\r\n")));
    } else {
        // The lines are joined with nothing between them, so three lines "<b>", "x" and "</b>" go
        // in as "<b>x</b>" and add no breaks to the page.
        page->setSelText(lines.join(QString()));
    }
}

// The check of the element and the copying of an image both come before the first edit, so an
// error in either leaves the page's text as it was. fillElement() is called and not
// ViewEffectClick(), which would uncheck IsMap and empty ImageMap just before they are needed.
void TEffectsForm::BitBtn1Click()
{
    TMemo *page = Editor->WebPage;
    const int shown = Notebook1->currentIndex();
    // A cell, a list item or the width typed since the last rebuild counts too.
    fillElement();
    // Refuse an element the page could not be read back with, before anything changes.
    TLineBlock block;
    for (const QString &line : rowsOf(*HTMLTemp))
        block.add(line);

    const int remembered = page->SelStart();
    if (shown == pgImages)
        bringImageToPage();
    // These three pages start with the selected text in their field, so the original is cut and
    // comes back as part of the element. In the other cases the selection is only collapsed to its
    // start and its text stays in the page. That includes a selection too long for SelectionText.
    if (!SelectionText.isEmpty() && (shown == pgHeaders || shown == pgDocText || shown == pgReferences))
        Editor->Cut1Click();
    else
        page->setSelStart(page->SelStart());

    {
        // The flag covers the insertion only. The block ends before WebPageChange(), which
        // therefore runs with ViewerBusy false again.
        FlagScope busy(ViewerBusy);
        Editor->GetLocation();
        QStringList lines = rowsOf(*HTMLTemp);
        // Tables and lists go in as whole lines, and so does everything under the page wizard.
        // Otherwise headings, text and links become running text at the caret.
        bool asLines = PageWizardOn || shown == pgTables || shown == pgLists;
        if (shown == pgImages) {
            const bool client = IsMap->isChecked() && ImageMap->Lines.Count() > 0;
            // IsMap unchecked gives imNone. Checked, it gives imClient when ImageMap holds lines
            // and imServer when it is empty.
            const ImageMapKind map = !IsMap->isChecked() ? imNone : client ? imClient : imServer;
            // Until here HTMLTemp held the preview form of the image, which knows nothing of a
            // map. The page gets the line made by imageLine() instead.
            const QString image = imageLine(imageValues(), map, ImageMapName);
            HTMLTemp->Clear();
            GetLocation();
            HTMLTemp->Lines.Insert(EffectRow, image);
            // The map's lines go above the picture, as whole lines.
            lines = client ? rowsOf(*ImageMap) : QStringList{};
            lines << image;
            // A map of 4 lines and the picture make 5 lines, which must keep their breaks even
            // outside the wizard.
            asLines = asLines || client;
        }
        insertElement(lines, asLines);
    }
    Editor->WebPageChange();
    // Outside the wizard the caret returns to where the selection began before Add. Under the
    // wizard it stays behind the inserted lines.
    if (!PageWizardOn)
        page->setSelStart(std::max(0, remembered));
}

// ---- Images -------------------------------------------------------------------

void TEffectsForm::bringImageToPage()
{
    const QString file = ImageFile->Text();
    // The folders are compared without regard to ASCII case. For an image already beside the page
    // nothing happens at all, and the current folder is not changed either.
    if (lowerAscii(folderPart(file)) == lowerAscii(PageFolder))
        return;
    const QString folder = folderOf(PageFolder);
    // The current folder belongs to the whole process, so this also affects how relative names are
    // resolved elsewhere. It stays changed after Add.
    if (!QDir::setCurrent(resolvePath(folder)))
        throw EInOutError(QStringLiteral("Cannot change to folder ") + folder);
    // A bare name such as "a.gif" names no other folder to copy from, so only names with a
    // separator are copied.
    if (CopyImage->isChecked() && (file.contains(QLatin1Char('\\')) || file.contains(QLatin1Char('/'))))
        CopyFileToFolder(file, PageFolder);
}

void TEffectsForm::SpeedButton1Click()
{
    TOpenDialog *open = Editor->OpenWeb;
    if (!open)
        return;
    open->FilterIndex = owGraphic;
    if (!open->Execute())
        return;
    const QString path = open->FileName;
    // A cancelled dialog or a refused path returns before any field changes, so the earlier image
    // and its map remain.
    if (!acceptedForTag(path))
        return;
    ImageFile->setText(lowerAscii(path));
    ViewEffect->click();
    ImageMap->Clear();
}

// The page's pictures that exist below its folder, as the evaluator finds them.
void TEffectsForm::ImageFileDropDown()
{
    // Without the evaluator the list keeps the items it had. With it, the evaluation runs at each
    // drop-down, before FilesFound is read.
    if (!EvaluateForm)
        return;
    EvaluateForm->Evaluate->Click();
    ImageFile->setItems(EvaluateForm->FilesFound->Items());
}

void TEffectsForm::IsMapClick() { CreateMap->setEnabled(IsMap->isChecked()); }

void TEffectsForm::CreateMapClick()
{
    // This test comes before the hourglass is set, because its early return has nothing that would
    // bring the arrow back.
    if (!fileExists(ImageFile->Text())) {
        MessageDlg(QStringLiteral("File specified in Image Filename field does not exist!"), MsgDlgType::Information,
                   mbOK);
        return;
    }
    // The editor brings the arrow back once its picture is loaded.
    Application::setScreenCursor(crHourGlass);
    // The callback replaces the old map lines and starts no rebuild, since ViewEffectClick() would
    // empty ImageMap again. BitBtn1Click() picks the lines up from there.
    TSimpleForm::Execute(this, ImageFile->Text(), [this](const QStringList &lines) {
        ImageMap->Clear();
        for (const QString &line : lines)
            ImageMap->Lines.Add(line);
    });
}

// ---- References ---------------------------------------------------------------

void TEffectsForm::CurrentURLsDropDown()
{
    if (!EvaluateForm)
        return;
    // Index 1 is "External Page". If it is chosen but no outside page is present, or its text is
    // empty, the links of the user's own page are offered instead.
    if (Editor->OutsideWeb && !Editor->OutsideWeb->Text().isEmpty() && LinkSource->ItemIndex() == 1) {
        EvaluateForm->EvaluateOutside->Click();
        CurrentURLs->setItems(EvaluateForm->OutsideLinks->Items());
    } else {
        EvaluateForm->Evaluate->Click();
        CurrentURLs->setItems(EvaluateForm->Links->Items());
    }
}

void TEffectsForm::CurrentURLsEnter()
{
    TEdit *field = CurrentURLs->EditField();
    field->deselect();
    field->setCursorPosition(std::max(0, int(field->text().size()) - 1));
}

void TEffectsForm::http1Click(QAction *item)
{
    CurrentURLs->setText(item->text());
    CurrentURLs->setFocus();
    TEdit *field = CurrentURLs->EditField();
    field->deselect();
    field->setCursorPosition(int(field->text().size()));
    ViewEffect->click();
}

// ---- The rest -------------------------------------------------------------------

void TEffectsForm::ToggleGridClick() { DataGrid->setVisible(!DataGrid->isVisible()); }

// The key is passed by reference, so the character InsertEntityForKey() returns replaces the typed
// one for the caller. Each of these handlers must name its own field, as that is the one handed to
// the function.
void TEffectsForm::HeaderTextKeyPress(char &key) { key = InsertEntityForKey(*HeaderText, key); }
void TEffectsForm::AlternateTextKeyPress(char &key) { key = InsertEntityForKey(*AlternateText, key); }
void TEffectsForm::DocTextKeyPress(char &key) { key = InsertEntityForKey(*DocText, key); }
void TEffectsForm::ReferenceKeyPress(char &key) { key = InsertEntityForKey(*Reference, key); }
void TEffectsForm::CaptionKeyPress(char &key) { key = InsertEntityForKey(*Caption, key); }
