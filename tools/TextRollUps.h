// The roll-ups that put text into the caret's line: styled text and headings.
#pragma once

#include "tools/RollUp.h"
#include "tools/RollUps.h"
#include "ui_HeadingRollUp.h"
#include "ui_TextRollUp.h"

// Sends its text to the editor with the checked styles around it, preceded by a size tag unless
// the size is 3.
class TTextRollUp : public TRollUpWindow {
    Q_OBJECT
public:
    explicit TTextRollUp(lunet::TEditorHost *editor);
    ~TTextRollUp() override;

    // These repeat pointers held in ui_ and have no initial value, so nothing may use them before
    // the constructor has assigned them.
    lunet::TEdit *RollUpText;
    QCheckBox *Bold, *Italics, *Underline, *Center, *Paragraph, *Blink;
    lunet::TSpinEdit *FontSize;

    void BitBtn1Click() override;
    void RollUpTextKeyPress(char &key);

private:
    Ui::TTextRollUp ui_;
};

// Sends its text to the editor as one heading of level 1 to 6.
class THeadingRollUp : public TRollUpWindow {
    Q_OBJECT
public:
    explicit THeadingRollUp(lunet::TEditorHost *editor);
    ~THeadingRollUp() override;

    lunet::TEdit *RollUpText;
    QCheckBox *Center, *Italics, *Underline;
    lunet::TSpinEdit *HeadingSize;

    void BitBtn1Click() override;
    void RollUpTextKeyPress(char &key);

private:
    Ui::THeadingRollUp ui_;
};
