// The viewer's fonts and font runs. A document never stores a fixed font
// size: every font remembers its nominal size (its size at a default size of
// 12 points) and whether it takes the document's fixed-pitch face, so a new
// default size, face or colour rebuilds every font without parsing again.
//
// A run (TFontObj) is the font in force from one character of a section's
// text to the start of the next run, with the link it belongs to and the
// font's metrics, measured on the screen whenever the font changes and kept,
// so that line breaking and drawing never ask the device.
//
// The runs a document builds share their fonts: equal fonts are one object
// (SharedFont), which is never changed while shared; a run that needs another
// font takes another shared one. Only a run made from a font of its own
// watches that font for changes.
#pragma once

#include "platform/Font.h"
#include "platform/Gdi.h"
#include "viewer/HtmlUtils.h"

#include <QByteArray>

#include <memory>
#include <optional>

class TSectionList;
namespace lunet {
struct TTextMetric;
}

class TMyFont : public lunet::TFont {
public:
    // From a TMyFont also NominalSize and FixedPitch; from any font face,
    // size, colour and style.
    void Assign(const lunet::TFont &Source) override;
    // NominalSize := Points; the size := Points scaled by DefFontSize / 12.
    void SetNominalSize(const TSectionList &Doc, int Points);
    // The document's fixed-pitch or proportional face, the scaled nominal
    // size and Color.
    void ApplyDocumentFont(const TSectionList &Doc, lunet::TColor Color);

    int NominalSize = 0;
    // Takes the document's fixed-pitch face (not Qt's pitch flag).
    bool FixedPitch = false;
};

// The one shared font equal to Font with StyleFlags added. Its owners must
// not change it.
std::shared_ptr<TMyFont> SharedFont(const TMyFont &Font, lunet::TFontStyles StyleFlags = 0);
// The shared font equal to Font with the document's face, scaled size and Color.
std::shared_ptr<TMyFont> SharedDocumentFont(const TMyFont &Font, const TSectionList &Doc,
                                            lunet::TColor Color);

// One run of a section's text. Positions are within the section's text.
class TFontObj {
public:
    // Takes AFont and measures it again at every change.
    TFontObj(std::unique_ptr<TMyFont> AFont, int ACharPos);
    // A run in a shared font, measured now.
    TFontObj(std::shared_ptr<TMyFont> AFont, int ACharPos);
    // A copy measured once; its font is not watched.
    static std::unique_ptr<TFontObj> CreateClone(const TFontObj &Source);
    ~TFontObj();
    TFontObj(const TFontObj &) = delete;
    TFontObj &operator=(const TFontObj &) = delete;

    void MeasureFont();
    // Takes another shared font and measures it.
    void ShareFont(std::shared_ptr<TMyFont> AFont);
    // The document's face, scaled size, and link or text colour.
    void RefreshFromDocument(const TSectionList &Doc);
    int GetOverhang() const { return Overhang; }
    int GetLineSpacing(int &ADescent) const
    {
        ADescent = Descent;
        return LineSpacing;
    }

    int CharPos = 0;
    std::shared_ptr<TMyFont> Font;
    // The measurement of Font, kept for the section's text extents.
    std::shared_ptr<const lunet::TTextMetric> Metric;
    int LineSpacing = 0; // cell height plus external leading
    int CharHeight = 0;
    int Overhang = 0;
    int Descent = 0;
    std::optional<QByteArray> LinkURL; // the HREF, or none outside links

private:
    TFontObj() = default;
    void Unwatch();

    bool watched_ = false;
};

// The runs of a section in ascending CharPos; the first starts at 0.
class TFontList : public TFreeList<TFontObj> {
public:
    TFontList() = default;
    static std::unique_ptr<TFontList> CreateClone(const TFontList &Source);

    void RefreshRuns(const TSectionList &Doc);
    // The font of the run that holds Pos, with that run's overhang.
    TMyFont *FontAtPos(int Pos, int &AOverhang) const;
    // The run that holds Pos, with its index (null and -1 in an empty list).
    TFontObj *RunAtPos(int Pos, int &Index) const;
    // Characters from Pos to the next run's start, or to TextLen after the last run.
    int CharsToNextRun(int Pos, int TextLen) const;

private:
    // The first run that starts at or after Pos (Count() when none does).
    int FirstAtOrAfter(int Pos) const;
    int IndexAtPos(int Pos) const;
};
