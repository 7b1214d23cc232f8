#include "viewer/Fonts.h"

#include "platform/TextMetrics.h"
#include "viewer/Document.h"

#include <algorithm>
#include <typeinfo>

namespace {

int scaledSize(const TSectionList &Doc, int points) { return lunet::MulDiv(points, Doc.DefFontSize, 12); }

} // namespace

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

void TMyFont::SetNominalSize(const TSectionList &Doc, int Points)
{
    NominalSize = Points;
    SetSize(scaledSize(Doc, Points));
}

void TMyFont::ApplyDocumentFont(const TSectionList &Doc, lunet::TColor Color)
{
    SetName(FixedPitch ? Doc.DefPreFontName : Doc.DefFontName);
    SetSize(scaledSize(Doc, NominalSize));
    SetColor(Color);
}

TFontObj::TFontObj(std::unique_ptr<TMyFont> AFont, int ACharPos)
    : CharPos(ACharPos), Font(std::move(AFont))
{
    Font->OnChange = [this] { MeasureFont(); };
    MeasureFont();
}

std::unique_ptr<TFontObj> TFontObj::CreateClone(const TFontObj &Source)
{
    std::unique_ptr<TFontObj> clone(new TFontObj);
    clone->CharPos = Source.CharPos;
    clone->Font = std::make_unique<TMyFont>();
    clone->Font->Assign(*Source.Font);
    clone->LinkURL = Source.LinkURL;
    clone->MeasureFont();
    return clone;
}

TFontObj::~TFontObj()
{
    if (Font)
        Font->OnChange = nullptr;
}

void TFontObj::MeasureFont()
{
    const auto metric = lunet::ScreenMetrics().Measure(*Font);
    LineSpacing = metric->Height() + metric->ExternalLeading;
    CharHeight = metric->Height();
    Descent = metric->Descent;
    Overhang = metric->Overhang;
}

void TFontObj::RefreshFromDocument(const TSectionList &Doc)
{
    Font->ApplyDocumentFont(Doc, LinkURL ? Doc.DefHotSpotColor : Doc.DefFontColor);
}

std::unique_ptr<TFontList> TFontList::CreateClone(const TFontList &Source)
{
    auto clone = std::make_unique<TFontList>();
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
    return PartitionPoint([Pos](const TFontObj *run) { return run->CharPos < Pos; });
}

int TFontList::IndexAtPos(int Pos) const
{
    // The run that starts at Pos, else the one before the first run past Pos.
    const int i = FirstAtOrAfter(Pos);
    if (i < Count() && (*this)[i]->CharPos == Pos)
        return i;
    return i - 1;
}

TMyFont *TFontList::FontAtPos(int Pos, int &AOverhang) const
{
    int index = 0;
    TFontObj *run = RunAtPos(Pos, index);
    if (!run)
        return nullptr;
    AOverhang = run->Overhang;
    return run->Font.get();
}

TFontObj *TFontList::RunAtPos(int Pos, int &Index) const
{
    Index = Count() == 0 ? -1 : std::max(0, IndexAtPos(Pos));
    return Index < 0 ? nullptr : (*this)[Index];
}

int TFontList::CharsToNextRun(int Pos, int TextLen) const
{
    int i = FirstAtOrAfter(Pos);
    if (i < Count() && (*this)[i]->CharPos == Pos)
        ++i;
    return i < Count() ? (*this)[i]->CharPos - Pos : TextLen - Pos;
}
