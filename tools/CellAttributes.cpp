/*
 * Turns two spans and two alignments picked in a small dialog into attribute text and hands it to
 * the editor when OK is clicked. The click handler only reads the controls; cellAttributes()
 * decides which values are worth writing, so a dialog left at its defaults passes on an empty
 * string. Cancel has nothing to undo, because the editor is not touched before OK.
 */
#include "tools/CellAttributes.h"

#include "components/Scaler.h"
#include "platform/EditorHost.h"
#include "tools/RollUp.h"

using namespace lunet;

QString cellAttributes(int rowSpan, int colSpan, const QString &vAlign, const QString &hAlign)
{
    // This word has to match the first item of both alignment lists in the form letter for letter.
    // A value of "None" would count as a real alignment and be written out.
    const QString none = QStringLiteral("none");
    QString text;
    // Spans of 1, 0 or less add nothing.
    if (rowSpan > 1)
        text += QStringLiteral(" rowspan=") + QString::number(rowSpan);
    if (colSpan > 1)
        text += QStringLiteral(" colspan=") + QString::number(colSpan);
    if (vAlign != none)
        text += QStringLiteral(" valign=") + vAlign;
    if (hAlign != none)
        text += QStringLiteral(" align=") + hAlign;
    return text;
}

TTableAttrForm::TTableAttrForm(TEditorHost *editor) : TForm(editor->HostWindow(), Qt::Dialog), Editor(editor)
{
    setObjectName(QStringLiteral("TableAttrForm"));
    setupCentralForm(this);
    setPixelFont(QStringLiteral("Arial"), 13);
    setBorderStyle(bsDialog);
    TScaler::designed(this);
    setSpinRange(RowSpan, 1, 100, 1);
    setSpinRange(ColSpan, 1, 100, 1);
    VAlign->setItems({QStringLiteral("none"), QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom")});
    VAlign->setText(QStringLiteral("none"));
    HAlign->setItems({QStringLiteral("none"), QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")});
    HAlign->setText(QStringLiteral("none"));
    BitBtn1->setKind(bkOK);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2->setKind(bkCancel);
    BitBtn2->OnClick = [this] { BitBtn2Click(); };
}

// A bounded spin edit reads its text clamped, so Enter and a click give the
// same span.
void TTableAttrForm::BitBtn1Click()
{
    Editor->InsertText(cellAttributes(RowSpan->Value(), ColSpan->Value(), VAlign->Text(), HAlign->Text()));
}

void TTableAttrForm::BitBtn2Click() {}

// The size the scaler gave it.
void TTableAttrForm::Loaded() { setFixedSize(size()); }

void TTableAttrForm::FormClose() { setReleaseOnClose(true); }
