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
#include "platform/TextMetrics.h"
#include "viewer/HtmlUtils.h"

#include <QByteArray>

#include <memory>
#include <utility>
#include <vector>

class TSectionList;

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

    // Keeps a measurement of this font that a run takes, once for equal
    // ones, and answers its index: a run holds that in place of the
    // measurement, valid as long as the font.
    int KeepMetric(std::shared_ptr<const lunet::TTextMetric> Metric) const;
    const lunet::TTextMetric &KeptMetric(int Index) const { return *keptMetrics_[size_t(Index)]; }

    int NominalSize = 0;
    // Takes the document's fixed-pitch face (not Qt's pitch flag).
    bool FixedPitch = false;

private:
    friend class TFontRef;

    mutable std::vector<std::shared_ptr<const lunet::TTextMetric>> keptMetrics_;
    // Kept by its TFontRefs: they count here and this holds it for them.
    // A copy of the font is a new font that no reference holds yet.
    struct THeld {
        int Refs = 0;
        std::shared_ptr<TMyFont> Self;
        THeld() = default;
        THeld(const THeld &) {}
        THeld &operator=(const THeld &) { return *this; }
    };
    mutable THeld held_;
};

// A font kept alive, as a shared_ptr would, in one pointer: the font
// counts its holders and holds itself for them, so the many runs of a page
// cost no control block apiece. Fonts are used on the GUI thread only.
class TFontRef {
public:
    TFontRef() = default;
    TFontRef(const std::shared_ptr<TMyFont> &AFont) : font_(AFont.get())
    {
        if (font_ && font_->held_.Refs++ == 0)
            font_->held_.Self = AFont;
    }
    TFontRef(const TFontRef &Other) : font_(Other.font_)
    {
        if (font_)
            ++font_->held_.Refs;
    }
    TFontRef(TFontRef &&Other) noexcept : font_(std::exchange(Other.font_, nullptr)) {}
    TFontRef &operator=(TFontRef Other) noexcept
    {
        std::swap(font_, Other.font_);
        return *this;
    }
    ~TFontRef() { Release(); }

    TMyFont *get() const { return font_; }
    TMyFont *operator->() const { return font_; }
    TMyFont &operator*() const { return *font_; }
    explicit operator bool() const { return font_ != nullptr; }

private:
    void Release() noexcept
    {
        if (font_ && --font_->held_.Refs == 0) {
            // The last holder: the font may go with its own pointer to itself.
            std::shared_ptr<TMyFont> self = std::move(font_->held_.Self);
        }
        font_ = nullptr;
    }

    TMyFont *font_ = nullptr;
};

// The one shared font equal to Font with StyleFlags added. Its owners must
// not change it.
std::shared_ptr<TMyFont> SharedFont(const TMyFont &Font, lunet::TFontStyles StyleFlags = 0);
// The shared font equal to Font with the document's face, scaled size and Color.
std::shared_ptr<TMyFont> SharedDocumentFont(const TMyFont &Font, const TSectionList &Doc,
                                            lunet::TColor Color);

// The link of a run: none, or the HREF. Read like std::optional<QByteArray>,
// it takes one pointer, as most runs lie outside links.
class TRunLink {
public:
    TRunLink() = default;
    TRunLink(const TRunLink &Other) { *this = Other; }
    TRunLink(TRunLink &&) noexcept = default;
    TRunLink &operator=(const TRunLink &Other)
    {
        if (this != &Other)
            url_ = Other.url_ ? std::make_unique<QByteArray>(*Other.url_) : nullptr;
        return *this;
    }
    TRunLink &operator=(TRunLink &&) noexcept = default;
    TRunLink &operator=(const QByteArray &URL)
    {
        url_ = std::make_unique<QByteArray>(URL);
        return *this;
    }

    bool has_value() const { return url_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    const QByteArray &operator*() const { return *url_; }
    const QByteArray *operator->() const { return url_.get(); }
    QByteArray value_or(const QByteArray &Otherwise) const { return url_ ? *url_ : Otherwise; }
    void reset() { url_.reset(); }
    friend bool operator==(const TRunLink &Link, const QByteArray &URL)
    {
        return Link.url_ && *Link.url_ == URL;
    }

private:
    std::unique_ptr<QByteArray> url_;
};

// One run of a section's text. Positions are within the section's text.
// Runs are kept by value in their list: a run whose font it watches points
// that font at its new place whenever it moves.
class TFontObj {
public:
    // Takes AFont and measures it again at every change.
    TFontObj(std::unique_ptr<TMyFont> AFont, int ACharPos);
    // A run in a shared font, measured now.
    TFontObj(TFontRef AFont, int ACharPos);
    // A copy measured once; its font is not watched.
    static std::unique_ptr<TFontObj> CreateClone(const TFontObj &Source);
    ~TFontObj() { Unwatch(); }
    TFontObj(TFontObj &&Other) noexcept
        : CharPos(Other.CharPos), metric_(Other.metric_), watched_(Other.watched_),
          Font(std::move(Other.Font)), LinkURL(std::move(Other.LinkURL))
    {
        Other.watched_ = 0;
        if (watched_)
            Watch();
    }
    TFontObj &operator=(TFontObj &&Other) noexcept;
    TFontObj(const TFontObj &) = delete;
    TFontObj &operator=(const TFontObj &) = delete;

    void MeasureFont();
    // Takes another shared font and measures it.
    void ShareFont(TFontRef AFont);
    // The document's face, scaled size, and link or text colour.
    void RefreshFromDocument(const TSectionList &Doc);
    // The last measurement of Font, kept for line heights and the section's text extents.
    const lunet::TTextMetric &Metric() const { return Font->KeptMetric(metric_); }
    int LineSpacing() const { return Metric().Height() + Metric().ExternalLeading; } // cell plus leading
    int CharHeight() const { return Metric().Height(); }
    int Descent() const { return Metric().Descent; }
    int GetOverhang() const { return Metric().Overhang; }
    int GetLineSpacing(int &ADescent) const
    {
        ADescent = Descent();
        return LineSpacing();
    }

    int CharPos = 0;

private:
    // Beside CharPos, where they take no room of their own.
    unsigned metric_ : 31 = 0; // the index of the measurement Font keeps
    unsigned watched_ : 1 = 0;

public:
    TFontRef Font;
    TRunLink LinkURL; // the HREF, or none outside links

private:
    TFontObj() = default;
    void Watch();
    void Unwatch()
    {
        if (watched_)
            StopWatching();
    }
    void StopWatching();
};

// The runs of a section in ascending CharPos; the first starts at 0. The
// runs lie in one array: a pointer to a run holds until the next Add.
class TFontList {
public:
    // Walks the runs as pointers: for (TFontObj *run : list).
    using Iterator = TPointerWalk<TFontObj>;

    TFontList() = default;
    TFontList(const TFontList &) = delete;
    TFontList &operator=(const TFontList &) = delete;
    static std::unique_ptr<TFontList> CreateClone(const TFontList &Source);

    int Count() const { return runs_.size(); }
    TFontObj *operator[](int Index) const { return &runs_.at(Index); }
    TFontObj *First() const { return runs_.empty() ? nullptr : runs_.data(); }
    TFontObj *Last() const { return runs_.empty() ? nullptr : runs_.data() + runs_.size() - 1; }
    // Takes the run; answers its index.
    int Add(TFontObj &&Run)
    {
        runs_.emplace_back(std::move(Run));
        return Count() - 1;
    }
    int Add(std::unique_ptr<TFontObj> Run) { return Add(std::move(*Run)); }
    // A run in a shared font, measured now, made in its place.
    int Add(TFontRef AFont, int ACharPos)
    {
        runs_.emplace_back(std::move(AFont), ACharPos);
        return Count() - 1;
    }
    // Gives back the room of runs no longer to come (the builder is done).
    void Squeeze() { runs_.shrink_to_fit(); }
    Iterator begin() const { return Iterator(runs_.data()); }
    Iterator end() const { return Iterator(runs_.data() + runs_.size()); }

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

    // The list hands out runs to change, as its owner's sections do.
    mutable TCompactArray<TFontObj> runs_;
};
