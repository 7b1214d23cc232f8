// "Cell Attributes": the row and column spans and the alignments of a table
// cell, put in at the caret as attribute text (" rowspan=3 valign=middle"),
// as a rule right behind the cell tag's name. Made anew for every use; it
// frees itself once its modal run is over.
#pragma once

#include "platform/Form.h"
#include "ui_TableAttrForm.h"

namespace lunet {
class TEditorHost;
}

// The attributes that differ from a plain cell (span 1, alignment "none",
// compared exactly), in the order rowspan, colspan, valign, align; values
// go in as given, without quotes.
QString cellAttributes(int rowSpan, int colSpan, const QString &vAlign, const QString &hAlign);

class TTableAttrForm : public lunet::TForm, public Ui::TTableAttrForm {
    Q_OBJECT
public:
    explicit TTableAttrForm(lunet::TEditorHost *editor);

    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void Loaded() override;
    void FormClose() override;

private:
    lunet::TEditorHost *const Editor;
};
