/*
 * Prints the page in the view picked from PrintGroup, whose index BitBtn1Click reads when the
 * print button is pressed. The rendered page goes through the viewer inside a guard, and that
 * guard's result alone decides whether the dialog closes. The text goes through PrintPageText,
 * which catches printing errors itself and returns nothing. Both paths reach the page and the
 * print dialog through Form1, so the main window must exist by then.
 */
#include "shell/PrintForm.h"

#include "platform/AnsiCodec.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "platform/Memo.h"
#include "platform/PrintDialog.h"
#include "platform/Printer.h"
#include "shell/MainWindow.h"

using namespace lunet;

TPrintForm::TPrintForm(QWidget *owner) : TForm(owner, dialogWithCloseButton)
{
    setObjectName(QStringLiteral("PrintForm"));
    auto *central = new QWidget;
    setupUi(central);
    adoptCentralForm(central);
    setFixedSize(size());
    PrintGroup->setCaption(QStringLiteral("Print:"));
    PrintGroup->setItems({QStringLiteral("Graphic View"), QStringLiteral("Text View"),
                          QStringLiteral("Both Views")});
    PrintGroup->setItemIndex(0);
    BitBtn1->setDefault(true);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2->setKind(bkClose);
    BitBtn2->setText(QStringLiteral("Close"));
}

// Each view prints whether or not the other one fails or is cancelled. A
// failure of the rendered page is shown at once and leaves the dialog open.
void TPrintForm::BitBtn1Click()
{
    const int index = PrintGroup->ItemIndex();
    bool rendered = true;
    if (index == 0 || index == 2)
        rendered = guard([] {
            // A cancel here raises nothing, so rendered stays true and the dialog still closes.
            if (Form1->PrintDialog1->Execute(TPrinterChoice::Current))
                Form1->HTMLSplit->PrintDocument(1, 9999);
        });
    if (index == 1 || index == 2)
        PrintPageText(*Form1->WebPage);
    if (rendered)
        Close();
}

void TPrintForm::BitBtn2Click() { Close(); }

// Over the middle of the main window.
void TPrintForm::FormShow()
{
    if (QWidget *owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
}

void TPrintForm::FormClose() { setReleaseOnClose(true); }

namespace {

// The editor's font as the printer takes it: face, points, style, colour.
void AssignEditorFont(TFont &font, const TMemo &editor)
{
    const QFont shown = editor.font();
    font.SetName(shown.family());
    // A QFont sized in points reports a pixel size of -1, hence the test. At 96 pixels per inch,
    // 16 pixels become 16 * 72 / 96 = 12 points.
    font.SetSize(shown.pixelSize() > 0 ? MulDiv(shown.pixelSize(), 72, 96) : shown.pointSize());
    font.SetStyle((shown.bold() ? fsBold : 0) | (shown.italic() ? fsItalic : 0) |
                  (shown.underline() ? fsUnderline : 0));
    font.SetColor(fromQColor(editor.palette().color(QPalette::Text)));
}

} // namespace

void PrintPageText(TMemo &Editor)
{
    if (!Form1->PrintDialog1->Execute(TPrinterChoice::Dialog))
        return;
    TFont font;
    AssignEditorFont(font, Editor);
    try {
        TPrinterText printed(Printer(), font);
        for (int row = 0; row < Editor.Lines.Count(); ++row)
            printed.WriteLine(ansi::encode(Editor.Lines[row]));
        // Closed inside the try, so an error while finishing the job is reported like one from a
        // row.
        printed.Close();
    } catch (const std::exception &) {
        MessageDlg(QStringLiteral("Error Printing text."), MsgDlgType::Error, mbOK);
    }
}
