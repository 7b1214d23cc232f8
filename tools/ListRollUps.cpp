#include "tools/ListRollUps.h"

TTableRollUp *TableRollUp = nullptr;
ThrRollUp *hrRollUp = nullptr;
TListRollUp *ListRollUp = nullptr;

using namespace lunet;

namespace {

QString number(int n) { return QString::number(n); }

} // namespace

// ---- Tables -----------------------------------------------------------------

TTableRollUp::TTableRollUp(QWidget *owner) : TRollUpWindow(owner)
{
    setObjectName(QStringLiteral("TableRollUp"));
    auto *central = new QWidget;
    ui_.setupUi(central);
    adoptRollUpForm(central);
    ColumnValue = ui_.ColumnValue;
    RowValue = ui_.RowValue;
    Border = ui_.Border;
}

TTableRollUp::~TTableRollUp()
{
    if (TableRollUp == this)
        TableRollUp = nullptr;
}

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

ThrRollUp::ThrRollUp(QWidget *owner) : TRollUpWindow(owner)
{
    setObjectName(QStringLiteral("hrRollUp"));
    auto *central = new QWidget;
    ui_.setupUi(central);
    adoptRollUpForm(central);
    Size = ui_.Size;
    WidthValue = ui_.WidthValue;
    AsPercent = ui_.AsPercent;
    NoShade = ui_.NoShade;
    Alignment = ui_.Alignment;
    Alignment->setColumns(2);
    Alignment->setItems({QStringLiteral("None"), QStringLiteral("Left"), QStringLiteral("Right"),
                         QStringLiteral("Center")});
    Alignment->setItemIndex(0);
}

ThrRollUp::~ThrRollUp()
{
    if (hrRollUp == this)
        hrRollUp = nullptr;
}

void ThrRollUp::BitBtn1Click()
{
    QString line = QStringLiteral("<hr ");
    if (Size->Value() > 0)
        line += QStringLiteral("SIZE=") + number(Size->Value()) + QLatin1Char(' ');
    if (WidthValue->Value() > 0)
        line += QStringLiteral("WIDTH=") + number(WidthValue->Value()) +
                (AsPercent->isChecked() ? QStringLiteral("%") : QString()) + QLatin1Char(' ');
    if (Alignment->ItemIndex() > 0)
        line += QStringLiteral("ALIGN=") + Alignment->Items()[Alignment->ItemIndex()] + QLatin1Char(' ');
    if (NoShade->isChecked())
        line += QStringLiteral("NOSHADE ");
    line += QLatin1Char('>');
    TLineBlock block;
    block.add(line);
    insertLines(block.lines());
}

// ---- Lists ------------------------------------------------------------------

TListRollUp::TListRollUp(QWidget *owner) : TRollUpWindow(owner)
{
    setObjectName(QStringLiteral("ListRollUp"));
    auto *central = new QWidget;
    ui_.setupUi(central);
    adoptRollUpForm(central);
    ListType = ui_.ListType;
    OLTypes = ui_.OLTypes;
    ULTypes = ui_.ULTypes;
    ListCount = ui_.ListCount;
    StartAt = ui_.StartAt;
    Label2 = ui_.Label2;

    ListType->setColumns(2);
    ListType->setItems({QStringLiteral("Ordered"), QStringLiteral("UnOrder")});
    ListType->setItemIndex(0);
    OLTypes->setItems({QStringLiteral("Default"), QStringLiteral("A (Upper)"), QStringLiteral("a (Lower)"),
                       QStringLiteral("I (lg Roman)"), QStringLiteral("i (sm Roman)")});
    OLTypes->setItemIndex(0);
    ULTypes->setItems({QStringLiteral("Default"), QStringLiteral("disc"), QStringLiteral("circle"),
                       QStringLiteral("square")});
    ULTypes->setItemIndex(0);
    ListCount->setMinValue(1);
    ListCount->setMaxValue(100);
    ListCount->setValue(1);
    StartAt->setValue(1);
    ListType->OnClick = [this] { ListTypeClick(); };
}

TListRollUp::~TListRollUp()
{
    if (ListRollUp == this)
        ListRollUp = nullptr;
}

void TListRollUp::ListTypeClick()
{
    for (QWidget *w : std::initializer_list<QWidget *>{OLTypes, Label2, StartAt, ULTypes})
        w->setVisible(w->isHidden());
}

void TListRollUp::BitBtn1Click()
{
    const bool ordered = ListType->ItemIndex() != 1;
    QString open = ordered ? QStringLiteral("<ol ") : QStringLiteral("<ul ");
    if (ordered) {
        if (OLTypes->ItemIndex() > 0)
            open += QStringLiteral("TYPE=") + OLTypes->Items()[OLTypes->ItemIndex()].left(1) + QLatin1Char(' ');
        if (StartAt->Value() != 1)
            open += QStringLiteral("START=") + number(StartAt->Value()) + QLatin1Char(' ');
    } else if (ULTypes->ItemIndex() > 0) {
        open += QStringLiteral("TYPE=") + ULTypes->Items()[ULTypes->ItemIndex()] + QLatin1Char(' ');
    }
    TLineBlock block;
    block.add(open + QLatin1Char('>'));
    const int count = ListCount->Value();
    for (int i = 1; i <= count; ++i)
        block.add(QStringLiteral("<li> Line:") + number(i));
    block.add(ordered ? QStringLiteral("</ol>") : QStringLiteral("</ul>"));
    insertLines(block.lines());
}
