/*
 * Logs drawing calls together with the pen, brush, text and font state in force, then passes them
 * to the base canvas. Record() appends an entry and fills in the state, and the calling override
 * adds the coordinates and text. Text and bitmaps that Shows() rejects are neither logged nor
 * passed on, while lines, rectangles, fills and ellipses are logged without that test. The log can
 * be filtered by kind or turned into text for comparison.
 */
#include "platform/RecordingCanvas.h"

namespace lunet {

namespace {

const char *kindName(TCanvasCall::Kind kind)
{
    switch (kind) {
    case TCanvasCall::TextOut: return "TextOut";
    case TCanvasCall::TextRect: return "TextRect";
    case TCanvasCall::LineTo: return "LineTo";
    case TCanvasCall::Rectangle: return "Rectangle";
    case TCanvasCall::FillRect: return "FillRect";
    case TCanvasCall::Ellipse: return "Ellipse";
    case TCanvasCall::Draw: return "Draw";
    }
    // Reached only by a value outside the enumerators, as every one of them returns above.
    return "?";
}

QString point(TPoint p) { return QStringLiteral("(%1,%2)").arg(p.X).arg(p.Y); }

QString box(const TRect &r)
{
    return QStringLiteral("[%1,%2,%3,%4]").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

// The unsigned cast prints a colour with its high bit set as, say, 80000010 instead of a negative
// number.
QString color(TColor c) { return QString::number(quint32(c), 16); }

} // namespace

QString TCanvasCall::describe() const
{
    QString text = QString::fromLatin1(kindName(Op)) + ' ';
    switch (Op) {
    case LineTo:
        text += point(From) + "->" + point(To);
        break;
    case TextOut:
        text += point(To) + " \"" + QString::fromLatin1(Text) + '"';
        break;
    case TextRect:
        text += box(Box) + ' ' + point(To) + " \"" + QString::fromLatin1(Text) + '"';
        break;
    default:
        // Draw comes here as well; its point is not lost, being the left top corner of the box.
        text += box(Box);
    }
    // TextAlign and FontStyle are left out, so calls that differ only in those describe alike;
    // compare the fields themselves to tell them apart.
    return text + QStringLiteral(" pen=%1 brush=%2%3 bk=%4 font=%5/%6/%7")
                      .arg(color(PenColor), color(BrushColor),
                           BrushStyle == TBrushStyle::bsClear ? "(clear)" : "")
                      .arg(BkMode)
                      .arg(FontName)
                      .arg(FontSize)
                      .arg(color(FontColor));
}

std::vector<TCanvasCall> TRecordingCanvas::CallsOf(TCanvasCall::Kind kind) const
{
    // Holds copies, so the result stays valid when Calls is cleared or grows.
    std::vector<TCanvasCall> found;
    for (const TCanvasCall &call : Calls)
        if (call.Op == kind)
            found.push_back(call);
    return found;
}

QString TRecordingCanvas::describe() const
{
    QString text;
    for (const TCanvasCall &call : Calls)
        text += call.describe() + '\n';
    return text;
}

// The reference points into Calls and holds only until the next entry is added, which may move the
// vector's storage. Callers therefore fill it in before anything else is recorded.
TCanvasCall &TRecordingCanvas::Record(TCanvasCall::Kind kind)
{
    TCanvasCall call;
    call.Op = kind;
    call.PenColor = Pen().Color();
    call.BrushColor = Brush().Color();
    call.BrushStyle = Brush().Style();
    call.BkMode = BkMode();
    call.TextAlign = TextAlign();
    call.FontName = Font().Name();
    call.FontSize = Font().Size();
    call.FontStyle = Font().Style();
    call.FontColor = Font().Color();
    Calls.push_back(call);
    return Calls.back();
}

void TRecordingCanvas::TextOut(int x, int y, const QByteArray &text)
{
    if (!Shows(TextBox(x, y, text)))
        return;
    TCanvasCall &call = Record(TCanvasCall::TextOut);
    call.To = {x, y};
    call.Text = text;
    TCanvas::TextOut(x, y, text);
}

void TRecordingCanvas::TextRect(const TRect &clip, int x, int y, const QByteArray &text)
{
    // Both the clip and the text's own box must show; if either does not, the call leaves no
    // entry.
    if (!Shows(clip) || !Shows(TextBox(x, y, text)))
        return;
    TCanvasCall &call = Record(TCanvasCall::TextRect);
    call.Box = clip;
    call.To = {x, y};
    call.Text = text;
    TCanvas::TextRect(clip, x, y, text);
}

void TRecordingCanvas::LineTo(int x, int y)
{
    TCanvasCall &call = Record(TCanvasCall::LineTo);
    // Read before the base LineTo moves the pen: after a line to (10,0), a line to (10,5) is
    // logged from (10,0).
    call.From = PenPos();
    call.To = {x, y};
    TCanvas::LineTo(x, y);
}

void TRecordingCanvas::Rectangle(int left, int top, int right, int bottom)
{
    // Only Box is set here; From, To and Text keep their defaults.
    Record(TCanvasCall::Rectangle).Box = Rect(left, top, right, bottom);
    TCanvas::Rectangle(left, top, right, bottom);
}

void TRecordingCanvas::FillRect(const TRect &rect)
{
    Record(TCanvasCall::FillRect).Box = rect;
    TCanvas::FillRect(rect);
}

void TRecordingCanvas::Ellipse(int left, int top, int right, int bottom)
{
    Record(TCanvasCall::Ellipse).Box = Rect(left, top, right, bottom);
    TCanvas::Ellipse(left, top, right, bottom);
}

void TRecordingCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    if (!Shows(Rect(x, y, x + bitmap.Width(), y + bitmap.Height())))
        return;
    TCanvasCall &call = Record(TCanvasCall::Draw);
    call.To = {x, y};
    // A bitmap of 16 by 8 at (10,20) gives the box [10,20,26,28].
    call.Box = Rect(x, y, x + bitmap.Width(), y + bitmap.Height());
    TCanvas::Draw(x, y, bitmap);
}

} // namespace lunet
