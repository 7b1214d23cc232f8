/*
 * Moves one frame record between the shared FrameCells array and the dialog's controls. FormShow
 * fills the controls from the cell CurrentFrameCell selects, and BitBtn1Click writes them back
 * once both names fit. Until then the record is untouched, so cancelling has nothing to undo.
 * CurrentFrameCell must be set before the form is shown and stay the same while it is open, since
 * each step looks the cell up again.
 */
#include "tools/FrameAttrForm.h"

#include "components/Scaler.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/EditorHost.h"
#include "platform/FileDialogs.h"
#include "platform/Guard.h"
#include "tools/FrameSettings.h"
#include "tools/RollUp.h"
#include "tools/TagText.h"

#include <QAbstractButton>

using namespace lunet;

TFrameAttrForm *FrameAttrForm = nullptr;

namespace {

// Lower case for the letters A to Z only, as the page's names are stored.
QString asciiLower(QString text)
{
    for (QChar &c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return text;
}

// CurrentFrameCell counts from 1, the array from 0. The clamp keeps the index inside the nine
// cells: 0 gives the first, 12 the last. The result is a reference, so assigning to its fields
// changes the shared record.
TFrameCell &currentCell() { return FrameCells[std::clamp<int>(CurrentFrameCell, 1, 9) - 1]; }

} // namespace

TFrameAttrForm::TFrameAttrForm(TEditorHost *editor)
    : TForm(editor->HostWindow(), Qt::Dialog)
{
    setObjectName(QStringLiteral("FrameAttrForm"));
    setupCentralForm(this);
    setPixelFont(QStringLiteral("Arial"), 13);
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    TScaler::designed(this);

    for (TSpinEdit *margin : {MarginWidth, MarginHeight})
        setSpinRange(margin, 0, 20, 0);
    // These limits also bound what OK stores: a record holding 500 is shown as 300 and saved as
    // 300.
    for (TSpinEdit *pixels : {PixelWidth, PixelHeight})
        setSpinRange(pixels, 25, 300, 50);
    Scrolling->setCaption(QStringLiteral("Scroll Bars"));
    Scrolling->setItems({QStringLiteral("Auto"), QStringLiteral("Yes"), QStringLiteral("No")});
    Scrolling->setItemIndex(0);
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Choose the frame's page"));
    connect(SpeedButton1, &QAbstractButton::clicked, this, guarded([this] { SpeedButton1Click(); }));
    BitBtn1->setKind(bkOK);
    // OK closes only once the names are taken.
    BitBtn1->setModalResult(mrNone);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2->setKind(bkCancel);

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->Filter = QStringLiteral("HTML Documents|*.htm;*.html");
}

TFrameAttrForm::~TFrameAttrForm()
{
    if (FrameAttrForm == this)
        FrameAttrForm = nullptr;
}

// The start's hourglass ends here: this window is the last one created.
void TFrameAttrForm::FormCreate() { Application::setScreenCursor(crDefault); }

// The size the scaler gave it.
void TFrameAttrForm::Loaded() { setFixedSize(size()); }

void TFrameAttrForm::FormShow()
{
    const TFrameCell &cell = currentCell();
    SrcName->setText(cell.SrcName);
    FrameName->setText(cell.FrameName);
    // The spin edits show a value outside their range at the nearest limit.
    PixelWidth->setValue(cell.PixelWidth);
    PixelHeight->setValue(cell.PixelHeight);
    MarginWidth->setValue(cell.MarginWidth);
    MarginHeight->setValue(cell.MarginHeight);
    UsePixelWidth->setChecked(cell.UsePixelWidth);
    UsePixelHeight->setChecked(cell.UsePixelHeight);
    AllowResize->setChecked(cell.AllowResize);
    // An index outside the three items falls back to 0, "Auto".
    Scrolling->setItemIndex(cell.Scrolling >= 0 && cell.Scrolling <= 2 ? cell.Scrolling : 0);
}

void TFrameAttrForm::SpeedButton1Click()
{
    if (!OpenDialog1->Execute())
        return;
    const QString path = OpenDialog1->FileName;
    if (!fitsInTag(path)) {
        ShowMessage(QStringLiteral("This file name cannot be put into a tag: ") + path);
        return;
    }
    // Only the text field changes here; the record waits for OK.
    SrcName->setText(path);
}

void TFrameAttrForm::BitBtn1Click()
{
    // A longer name would be cut in the record and name another file.
    for (const QString &name : {SrcName->Text(), FrameName->Text()}) {
        // Both names are checked before anything is stored, so a refusal leaves the whole record
        // as it was. A name of exactly kFrameNameLength characters passes, and the lower-casing
        // below keeps its length.
        if (name.size() > kFrameNameLength) {
            ShowMessage(QStringLiteral("Names are limited to 80 characters: ") + name);
            return;
        }
    }
    TFrameCell &cell = currentCell();
    cell.SrcName = asciiLower(SrcName->Text());
    cell.FrameName = asciiLower(FrameName->Text());
    // The spin ranges reach 300 at most, so the narrowing to qint16 loses nothing.
    cell.PixelWidth = qint16(PixelWidth->Value());
    cell.PixelHeight = qint16(PixelHeight->Value());
    cell.MarginWidth = qint16(MarginWidth->Value());
    cell.MarginHeight = qint16(MarginHeight->Value());
    cell.UsePixelWidth = UsePixelWidth->isChecked();
    cell.UsePixelHeight = UsePixelHeight->isChecked();
    cell.AllowResize = AllowResize->isChecked();
    cell.Scrolling = qint16(Scrolling->ItemIndex());
    // This comes last because it ends the dialog; the button itself carries mrNone.
    setModalResult(mrOk);
}
