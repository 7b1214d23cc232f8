#include "platform/EditorHost.h"

#include "platform/Exceptions.h"
#include "platform/Memo.h"
#include "platform/PathResolver.h"

#include <QDir>

#include <QWidget>

namespace lunet {

TEditorHost::~TEditorHost() = default;

void TEditorHost::EnterPageFolder()
{
    if (PageFolder.isEmpty())
        return;
    const QString dir = PageFolder.size() > 3 ? PageFolder.chopped(1) : PageFolder;
    if (!QDir::setCurrent(resolvePath(dir)))
        throw EInOutError(QStringLiteral("Cannot change to folder ") + dir);
}

void TEditorHost::GetLocation()
{
    const int start = WebPage->SelStart();
    CaretRow = WebPage->LineFromChar(start);
    CaretCol = start - WebPage->LineIndex(CaretRow);
    ShowLocation();
}

void TEditorHost::InsertText(const QString &s)
{
    // A tool window calls this too: the typing that follows goes to the page.
    WebPage->activateWindow();
    WebPage->setFocus();
    GetLocation();
    // The selection is dropped: its text stays behind s.
    WebPage->setSelStart(WebPage->SelStart());
    WebPage->setSelText(s);
}

void TEditorHost::InsertSelected(const QString &tag)
{
    InsertSelected2(tag, tag.left(1) + QLatin1Char('/') + tag.mid(1));
}

void TEditorHost::InsertSelected2(const QString &open, const QString &close)
{
    // Both tags or neither: a page with room for the first only takes none.
    WebPage->checkRoomFor(open + close);
    TMemo::EditStep step(*WebPage);
    const int start = WebPage->SelStart();
    const int length = WebPage->SelLength();
    InsertText(open);
    // Lengths as the tags went in: a character the 8-bit set cannot hold
    // goes in as a longer reference.
    const int openLength = WebPage->SelStart() - start;
    const int closeAt = start + openLength + length;
    WebPage->setSelStart(closeAt);
    InsertText(close);
    const int closeLength = WebPage->SelStart() - closeAt;
    if (length > 0) {
        WebPage->setSelStart(start);
        WebPage->setSelLength(openLength + length + closeLength);
    } else {
        WebPage->setSelStart(start + openLength);
    }
}

void TEditorHost::InsertLines(int row, const QStringList &lines)
{
    WebPage->Lines.Insert(row, lines.join(QStringLiteral("\r\n")));
}

void TEditorHost::UnnamePage()
{
    PageFileName.clear();
    if (QWidget *host = HostWindow())
        host->setWindowTitle(QStringLiteral("Lunet! "));
}

// The header follows the caret after every change, typed, undone or put in
// by a command or a tool.
void TEditorHost::WebPageChange()
{
    PageModified = true;
    GetLocation();
}

} // namespace lunet
