// The HTML lines of the web-form builder, one page at a time: a form that
// mails its answers to the author, its check boxes, radio group, text
// entries, selection list and comment box. Field texts go in as typed.
#pragma once

#include <QStringList>
#include <functional>

// The font tags chosen for captions.
struct TCaptionFont {
    bool bold = false;
    bool underline = false;
    bool italics = false;
};

// The caption inside the chosen tags: "<i><u><b>" + caption + "</b></u></i>"
// with all three.
QString Textformat(const QString &caption, const TCaptionFont &font);

// The builder's pages, in the order of its tabs.
enum TWebFormPage { wpFormInfo, wpCheckBox, wpRadioGroup, wpDataEntry, wpListBox, wpCommentBox };

// What the pages hold. Cells reads the shown page's grid (column, row; ""
// outside it); row 0 holds the headings, rows 1 to 9 the entries.
struct TWebFormFields {
    QString MailFormTo;
    QString SubmitText;
    QString ResetText;
    bool Preformatted = false;
    TCaptionFont font;
    std::function<QString(int col, int row)> Cells;
    QString GroupName;
    QString DefaultRadio;
    QString LBCaption;
    QString LBVarName;
    QString CommentVar;
    QString TextAreaCaption;
    int RowCount = 0;
    int ColCount = 0;
};

// The lines for a page: on the form page the whole form, empty inside; on
// the others the form line, the page's own lines and "</FORM>".
QStringList WebFormLines(TWebFormPage page, const TWebFormFields &fields);
