// The external source: another HTML document, read-only, in the third pane
// of the splitter, whose links the evaluator collects for the element dialog
// and whose text a right press picks up to drop at the editor's caret. And
// the two splitter commands: the external pane in the preview's place, and
// panes stacked or side by side.
#include "shell/MainWindow.h"

#include "platform/Edit.h"
#include "platform/FileDialogs.h"
#include "platform/PageFile.h"
#include "tools/EvaluateForm.h"

using namespace lunet;

namespace {
const QString kDropPrompt = QStringLiteral("Click left mouse button to drop text");
}

void TForm1::connectExternalSourceHandlers()
{
    onItem(Openexternalsource1, &TForm1::Openexternalsource1Click);
    onClick(SpeedButton13, &TForm1::Openexternalsource1Click);
    onItem(Closeexternalsource1, &TForm1::Closeexternalsource1Click);
    onClick(SpeedButton15, &TForm1::Closeexternalsource1Click);
    onItem(RightSide, &TForm1::RightSideClick);
    onClick(SpeedButton16, &TForm1::RightSideClick);
    onClick(SpeedButton31, &TForm1::SpeedButton31Click);

    // Read-only, one row per line, both scroll bars; the right press starts
    // the drag, so it opens no menu.
    OutsideWebPage->setReadOnly(true);
    OutsideWebPage->setWordWrap(false);
    OutsideWebPage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OutsideWebPage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OutsideWebPage->setContextMenuPolicy(Qt::NoContextMenu);
    // Its text is read, not typed: the arrow, where the memo's view would
    // show the text cursor.
    OutsideWebPage->viewport()->setCursor(Qt::ArrowCursor);
    OutsideWebPage->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        OutsideWebPageMouseDown(button, shift, x, y);
    };
    WebPage->OnDragOver = [this](QWidget *source, int, int) { return source == OutsideWebPage; };
    WebPage->OnDragDrop = [this](QWidget *source, int x, int y) { WebPageDragDrop(source, x, y); };
}

void TForm1::Openexternalsource1Click()
{
    OpenWeb->FilterIndex = owHtmlDocument;
    if (!OpenWeb->Execute())
        return;
    // Read whole first: a refused file leaves the name, the pane and the
    // links of the last document as they were. The file dialog may have moved
    // the current folder; it follows the page again whatever the load does.
    QStringList lines;
    try {
        lines = readPageFile(OpenWeb->FileName).editorLines();
    } catch (...) {
        EnterPageFolder();
        throw;
    }
    OutsideWeb->setText(OpenWeb->FileName);
    OutsideWebPage->Clear();
    OutsideWebPage->setLogicalLines(lines);
    EvaluateForm->EvaluateOutside->Click();
    EnterPageFolder();
}

void TForm1::Closeexternalsource1Click() { OutsideWeb->setText(QString()); }

void TForm1::RightSideClick()
{
    if (SplitScreen->Bar2Position() == 100)
        SplitScreen->setBar2Position(SplitScreen->Bar1Position() + 1);
    else
        SplitScreen->setBar2Position(100);
    RightSide->setText(SplitScreen->Bar2Position() == 100 ? QStringLiteral("View external HTML source")
                                                          : QStringLiteral("View HTML"));
}

void TForm1::SpeedButton31Click()
{
    SplitScreen->setSplitDirection(SplitScreen->SplitDirection() == sdHorizontal ? sdVertical : sdHorizontal);
}

void TForm1::OutsideWebPageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int, int)
{
    if (button != Qt::RightButton || OutsideWebPage->SelLength() < 1)
        return;
    DragText = OutsideWebPage->SelText();
    OutsideWebPage->BeginDrag();
    Header1->setSection(2, kDropPrompt);
}

void TForm1::WebPageDragDrop(QWidget *, int, int)
{
    // The text goes in at the caret, not where the mouse was released, and
    // the caret stays in front of it.
    const int start = WebPage->SelStart();
    GetLocation();
    InsertText(DragText);
    Header1->setSection(2, QString());
    WebPage->setFocus();
    WebPage->setSelStart(start);
}
