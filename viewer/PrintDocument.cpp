// Printing the rendered page.
#include "viewer/HtmlViewer.h"

#include "platform/Printer.h"

using namespace lunet;

namespace {

constexpr int contentLeft = 10;

// Lays the copy out for the sheet and draws pages FromPage to ToPage. A page
// ends above the line (or the section without lines) that its bottom would
// cut; a line or section taller than a page is cut through at the page's
// height. The loop ends because Top grows with every page and ToPage bounds it.
void PrintPages(TSectionList &Copy, TPrinter &Printer, int FromPage, int ToPage)
{
    const int width = Printer.ScreenPageWidth() - 2 * contentLeft;
    const int height = Printer.ScreenPageHeight();
    if (height <= 0)
        return;
    TCanvas measure;
    int maxWidth = 0;
    int curs = 0;
    Copy.LayoutCell(measure, 0, width, maxWidth, curs);

    int top = 0;
    bool last = false;
    for (int page = 1; page <= ToPage && !last; ++page) {
        int bottom = top + height;
        int lineTop = 0;
        int index = 0;
        if (!Copy.FindPageBreak(bottom, lineTop, index)) {
            last = true;
        } else if (top < lineTop) {
            bottom = lineTop;
            Copy.PageBreakAtLine = true;
        } else {
            Copy.PageBreakAtLine = false;
        }
        if (page >= FromPage) {
            TCanvas &canvas = Printer.NewPage(top);
            Copy.DrawCell(canvas, Rect(contentLeft, top, width, bottom), width, contentLeft, 0);
        }
        top = bottom;
    }
}

} // namespace

void THTMLViewer::PrintDocument(int FromPage, int ToPage)
{
    if (Processing_)
        return;
    TPrinter &printer = Printer();
    const std::unique_ptr<TSectionList> copy = TSectionList::CopyForPrinting(*Document_);
    copy->Printing = true;
    copy->BackgroundColor = clWhite;
    try {
        PrintPages(*copy, printer, FromPage, ToPage);
    } catch (...) {
        printer.AbortDoc();
        throw;
    }
    printer.EndDoc();
}
