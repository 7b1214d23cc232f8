/*
 * Computes the heights of blank spacing and rules from the document's default font size, and draws
 * the rules. RecalcSpacing sets Height, on which the inherited layout and drawing build; a rule
 * also keeps the width of its last layout for drawing.
 */
#include "viewer/Spacers.h"

using lunet::MulDiv;

namespace {

int scaledHeight(const TSectionList *Doc, int pixelsAt12)
{
    // At 18 points, 14 pixels become 14 * 18 / 12 = 21; without a document the height stays
    // unscaled.
    return MulDiv(pixelsAt12, Doc ? Doc->DefFontSize : 12, 12);
}

int headingPixels(int level)
{
    constexpr int byLevel[] = {16, 12, 10, 8, 6, 4};
    // Levels outside 1 to 6 get 8 pixels, the same as level 4.
    return level >= 1 && level <= 6 ? byLevel[level - 1] : 8;
}

} // namespace

std::unique_ptr<TSectionBase> TParagraphSpace::CreateClone(TSectionList *AMaster) const
{
    return std::make_unique<TParagraphSpace>(AMaster, *this);
}

void TParagraphSpace::RecalcSpacing() { Height = scaledHeight(Document, 14); }

std::unique_ptr<TSectionBase> THeadingSpace::CreateClone(TSectionList *AMaster) const
{
    return std::make_unique<THeadingSpace>(AMaster, *this);
}

void THeadingSpace::RecalcSpacing() { Height = scaledHeight(Document, headingPixels(HeadingLevel)); }

std::unique_ptr<TSectionBase> THorzLine::CreateClone(TSectionList *AMaster) const
{
    return std::make_unique<THorzLine>(AMaster, *this);
}

void THorzLine::RecalcSpacing() { Height = scaledHeight(Document, 20); }

int THorzLine::LayoutSection(lunet::TCanvas &Canvas, int Y, int Width, int &MaxWidth, int &Curs)
{
    // DrawSection takes the rule's length from here, not from its own Width. Clones start at 0, so
    // they need a layout before they are drawn.
    RuleWidth = Width;
    return TSectionBase::LayoutSection(Canvas, Y, Width, MaxWidth, Curs);
}

int THorzLine::DrawSection(lunet::TCanvas &Canvas, const lunet::TRect &ARect, int Width, int X,
                           int Y)
{
    const int result = TSectionBase::DrawSection(Canvas, ARect, Width, X, Y);
    // Without a document there are no colours to draw with, but the base's result is still
    // returned.
    if (Y + Height < ARect.Top || Y >= ARect.Bottom || !Document)
        return result;

    const int middle = Y + Height / 2;
    const int left = X + 10;
    const int right = X + RuleWidth - 10;
    const bool engraved = Document->BackgroundColor == lunet::clBtnFace ||
                          (Document->ImagesOn && Document->BackgroundBitmap);
    // Shadow on the left and top, highlight on the right and bottom make a sunken groove two
    // pixels high. The second colour continues from the pen position the first one left.
    if (engraved) {
        Canvas.Pen().SetColor(lunet::clBtnShadow);
        Canvas.MoveTo(left, middle + 2);
        Canvas.LineTo(left, middle);
        Canvas.LineTo(right, middle);
        Canvas.Pen().SetColor(lunet::clBtnHighlight);
        Canvas.LineTo(right, middle + 2);
        Canvas.LineTo(left, middle + 2);
    } else {
        Canvas.Pen().SetColor(Document->DefFontColor);
        Canvas.MoveTo(left, middle);
        Canvas.LineTo(right, middle);
    }
    return result;
}
