/*
 * Builds the HTML lines for one page of the form window from plain field values, without touching
 * a widget. WebFormLines chooses by page; for the pages with a grid, forEntries calls a builder
 * for each filled row, and Textformat puts the chosen styles around the captions. Apart from the
 * first page, which returns a whole form directly, the page's own lines are framed by an opening
 * and a closing form line at the end.
 */
#include "tools/WebFormLines.h"

namespace {

constexpr int kLastRow = 9;

// Calls line(row) for the entries of rows 1, 2, ... up to the first whose
// key cell is empty.
void forEntries(const TWebFormFields &f, int keyCol, const std::function<void(int row)> &line)
{
    // A gap ends the list: with rows 1, 2 and 4 filled, only 1 and 2 are used. The row limit is
    // tested first, so no cell beyond the last row is asked for.
    for (int row = 1; row <= kLastRow && !f.Cells(keyCol, row).isEmpty(); ++row)
        line(row);
}

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString checkBox(const TWebFormFields &f, int row)
{
    const QString name = f.Cells(1, row);
    const QString caption = f.Cells(2, row);
    // Whatever text stands in the first column counts as a tick, not just an X.
    const QString checked = f.Cells(0, row).isEmpty() ? QString() : QStringLiteral("CHECKED");
    return QStringLiteral("<INPUT TYPE=\"checkbox\" NAME=") + quoted(name) + QStringLiteral(" VALUE=") +
           quoted(caption) + QLatin1Char(' ') + checked + QLatin1Char('>') + Textformat(caption, f.font) +
           QStringLiteral("<br>");
}

QString radioButton(const TWebFormFields &f, int row)
{
    const QString caption = f.Cells(1, row);
    // The default is found by its caption, compared exactly and with regard to case; a text that
    // matches no caption leaves all the buttons unchecked.
    const QString checked = f.DefaultRadio == caption ? QStringLiteral("CHECKED") : QString();
    return QStringLiteral("<INPUT TYPE=\"radio\" NAME=") + quoted(f.GroupName) + QStringLiteral(" VALUE=") +
           quoted(caption) + QLatin1Char(' ') + checked + QLatin1Char('>') + Textformat(caption, f.font) +
           QStringLiteral("<br>");
}

QString textEntry(const TWebFormFields &f, int row)
{
    return Textformat(f.Cells(1, row), f.font) + QStringLiteral("     <INPUT TYPE=\"text\" NAME=") +
           quoted(f.Cells(0, row)) + QStringLiteral(" SIZE=") + f.Cells(2, row) + QStringLiteral("><br><br>");
}

} // namespace

QString Textformat(const QString &caption, const TCaptionFont &font)
{
    QString text = caption;
    // The order fixes the nesting: bold is innermost, then underline, then italics. With bold and
    // italics set, the i pair encloses the b pair.
    if (font.bold)
        text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
    if (font.underline)
        text = QStringLiteral("<u>") + text + QStringLiteral("</u>");
    if (font.italics)
        text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
    return text;
}

QStringList WebFormLines(TWebFormPage page, const TWebFormFields &f)
{
    const QString form = QStringLiteral("<FORM METHOD=\"POST\" ACTION=\"mailto:") + f.MailFormTo +
                         QStringLiteral("\" >");
    const QString pre = f.Preformatted ? QStringLiteral("<pre>") : QString();
    const QString endPre = f.Preformatted ? QStringLiteral("</pre>") : QString();
    QStringList own;
    switch (page) {
    case wpFormInfo:
        // AddToFormClick counts on this layout: it puts the caret on the empty second line by
        // measuring the first. The pre tag therefore shares the form line, where its length is
        // counted, instead of taking a line of its own.
        return {form + pre, QString(),
                endPre + QStringLiteral("<INPUT TYPE=\"submit\" VALUE=") + quoted(f.SubmitText) + QLatin1Char('>'),
                QStringLiteral("<INPUT TYPE=\"reset\" VALUE=") + quoted(f.ResetText) + QLatin1Char('>'),
                QStringLiteral("</FORM>")};
    case wpCheckBox:
        // The key is column 1, the variable name, because column 0 holds only the tick and may be
        // empty in a valid entry.
        forEntries(f, 1, [&](int row) { own << checkBox(f, row); });
        break;
    case wpRadioGroup:
        own << QStringLiteral("<menu>");
        forEntries(f, 0, [&](int row) { own << radioButton(f, row); });
        own << QStringLiteral("</menu>");
        break;
    case wpDataEntry:
        forEntries(f, 0, [&](int row) { own << textEntry(f, row); });
        break;
    case wpListBox:
        own << QStringLiteral("<br>") + Textformat(f.LBCaption, f.font) + QStringLiteral("   <SELECT NAME=") +
                   quoted(f.LBVarName) + QLatin1Char('>');
        // The first entry is preselected. With "Red" and "Blue" in rows 1 and 2, only the option
        // for "Red" carries SELECTED.
        forEntries(f, 0, [&](int row) {
            own << QStringLiteral("<OPTION ") + (row == 1 ? QStringLiteral("SELECTED") : QString()) +
                       QStringLiteral("> ") + f.Cells(0, row);
        });
        own << QStringLiteral("</SELECT><br>");
        break;
    case wpCommentBox:
        own << Textformat(f.TextAreaCaption, f.font) + QStringLiteral("<br>     <TEXTAREA NAME=") +
                   quoted(f.CommentVar) + QStringLiteral(" ROWS=") + QString::number(f.RowCount) +
                   QStringLiteral(" COLS=") + QString::number(f.ColCount) + QStringLiteral("></TEXTAREA><br>");
        break;
    }
    // The frame is exactly one line at each end, which is what AddToFormClick strips; a further
    // line here would be left behind in the page.
    return QStringList{form} + own + QStringList{QStringLiteral("</FORM>")};
}
