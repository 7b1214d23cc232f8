// Pictures in running text. An IMG tag becomes a TImageObj that stands in its
// section's text as the placeholder character 4. The image keeps what the tag
// said, asks the document for its bitmap the first time it is measured while
// images are shown, tells layout how much room it takes and draws itself:
// the bitmap, or a stand-in picture with the ALT text in a frame while images
// are off or the picture could not be had, framed in the link colour when it
// is a link.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "viewer/HtmlUtils.h"

#include <QByteArray>

#include <memory>
#include <optional>

class TFontObj;
class TMyFont;
class TSectionList;

enum TImageAlign { iaTop = 0, iaMiddle = 1, iaBottom = 2 };

class TImageObj {
public:
    // From the attributes of the IMG tag; a repeated attribute takes its last value.
    TImageObj(int ACharPos, const TAttributeList &Attributes);
    // The copy for printing: a bitmap of its own (empty when Other had none),
    // no document.
    explicit TImageObj(const TImageObj &Other);
    TImageObj &operator=(const TImageObj &) = delete;

    // Gets the bitmap when it is due and sets BoxWidth and BoxHeight; Font
    // is the font of the run that holds the placeholder.
    void MeasureImage(TSectionList *Doc, lunet::TCanvas &Canvas, const TMyFont &Font);
    // Draws with the left edge at X in a line whose text line starts at TopY
    // and whose baseline is BaseY. The canvas font is Run's font.
    void DrawImage(lunet::TCanvas &Canvas, int X, int TopY, int BaseY, const TFontObj &Run) const;

    // The bitmap held: null until requested; the shared error picture when
    // the request failed.
    const lunet::TBitmap *ImageBitmap() const { return bitmap_; }
    bool HoldsErrorBitmap() const;

    int CharPos = 0;
    int BoxHeight = 0;
    int BoxWidth = 0;
    std::optional<QByteArray> Source;
    std::optional<QByteArray> AltText;
    int VAlign = iaBottom;
    bool NoBorder = false;
    TSectionList *Document = nullptr; // the document last measured for

private:
    bool ImagesShown() const;
    // The picture drawn or measured now.
    const lunet::TBitmap &ShownBitmap() const;
    bool ShowsAltText(const lunet::TBitmap &Shown) const;

    const lunet::TBitmap *bitmap_ = nullptr;
    std::unique_ptr<lunet::TBitmap> owned_;
};

// The images of a section in the order of their positions; owns them. The
// lookups by position are binary searches, so a paragraph of many pictures
// costs no more per picture than one of a few.
class TImageList : public TFreeList<TImageObj> {
public:
    TImageList() = default;
    // A copy of every image of Source, in order.
    explicit TImageList(const TImageList &Source);

    // The first image at Pos, or null.
    TImageObj *ImageAtPos(int Pos) const;
    // BoxHeight and VAlign of the image at Pos; -1 when none (VAlign untouched).
    int ImageHeightAt(int Pos, int &VAlign) const;
    // BoxWidth of the image at Pos; -1 when none.
    int ImageWidthAt(int Pos) const;
    // Characters from Pos to the first image at or after it; 9999 when none.
    int CharsToNextImage(int Pos) const;
    // The index of the first image at or after Pos (Count() when none is).
    int FirstAtOrAfter(int Pos) const;
};
