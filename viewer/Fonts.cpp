#include "viewer/Fonts.h"

#include "platform/TextMetrics.h"
#include "viewer/Document.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {

// With DefFontSize 18, 10 nominal points become 10 * 18 / 12 = 15.
int scaledSize(const TSectionList &Doc, int points) { return lunet::MulDiv(points, Doc.DefFontSize, 12); }

// Style is compared in place of b's own style, so that a styled font is
// looked up without being built.
bool sameFont(const TMyFont &a, const TMyFont &b, lunet::TFontStyles style)
{
    return a.Size() == b.Size() && a.Style() == style && a.Color() == b.Color()
        && a.NominalSize == b.NominalSize && a.FixedPitch == b.FixedPitch
        && (a.Name().isSharedWith(b.Name()) || a.Name() == b.Name());
}

size_t hashOf(const TMyFont &font, lunet::TFontStyles style)
{
    return qHashMulti(0, font.Name(), font.Size(), style, font.Color(), font.NominalSize,
                      font.FixedPitch);
}

// A shared font with its measurement on the real screen, which never changes:
// the runs in it need not ask the screen again.
class TSharedFont : public TMyFont {
public:
    mutable std::shared_ptr<const lunet::TTextMetric> ScreenMetric;
};

// The shared fonts by hash. Fonts no run holds any more are dropped when the
// table grows, so it keeps about as many fonts as the documents use.
class TFontTable {
public:
    // The shared font equal to font with style in place of its own.
    std::shared_ptr<TMyFont> Find(const TMyFont &font, lunet::TFontStyles style)
    {
        // A page switches between a handful of fonts, run after run: the
        // last few found answer most calls without hashing.
        for (const auto &shared : recent_)
            if (shared && sameFont(*shared, font, style))
                return shared;
        std::vector<std::shared_ptr<TMyFont>> &bucket = fonts_[hashOf(font, style)];
        for (const auto &shared : bucket)
            if (sameFont(*shared, font, style))
                return remembered(shared);
        if (++count_ > limit_)
            DropUnused();
        std::shared_ptr<TMyFont> fresh = std::make_shared<TSharedFont>();
        fresh->Assign(font);
        fresh->SetStyle(style);
        fonts_[hashOf(font, style)].push_back(fresh);
        return remembered(fresh);
    }

private:
    const std::shared_ptr<TMyFont> &remembered(const std::shared_ptr<TMyFont> &shared)
    {
        std::shared_ptr<TMyFont> &slot = recent_[next_];
        next_ = (next_ + 1) % recent_.size();
        return slot = shared;
    }

    void DropUnused()
    {
        // A recent font has a second owner here and stays.
        count_ = 0;
        for (auto it = fonts_.begin(); it != fonts_.end();) {
            auto &bucket = it->second;
            std::erase_if(bucket, [](const auto &shared) { return shared.use_count() == 1; });
            count_ += bucket.size();
            it = bucket.empty() ? fonts_.erase(it) : std::next(it);
        }
        limit_ = std::max<size_t>(256, 2 * count_);
    }

    std::unordered_map<size_t, std::vector<std::shared_ptr<TMyFont>>> fonts_;
    std::array<std::shared_ptr<TMyFont>, 8> recent_;
    size_t next_ = 0;
    size_t count_ = 0;
    size_t limit_ = 256;
};

// The viewer builds and lays out documents on the GUI thread only.
TFontTable &fontTable()
{
    static auto *table = new TFontTable;
    return *table;
}

} // namespace

std::shared_ptr<TMyFont> SharedFont(const TMyFont &Font, lunet::TFontStyles StyleFlags)
{
    return fontTable().Find(Font, Font.Style() | StyleFlags);
}

std::shared_ptr<TMyFont> SharedDocumentFont(const TMyFont &Font, const TSectionList &Doc,
                                            lunet::TColor Color)
{
    TMyFont refreshed;
    refreshed.Assign(Font);
    refreshed.ApplyDocumentFont(Doc, Color);
    return fontTable().Find(refreshed, refreshed.Style());
}

void TMyFont::Assign(const lunet::TFont &Source)
{
    // Fonts are copied from fonts of the same class nearly always: the type
    // check answers those without the cost of a dynamic cast.
    const auto *source = typeid(Source) == typeid(TMyFont) ? static_cast<const TMyFont *>(&Source)
                                                           : dynamic_cast<const TMyFont *>(&Source);
    if (source) {
        NominalSize = source->NominalSize;
        FixedPitch = source->FixedPitch;
    }
    lunet::TFont::Assign(Source);
}

int TMyFont::KeepMetric(std::shared_ptr<const lunet::TTextMetric> Metric) const
{
    // The screen answers a font with the same measurement every time; a
    // stand-in may answer with a new but equal one.
    for (size_t i = 0; i < keptMetrics_.size(); ++i)
        if (keptMetrics_[i] == Metric)
            return int(i);
    for (size_t i = 0; i < keptMetrics_.size(); ++i) {
        const lunet::TTextMetric &kept = *keptMetrics_[i];
        if (kept.Ascent == Metric->Ascent && kept.Descent == Metric->Descent
            && kept.ExternalLeading == Metric->ExternalLeading && kept.Overhang == Metric->Overhang
            && kept.Advances == Metric->Advances)
            return int(i);
    }
    keptMetrics_.push_back(std::move(Metric));
    return int(keptMetrics_.size() - 1);
}

void TMyFont::SetNominalSize(const TSectionList &Doc, int Points)
{
    NominalSize = Points;
    SetSize(scaledSize(Doc, Points));
}

void TMyFont::ApplyDocumentFont(const TSectionList &Doc, lunet::TColor Color)
{
    SetName(FixedPitch ? Doc.DefPreFontName : Doc.DefFontName);
    // Scaling starts from NominalSize, not the current size, so repeated refreshes do not
    // compound.
    SetSize(scaledSize(Doc, NominalSize));
    SetColor(Color);
}

TFontObj::TFontObj(std::unique_ptr<TMyFont> AFont, int ACharPos)
    : CharPos(ACharPos), watched_(1), Font(std::shared_ptr<TMyFont>(std::move(AFont)))
{
    Watch();
    MeasureFont();
}

TFontObj::TFontObj(TFontRef AFont, int ACharPos)
    : CharPos(ACharPos), Font(std::move(AFont))
{
    MeasureFont();
}

TFontObj &TFontObj::operator=(TFontObj &&Other) noexcept
{
    if (this != &Other) {
        Unwatch();
        CharPos = Other.CharPos;
        Font = std::move(Other.Font);
        metric_ = Other.metric_;
        LinkURL = std::move(Other.LinkURL);
        watched_ = Other.watched_;
        Other.watched_ = 0;
        Watch();
    }
    return *this;
}

std::unique_ptr<TFontObj> TFontObj::CreateClone(const TFontObj &Source)
{
    std::unique_ptr<TFontObj> clone(new TFontObj);
    clone->CharPos = Source.CharPos;
    clone->Font = std::make_shared<TMyFont>();
    clone->Font->Assign(*Source.Font);
    clone->LinkURL = Source.LinkURL;
    clone->MeasureFont();
    return clone;
}

void TFontObj::Watch()
{
    // The change handler holds no more than this pointer: it is set in place.
    if (watched_ && Font)
        Font->OnChange = [this] { MeasureFont(); };
}

void TFontObj::StopWatching()
{
    if (Font)
        Font->OnChange = nullptr;
    watched_ = 0;
}

namespace {

std::shared_ptr<const lunet::TTextMetric> measured(const TMyFont &font)
{
    lunet::TTextMetrics &screen = lunet::ScreenMetrics();
    if (typeid(font) != typeid(TSharedFont) || typeid(screen) != typeid(lunet::TScreenTextMetrics))
        return screen.Measure(font);
    const auto &shared = static_cast<const TSharedFont &>(font);
    if (!shared.ScreenMetric)
        shared.ScreenMetric = screen.Measure(font);
    return shared.ScreenMetric;
}

} // namespace

void TFontObj::MeasureFont()
{
    metric_ = unsigned(Font->KeepMetric(measured(*Font)));
}

void TFontObj::ShareFont(TFontRef AFont)
{
    Unwatch();
    Font = std::move(AFont);
    MeasureFont();
}

void TFontObj::RefreshFromDocument(const TSectionList &Doc)
{
    const lunet::TColor color = LinkURL ? Doc.DefHotSpotColor : Doc.DefFontColor;
    if (watched_)
        Font->ApplyDocumentFont(Doc, color);
    else
        ShareFont(SharedDocumentFont(*Font, Doc, color));
}

std::unique_ptr<TFontList> TFontList::CreateClone(const TFontList &Source)
{
    auto clone = std::make_unique<TFontList>();
    clone->runs_.reserve(Source.runs_.size());
    for (const TFontObj *run : Source)
        clone->Add(TFontObj::CreateClone(*run));
    return clone;
}

void TFontList::RefreshRuns(const TSectionList &Doc)
{
    for (TFontObj *run : *this)
        run->RefreshFromDocument(Doc);
}

int TFontList::FirstAtOrAfter(int Pos) const
{
    const TFontObj *runs = runs_.data();
    const TFontObj *at = std::partition_point(runs, runs + Count(),
                                              [Pos](const TFontObj &run) { return run.CharPos < Pos; });
    return int(at - runs);
}

int TFontList::IndexAtPos(int Pos) const
{
    // The run that starts at Pos, else the one before the first run past Pos.
    const int i = FirstAtOrAfter(Pos);
    if (i < Count() && runs_.data()[i].CharPos == Pos)
        return i;
    return i - 1;
}

TMyFont *TFontList::FontAtPos(int Pos, int &AOverhang) const
{
    int index = 0;
    TFontObj *run = RunAtPos(Pos, index);
    if (!run)
        return nullptr;
    AOverhang = run->GetOverhang();
    return run->Font.get();
}

TFontObj *TFontList::RunAtPos(int Pos, int &Index) const
{
    Index = Count() == 0 ? -1 : std::max(0, IndexAtPos(Pos));
    return Index < 0 ? nullptr : &runs_.data()[Index];
}

int TFontList::CharsToNextRun(int Pos, int TextLen) const
{
    int i = FirstAtOrAfter(Pos);
    if (i < Count() && runs_.data()[i].CharPos == Pos)
        ++i;
    return i < Count() ? runs_.data()[i].CharPos - Pos : TextLen - Pos;
}
