#include "tools/ListRollUps.h"

// The constructors do not set these pointers. Each destructor passes its own one to forgetGlobal
// along with this.
TTableRollUp *TableRollUp = nullptr;
ThrRollUp *hrRollUp = nullptr;
TListRollUp *ListRollUp = nullptr;

using namespace lunet;

namespace {

QString number(int n) { return QString::number(n); }

} // namespace

// ---- Tables -----------------------------------------------------------------

TTableRollUp::TTableRollUp(TEditorHost *editor) : TRollUpWindow(editor)
{
    setUpForm(QStringLiteral("TableRollUp"), ui_);
    ColumnValue = ui_.ColumnValue;
    RowValue = ui_.RowValue;
    Border = ui_.Border;
}

TTableRollUp::~TTableRollUp() { forgetGlobal(TableRollUp, this); }

// Two rows of two columns give eight lines: the opening tag, a <tr> and two cells for each row,
// and the closing tag. Rows get no </tr>, which HTML allows to be left out.
void TTableRollUp::BitBtn1Click()
{
    TLineBlock block;
    block.add(Border->isChecked() ? QStringLiteral("<table border >") : QStringLiteral("<table >"));
    const int rows = RowValue->Value();
    const int columns = ColumnValue->Value();
    for (int i = 1; i <= rows; ++i) {
        block.add(QStringLiteral("<tr>"));
        for (int j = 1; j <= columns; ++j)
            block.add(QStringLiteral("<td>Cell:") + number(i) + QLatin1Char(',') + number(j) +
                      QStringLiteral("</td>"));
    }
    block.add(QStringLiteral("</table>"));
    insertLines(block.lines());
}

// ---- Horizontal rule --------------------------------------------------------

ThrRollUp::ThrRollUp(TEditorHost *editor) : TRollUpWindow(editor)
{
    setUpForm(QStringLiteral("hrRollUp"), ui_);
    Size = ui_.Size;
    WidthValue = ui_.WidthValue;
    AsPercent = ui_.AsPercent;
    NoShade = ui_.NoShade;
    Alignment = ui_.Alignment;
    Alignment->setColumns(2);
    offerChoices(Alignment, {QStringLiteral("None"), QStringLiteral("Left"), QStringLiteral("Right"),
                             QStringLiteral("Center")});
}

ThrRollUp::~ThrRollUp() { forgetGlobal(hrRollUp, this); }

void ThrRollUp::BitBtn1Click()
{
    QString line = QStringLiteral("<hr ");
    // Zero means "not set" for both size and width, and the attribute is then left out.
    if (Size->Value() > 0)
        addAttribute(line, QStringLiteral("SIZE"), number(Size->Value()));
    if (WidthValue->Value() > 0)
        addAttribute(line, QStringLiteral("WIDTH"),
                     number(WidthValue->Value()) + (AsPercent->isChecked() ? QStringLiteral("%") : QString()));
    // Index 0 is "None" and -1 means nothing is chosen, so neither writes an ALIGN.
    if (Alignment->ItemIndex() > 0)
        addAttribute(line, QStringLiteral("ALIGN"), chosenItem(Alignment));
    if (NoShade->isChecked())
        line += QStringLiteral("NOSHADE ");
    line += QLatin1Char('>');
    TLineBlock block;
    block.add(line);
    insertLines(block.lines());
}

// ---- Lists ------------------------------------------------------------------

TListRollUp::TListRollUp(TEditorHost *editor) : TRollUpWindow(editor)
{
    setUpForm(QStringLiteral("ListRollUp"), ui_);
    ListType = ui_.ListType;
    OLTypes = ui_.OLTypes;
    ULTypes = ui_.ULTypes;
    ListCount = ui_.ListCount;
    StartAt = ui_.StartAt;
    Label2 = ui_.Label2;

    ListType->setColumns(2);
    offerChoices(ListType, {QStringLiteral("Ordered"), QStringLiteral("UnOrder")});
    offerChoices(OLTypes, {QStringLiteral("Default"), QStringLiteral("A (Upper)"), QStringLiteral("a (Lower)"),
                           QStringLiteral("I (lg Roman)"), QStringLiteral("i (sm Roman)")});
    offerChoices(ULTypes, {QStringLiteral("Default"), QStringLiteral("disc"), QStringLiteral("circle"),
                           QStringLiteral("square")});
    setSpinRange(ListCount, 1, 100, 1);
    StartAt->setValue(1);
    ListType->OnClick = [this] { ListTypeClick(); };
}

TListRollUp::~TListRollUp() { forgetGlobal(ListRollUp, this); }

void TListRollUp::ListTypeClick()
{
    // Flips each control instead of reading ListType, so it must run exactly once per change, and
    // ULTypes must start out opposite to the other three. isHidden() is the widget's own flag, so
    // this also works while the form is not on screen.
    for (QWidget *w : std::initializer_list<QWidget *>{OLTypes, Label2, StartAt, ULTypes})
        w->setVisible(w->isHidden());
}

void TListRollUp::BitBtn1Click()
{
    // Everything but index 1 counts as ordered, including no choice at all.
    const bool ordered = ListType->ItemIndex() != 1;
    QString open = ordered ? QStringLiteral("<ol ") : QStringLiteral("<ul ");
    if (ordered) {
        // Only the first letter is the HTML value: "A (Upper)" gives A and "i (sm Roman)" gives i.
        // The unordered names are used whole.
        if (OLTypes->ItemIndex() > 0)
            addAttribute(open, QStringLiteral("TYPE"), chosenItem(OLTypes).left(1));
        // Numbering starts at 1 anyway, so START is written only for other values.
        if (StartAt->Value() != 1)
            addAttribute(open, QStringLiteral("START"), number(StartAt->Value()));
    } else if (ULTypes->ItemIndex() > 0) {
        addAttribute(open, QStringLiteral("TYPE"), chosenItem(ULTypes));
    }
    TLineBlock block;
    block.add(open + QLatin1Char('>'));
    const int count = ListCount->Value();
    for (int i = 1; i <= count; ++i)
        block.add(QStringLiteral("<li> Line:") + number(i));
    block.add(ordered ? QStringLiteral("</ol>") : QStringLiteral("</ul>"));
    insertLines(block.lines());
}
