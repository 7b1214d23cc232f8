// A canvas that logs every drawing call with the state in force, so that
// tests and fuzzers compare coordinates and colours instead of pixels. When
// it is bound to a painter it also draws, as any canvas does.
#pragma once

#include "platform/Canvas.h"

#include <QString>
#include <vector>

namespace lunet {

struct TCanvasCall {
    enum Kind { TextOut, TextRect, LineTo, Rectangle, FillRect, Ellipse, Draw };

    Kind Op = TextOut;
    TPoint From;   // LineTo: the pen position it starts from
    TPoint To;     // LineTo: its end; TextOut, TextRect, Draw: the point given
    TRect Box;     // Rectangle, FillRect, Ellipse; TextRect: the clip; Draw: the bitmap's place
    QByteArray Text;

    TColor PenColor = clBlack;
    TColor BrushColor = clWhite;
    TBrushStyle BrushStyle = TBrushStyle::bsSolid;
    int BkMode = OPAQUE;
    int TextAlign = TA_TOP;
    QString FontName;
    int FontSize = 0;
    TFontStyles FontStyle = 0;
    TColor FontColor = clBlack;

    // "LineTo (20,12)->(600,12) pen=80000010" and the like, for messages.
    QString describe() const;
};

class TRecordingCanvas : public TCanvas {
public:
    std::vector<TCanvasCall> Calls;

    // The calls of one kind, in order.
    std::vector<TCanvasCall> CallsOf(TCanvasCall::Kind kind) const;
    void Clear() { Calls.clear(); }
    // Every call described, one per line.
    QString describe() const;

    void TextOut(int x, int y, const QByteArray &text) override;
    void TextRect(const TRect &clip, int x, int y, const QByteArray &text) override;
    void LineTo(int x, int y) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void FillRect(const TRect &rect) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Draw(int x, int y, const TBitmap &bitmap) override;

private:
    TCanvasCall &Record(TCanvasCall::Kind kind);
};

} // namespace lunet
