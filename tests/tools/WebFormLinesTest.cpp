// The web-form builder's lines, built from the fields directly.
#include "tests/support/QtPrinters.h"
#include "tools/WebFormLines.h"

#include <gtest/gtest.h>

namespace {

TEST(WebFormLines, CaptionsTakeTheFontTagsBoldInnermost)
{
    const struct {
        TCaptionFont font;
        QString text;
    } cases[] = {
        {{}, "Name"},
        {{true, false, false}, "<b>Name</b>"},
        {{false, true, true}, "<i><u>Name</u></i>"},
        {{true, true, true}, "<i><u><b>Name</b></u></i>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Textformat("Name", c.font).toStdString(), c.text.toStdString());
}

TEST(WebFormLines, AGridWhoseRowsAreAllFilledGivesNineEntriesAtMost)
{
    TWebFormFields fields;
    // Each row answers with its own number whatever the column, so no empty row ends the list and
    // the limit of nine has to. Option n lands at index n + 1, behind the form line and the SELECT
    // line, which puts row 9 at lines[10].
    fields.Cells = [](int col, int row) { return QString::number(row); };
    const QStringList lines = WebFormLines(wpListBox, fields);
    // The form line, the SELECT line, nine options, the end of the list and of the form.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[10].toStdString(), "<OPTION > 9");
    EXPECT_EQ(lines[11].toStdString(), "</SELECT><br>");
}

TEST(WebFormLines, FieldTextsGoInAsTyped)
{
    TWebFormFields fields;
    fields.MailFormTo = "not an \"address";
    // Row 1 gives variable name, caption and length by column; the empty strings of the other rows
    // leave it the one entry. The length is text, so "-3" comes out as SIZE=-3.
    fields.Cells = [](int col, int row) { return row == 1 ? QStringList{"n", "<Cap>", "-3"}[col] : QString(); };
    EXPECT_EQ(WebFormLines(wpDataEntry, fields),
              QStringList({"<FORM METHOD=\"POST\" ACTION=\"mailto:not an \"address\" >",
                           "<Cap>     <INPUT TYPE=\"text\" NAME=\"n\" SIZE=-3><br><br>", "</FORM>"}));
}

} // namespace
