/*
 * Measures and paints pictures in running text and finds them by character position. MeasureImage
 * fetches the bitmap and fixes the box size, and DrawImage relies on that box, so an image is
 * measured before it is drawn and again when the images setting changes. Both take their picture
 * from ShownBitmap, which keeps the measured and the painted picture the same. The list lookups
 * need the images in ascending CharPos order.
 */
#include "viewer/InlineImages.h"

#include "viewer/Document.h"
#include "viewer/Fonts.h"

#include <algorithm>

using lunet::TBitmap;
using lunet::TCanvas;

namespace {

// Stands in for a shared picture that has not been loaded.
const TBitmap &orEmpty(const TBitmap *bitmap)
{
    // Static because a reference to it is returned; a plain local would be gone by then.
    static const TBitmap empty;
    return bitmap ? *bitmap : empty;
}

} // namespace

// ---- TImageObj ----------------------------------------------------------

TImageObj::TImageObj(int ACharPos, const TAttributeList &Attributes) : CharPos(ACharPos)
{
    for (const TAttribute *attribute : Attributes) {
        if (!attribute)
            continue;
        switch (attribute->Which) {
        case symSrc:
            Source = attribute->Text;
            break;
        case symAlt:
            AltText = attribute->Text;
            break;
        case symAlign: {
            // Any other word leaves VAlign as it is, iaBottom unless an earlier ALIGN changed it.
            const QByteArray align = attribute->Text.toUpper();
            if (align == "TOP")
                VAlign = iaTop;
            else if (align == "MIDDLE")
                VAlign = iaMiddle;
            break;
        }
        case symBorder:
            NoBorder = attribute->Value == 0;
            break;
        default:
            break;
        }
    }
}

// bitmap_ is never null in the copy, so MeasureImage does not request the picture again.
TImageObj::TImageObj(const TImageObj &Other)
    : CharPos(Other.CharPos), BoxHeight(Other.BoxHeight), BoxWidth(Other.BoxWidth),
      Source(Other.Source), AltText(Other.AltText), VAlign(Other.VAlign),
      NoBorder(Other.NoBorder), owned_(std::make_unique<TBitmap>(orEmpty(Other.bitmap_)))
{
    // Even a copy of the error picture is a picture of its own.
    bitmap_ = owned_.get();
}

// The null test matters when ErrorImageBitmap is null too: two nulls would otherwise count as a
// match.
bool TImageObj::HoldsErrorBitmap() const { return bitmap_ && bitmap_ == ErrorImageBitmap; }

bool TImageObj::ImagesShown() const { return Document && Document->ImagesOn; }

const TBitmap &TImageObj::ShownBitmap() const
{
    if (ImagesShown() && bitmap_)
        return *bitmap_;
    return orEmpty(DefImageBitmap);
}

bool TImageObj::ShowsAltText(const TBitmap &Shown) const
{
    return AltText && (!ImagesShown() || &Shown == ErrorImageBitmap);
}

void TImageObj::MeasureImage(TSectionList *Doc, TCanvas &Canvas, const TMyFont &Font)
{
    // Set first, because ImagesShown reads Document.
    Document = Doc;
    if (ImagesShown() && !bitmap_) {
        // Asked once: a failure keeps the error picture until the page is built again.
        owned_ = Doc->RequestBitmap(Source);
        bitmap_ = owned_ ? owned_.get() : ErrorImageBitmap;
    }
    const TBitmap &shown = ShownBitmap();
    // The two extra rows are for the frame: a picture 30 high gets a box of 32 and is painted one
    // row below its top.
    BoxHeight = shown.Height() + 2;
    BoxWidth = shown.Width();
    if (ShowsAltText(shown)) {
        Canvas.Font().Assign(Font);
        BoxWidth += Canvas.TextWidth(*AltText) + 4;
        BoxHeight = std::max(BoxHeight, Canvas.TextHeight(*AltText));
    }
}

void TImageObj::DrawImage(TCanvas &Canvas, int X, int TopY, int BaseY, const TFontObj &Run) const
{
    const TBitmap &shown = ShownBitmap();
    Canvas.Brush().SetStyle(lunet::TBrushStyle::bsClear);

    int top = 0; // the top of the box
    int paintY = 0;
    switch (VAlign) {
    case iaTop:
        top = TopY;
        paintY = top + 1;
        break;
    case iaMiddle:
        // Centres the box on the text: baseline 100, descent 4, character height 16 and box 32
        // give 100 + 4 - 8 - 16 = 80, so box and text share the middle 96.
        top = BaseY + Run.Descent() - Run.CharHeight() / 2 - BoxHeight / 2;
        paintY = top + 1;
        break;
    default:
        top = BaseY - BoxHeight + 1;
        paintY = BaseY - BoxHeight + 2;
        break;
    }
    Canvas.Draw(X, paintY, shown);

    const auto frame = [&] {
        Canvas.Pen().SetColor(Run.Font->Color());
        Canvas.Rectangle(X, top, X + BoxWidth, top + BoxHeight);
    };
    if (ShowsAltText(shown)) {
        // The distance from the bottom of the box up to the baseline that centres the ALT text:
        // box 32, character height 16 and descent 4 give 12.
        const int lift = BoxHeight / 2 - Run.CharHeight() / 2 + Run.Descent();
        const int baseline = VAlign == iaBottom ? BaseY - lift : top + BoxHeight - lift;
        Canvas.Pen().SetColor(Run.Font->Color());
        Canvas.TextOut(X + shown.Width() + 2, baseline, *AltText);
        frame();
    } else if (Run.LinkURL && !(ImagesShown() && NoBorder && &shown != ErrorImageBitmap)) {
        frame();
    }
}

// ---- TImageList ---------------------------------------------------------

TImageList::TImageList(const TImageList &Source)
{
    for (const TImageObj *image : Source)
        Add(std::make_unique<TImageObj>(*image));
}

int TImageList::FirstAtOrAfter(int Pos) const
{
    // The binary search needs ascending positions. For images at 3, 8 and 8, Pos 5 gives index 1,
    // the first of the two equals.
    return PartitionPoint([Pos](const TImageObj *image) { return image->CharPos < Pos; });
}

TImageObj *TImageList::ImageAtPos(int Pos) const
{
    const int i = FirstAtOrAfter(Pos);
    return i < Count() && (*this)[i]->CharPos == Pos ? (*this)[i] : nullptr;
}

int TImageList::ImageHeightAt(int Pos, int &VAlign) const
{
    const TImageObj *image = ImageAtPos(Pos);
    if (!image)
        return -1;
    VAlign = image->VAlign;
    return image->BoxHeight;
}

int TImageList::ImageWidthAt(int Pos) const
{
    const TImageObj *image = ImageAtPos(Pos);
    return image ? image->BoxWidth : -1;
}

int TImageList::CharsToNextImage(int Pos) const
{
    const int i = FirstAtOrAfter(Pos);
    return i < Count() ? (*this)[i]->CharPos - Pos : 9999;
}
