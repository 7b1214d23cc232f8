// The roll-ups that put whole lines above the caret's line: a table
// skeleton, a horizontal rule and a list.
#pragma once

#include "tools/RollUp.h"
#include "tools/RollUps.h"
#include "ui_ListRollUp.h"
#include "ui_TableRollUp.h"
#include "ui_hrRollUp.h"

class TTableRollUp : public TRollUpWindow {
    Q_OBJECT
public:
    explicit TTableRollUp(lunet::TEditorHost *editor);
    ~TTableRollUp() override;

    // These point to controls of the form and are valid once the constructor has run setUpForm on
    // ui_.
    lunet::TSpinEdit *ColumnValue, *RowValue;
    QCheckBox *Border;

    void BitBtn1Click() override;

private:
    Ui::TTableRollUp ui_;
};

class ThrRollUp : public TRollUpWindow {
    Q_OBJECT
public:
    explicit ThrRollUp(lunet::TEditorHost *editor);
    ~ThrRollUp() override;

    lunet::TSpinEdit *Size, *WidthValue;
    // AsPercent only matters with a width above 0: 50 then becomes 50% instead of 50.
    QCheckBox *AsPercent, *NoShade;
    lunet::TRadioGroup *Alignment;

    void BitBtn1Click() override;

private:
    Ui::ThrRollUp ui_;
};

class TListRollUp : public TRollUpWindow {
    Q_OBJECT
public:
    explicit TListRollUp(lunet::TEditorHost *editor);
    ~TListRollUp() override;

    // ListType decides which of the other two is read; the choice in the unused group has no
    // effect on the list.
    lunet::TRadioGroup *ListType, *OLTypes, *ULTypes;
    lunet::TSpinEdit *ListCount, *StartAt;
    QLabel *Label2;

    void BitBtn1Click() override;
    // Swaps the ordered controls with the unordered ones by toggling.
    void ListTypeClick();

private:
    Ui::TListRollUp ui_;
};
