#include "viewer/ListItems.h"

using lunet::TCanvas;
using lunet::TColor;

namespace {

constexpr int markerGap = 5;     // between a marker and the text
constexpr int bulletSize = 5;    // across
constexpr int maxNumberText = 7; // characters of a number marker

// The bullet colour of a nesting level, so nested lists alternate; none
// above level 5.
bool bulletColor(int level, TColor &color)
{
    static constexpr TColor byLevel[] = {lunet::clRed, lunet::clNavy, lunet::clMaroon};
    // A negative level would give a negative index below. On false, color keeps its value.
    if (level < 0 || level > 5)
        return false;
    // The six levels run through the table twice: level 4 gives 4 % 3 = 1, navy like level 1.
    color = byLevel[level % 3];
    return true;
}

} // namespace

TUListItem::TUListItem(int ALevel, const TMyFont &AFont, const QByteArray &AnURL,
                       lunet::TFontStyles StyleFlags)
    : TSection(ALevel, AFont, AnURL, jLeft, StyleFlags)
{
    ListKind = lkBulleted;
}

std::unique_ptr<TSectionBase> TUListItem::CreateClone(TSectionList *AMaster) const
{
    return std::make_unique<TUListItem>(AMaster, *this);
}

void TUListItem::DrawListMarker(TCanvas &Canvas, int XL, int Y, const LineRec &Line)
{
    if (ListKind == lkNumbered)
        DrawNumber(Canvas, XL, Y, Line);
    else if (ListKind == lkBulleted)
        DrawBullet(Canvas, XL, Y, Line);
}

void TUListItem::DrawNumber(TCanvas &Canvas, int XL, int Y, const LineRec &Line) const
{
    Canvas.Font().Assign(*BaseFont);
    // The cut costs long numbers their dot: 123456 still gives "123456.", but 1234567 fills all
    // seven characters.
    const QByteArray number = (QByteArray::number(ListNumber) + '.').left(maxNumberText);
    Canvas.SetBkMode(lunet::TRANSPARENT);
    // Y less the descent is the baseline, which TextOut expects because DrawSection has set
    // TA_BASELINE. Subtracting the text width lines numbers up on the right.
    Canvas.TextOut(XL - markerGap - Canvas.TextWidth(number), Y - Line.LineDescent, number);
}

void TUListItem::DrawBullet(TCanvas &Canvas, int XL, int Y, const LineRec &Line) const
{
    if (!Document)
        return;
    const TColor background = Document->BackgroundColor;
    const TColor text = Document->DefFontColor;
    // System colours compare by identity, not by the colour they show.
    if (background == lunet::clBtnFace || background == lunet::clWindow) {
        TColor color = 0;
        if (bulletColor(ListLevel, color)) {
            Canvas.Brush().SetColor(color);
            Canvas.Pen().SetColor(color);
        }
    } else {
        // On any other background the bullet is a hollow ring in the text colour.
        Canvas.Brush().SetStyle(lunet::TBrushStyle::bsClear);
        Canvas.Pen().SetColor(text);
    }
    const int middle = Y - Line.LineHeight / 2;
    const int right = XL - markerGap;
    // With XL at 35 the circle spans 25 to 30.
    Canvas.Ellipse(right - bulletSize, middle - 2, right, middle - 2 + bulletSize);

    // The clear style must not outlast the bullet: DrawRun sets a brush colour for selected text
    // but no style.
    Canvas.Brush().SetColor(background);
    Canvas.Brush().SetStyle(lunet::TBrushStyle::bsSolid);
    Canvas.Pen().SetColor(text);
}

TDListItem::TDListItem(int ALevel, const TMyFont &AFont, const QByteArray &AnURL,
                       lunet::TFontStyles StyleFlags)
    : TUListItem(ALevel, AFont, AnURL, StyleFlags)
{
    // Overrides the lkBulleted of the base constructor, so DrawListMarker draws nothing.
    ListKind = lkDefinition;
}

std::unique_ptr<TSectionBase> TDListItem::CreateClone(TSectionList *AMaster) const
{
    return std::make_unique<TDListItem>(AMaster, *this);
}

TOListItem::TOListItem(int ALevel, int ANumber, const TMyFont &AFont, const QByteArray &AnURL,
                       lunet::TFontStyles StyleFlags)
    : TUListItem(ALevel, AFont, AnURL, StyleFlags)
{
    ListNumber = ANumber;
    ListKind = lkNumbered;
}

std::unique_ptr<TSectionBase> TOListItem::CreateClone(TSectionList *AMaster) const
{
    return std::make_unique<TOListItem>(AMaster, *this);
}
