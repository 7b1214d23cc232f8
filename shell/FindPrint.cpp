// The main window's find, clipboard and print commands.
#include "shell/MainWindow.h"

#include "platform/Dialogs.h"
#include "platform/FindDialog.h"
#include "platform/PrintDialog.h"
#include "shell/Find.h"
#include "shell/PrintForm.h"

using namespace lunet;

void TForm1::connectFindPrintHandlers()
{
    onItem(Cut1, &TForm1::Cut1Click);
    onItem(Copy1, &TForm1::Copy1Click);
    onItem(Paste1, &TForm1::Paste1Click);
    onItem(Find1, &TForm1::Find1Click);
    onItem(Print1, &TForm1::Print1Click);
    onClick(SpeedButton17, &TForm1::Print1Click);
    PrintDialog1 = new TPrintDialog(this);
}

// The window's last focused control, also while another window is active
// (the element dialog cuts from its modal window); only the three edit
// controls take the clipboard commands.
QWidget *TForm1::clipboardControl() const
{
    QWidget *focused = focusWidget();
    return focused == WebPage || focused == OutsideWebPage || focused == OutsideWeb ? focused
                                                                                   : nullptr;
}

namespace {

// Runs the control's own clipboard command; one that changes the text does
// nothing on a read-only control.
template <typename MemoCommand, typename EditCommand>
void runClipboardCommand(QWidget *control, MemoCommand onMemo, EditCommand onEdit, bool changesText)
{
    if (auto *memo = qobject_cast<QPlainTextEdit *>(control);
        memo && !(changesText && memo->isReadOnly()))
        (memo->*onMemo)();
    else if (auto *edit = qobject_cast<QLineEdit *>(control);
             edit && !(changesText && edit->isReadOnly()))
        (edit->*onEdit)();
}

} // namespace

// The menu holds the clipboard keys, so they reach the focused edit control
// through these.
void TForm1::Cut1Click()
{
    runClipboardCommand(clipboardControl(), &QPlainTextEdit::cut, &QLineEdit::cut, true);
}

void TForm1::Copy1Click()
{
    runClipboardCommand(clipboardControl(), &QPlainTextEdit::copy, &QLineEdit::copy, false);
}

void TForm1::Paste1Click()
{
    runClipboardCommand(clipboardControl(), &QPlainTextEdit::paste, &QLineEdit::paste, true);
}

void TForm1::Find1Click()
{
    if (!FindDialog1) {
        FindDialog1 = new TFindDialog(this);
        FindDialog1->OnFind = [this] { FindDialog1Find(); };
        // The hit stays marked while the find window has the focus.
        QPalette palette = WebPage->palette();
        for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
            palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
        WebPage->setPalette(palette);
    }
    FindDialog1->Execute();
}

void TForm1::FindDialog1Find()
{
    const QString text = FindDialog1->FindText();
    if (!FindTextInEdit(*WebPage, text, FindDialog1->Options()))
        ShowMessage(QStringLiteral("Cannot find \"") + text + QStringLiteral("\"."));
}

void TForm1::Print1Click()
{
    auto *form = new TPrintForm(this);
    form->create();
    form->ShowModal();
}
