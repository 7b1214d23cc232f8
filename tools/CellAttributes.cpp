#include "tools/CellAttributes.h"

#include "platform/EditorHost.h"
#include "tools/RollUp.h"

using namespace lunet;

QString cellAttributes(int rowSpan, int colSpan, const QString &vAlign, const QString &hAlign)
{
    const QString none = QStringLiteral("none");
    QString text;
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
    setUpDialogForm(QStringLiteral("TableAttrForm"), *this, QStringLiteral("Arial"), 13);
    setFixedSize(size());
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

void TTableAttrForm::FormClose() { setReleaseOnClose(true); }
