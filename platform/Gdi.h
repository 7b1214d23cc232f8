// Small drawing types of the program: colours with system colours, rectangles
// with exclusive right and bottom edges, and the arithmetic and drawing calls
// whose exact pixels the program's layouts rely on.
#pragma once

#include <QColor>
#include <QIcon>
#include <QtGlobal>
#include <functional>

class QPainter;

namespace lunet {

// A colour: plain RGB as 0x00BBGGRR, or a system colour (high bit set, its
// index in the low byte). System colours compare by identity: clBtnFace is
// not the RGB value it happens to show.
using TColor = qint32;

constexpr TColor RGB(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }
constexpr int GetRValue(TColor c) { return c & 0xFF; }
constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

constexpr TColor systemColor(int index) { return TColor(0x80000000u | unsigned(index)); }
constexpr bool isSystemColor(TColor c) { return (c & 0x80000000) != 0; }

constexpr TColor clScrollBar = systemColor(0);
constexpr TColor clBackground = systemColor(1);
constexpr TColor clActiveCaption = systemColor(2);
constexpr TColor clInactiveCaption = systemColor(3);
constexpr TColor clMenu = systemColor(4);
constexpr TColor clWindow = systemColor(5);
constexpr TColor clWindowFrame = systemColor(6);
constexpr TColor clMenuText = systemColor(7);
constexpr TColor clWindowText = systemColor(8);
constexpr TColor clCaptionText = systemColor(9);
constexpr TColor clActiveBorder = systemColor(10);
constexpr TColor clInactiveBorder = systemColor(11);
constexpr TColor clAppWorkSpace = systemColor(12);
constexpr TColor clHighlight = systemColor(13);
constexpr TColor clHighlightText = systemColor(14);
constexpr TColor clBtnFace = systemColor(15);
constexpr TColor clBtnShadow = systemColor(16);
constexpr TColor clGrayText = systemColor(17);
constexpr TColor clBtnText = systemColor(18);
constexpr TColor clInactiveCaptionText = systemColor(19);
constexpr TColor clBtnHighlight = systemColor(20);

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clOlive = RGB(128, 128, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clPurple = RGB(128, 0, 128);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clFuchsia = RGB(255, 0, 255);
constexpr TColor clAqua = RGB(0, 255, 255);
constexpr TColor clWhite = RGB(255, 255, 255);

// The one resolver of colours: a system colour becomes the RGB it shows.
TColor ColorToRGB(TColor color);
QColor toQColor(TColor color);
TColor fromQColor(const QColor &color);

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

// Right and Bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    bool isEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect &, const TRect &) = default;
};

constexpr TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

bool PtInRect(const TRect &rect, TPoint point);
// Empty (all zero) and false when the two do not overlap.
bool IntersectRect(TRect &result, const TRect &a, const TRect &b);

// number * numerator / denominator over 64 bits, halves rounded away from
// zero; -1 for a zero denominator.
int MulDiv(int number, int numerator, int denominator);

// Drawing calls with the pixels of the classic calls: Rectangle outlines
// (Left..Right-1, Top..Bottom-1) with the pen and fills the inside with the
// brush; LineTo draws from the pen position up to but not including the end
// point. Both leave antialiasing off.
void drawRectangle(QPainter &painter, const TRect &rect);
void drawLine(QPainter &painter, TPoint from, TPoint to);

// The class library's 3D frame: Width rings, each with TopColor on its left
// and top edges and BottomColor on its right and bottom edges (the bottom
// colour owns the top-right and bottom-left corners). Shrinks rect by Width.
void Frame3D(QPainter &painter, TRect &rect, TColor topColor, TColor bottomColor, int width);

// A button picture drawn by code on a transparent square of that size.
QIcon drawnPicture(int size, const std::function<void(QPainter &)> &draw);

} // namespace lunet
