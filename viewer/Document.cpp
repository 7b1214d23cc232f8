/*
 * Holds an HTML document as a vertical stack of sections and answers layout, drawing, search and
 * hit-test requests on it. TSectionBase supplies neutral answers for a section that has no text,
 * links or lines. TCell owns a run of sections and passes each request on to them, turning cell
 * heights into section heights on the way; TSectionList is the outermost cell and adds the
 * defaults, forms, selection and images that the whole document shares. Hit tests add up the
 * sections' Height values, so they need a layout first. InitHtmlsubs and DoneHtmlsubs bracket the
 * use of the shared pictures.
 */
#include "viewer/Document.h"

#include "platform/AnsiCodec.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "viewer/ImageLoading.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <unordered_map>

using lunet::TBitmap;
using lunet::TCanvas;
using lunet::TColor;
using lunet::TRect;

// ---- TSectionBase -------------------------------------------------------

TSectionBase::TSectionBase(TSectionList *, const TSectionBase &T) : Height(T.Height) {}

// The clone belongs to the caller and has no document until AddSection gives it one. A derived
// section that does not override this is copied as a plain TSectionBase with the same height.
std::unique_ptr<TSectionBase> TSectionBase::CreateClone(TSectionList *AMaster) const
{
    return std::make_unique<TSectionBase>(AMaster, *this);
}

// Notes where the section starts in the document's character count and leaves Curs alone, as it
// holds no characters itself. It claims the full width offered.
int TSectionBase::LayoutSection(TCanvas &, int, int Width, int &MaxWidth, int &Curs)
{
    FirstChar = Curs;
    MaxWidth = Width;
    return Height;
}

// Returns the Y at which the next section starts; TCell::DrawCell relies on that to chain the
// sections.
int TSectionBase::DrawSection(TCanvas &, const TRect &, int, int, int Y)
{
    Top = Y;
    return Y + Height;
}

bool TSectionBase::LinkInSection(TCanvas &, int, int, QByteArray &) { return false; }

int TSectionBase::CharPosInSection(TCanvas &, int, int, int &, int &, int &) { return -1; }

int TSectionBase::FindTextInSection(int, const QByteArray &, bool) { return -1; }

bool TSectionBase::CaretPointInSection(TCanvas &, int, int &, int &) { return false; }

namespace {

// The lifetimes asked of sections, by section: most sections are never
// referred to, and pay nothing for it. Sections live on the GUI thread.
std::unordered_map<const TSectionBase *, std::shared_ptr<const void>> &lifetimes()
{
    // Allocated once and never deleted, so a section destroyed late during program exit can still
    // reach the table in its destructor.
    static auto *table = new std::unordered_map<const TSectionBase *, std::shared_ptr<const void>>;
    return *table;
}

} // namespace

// Erasing the entry drops the table's shared pointer, and the weak tokens handed out expire. This
// runs after the destructors of derived classes, so a token still counts as live while those are
// at work.
TSectionBase::~TSectionBase()
{
    auto &table = lifetimes();
    if (!table.empty())
        table.erase(this);
}

std::weak_ptr<const void> TSectionBase::Lifetime() const
{
    // The lookup creates an empty entry on first use, which is then filled. Later calls give out
    // the same token; its value 0 is never read, only whether it still exists.
    std::shared_ptr<const void> &lifetime = lifetimes()[this];
    if (!lifetime)
        lifetime = std::make_shared<int>(0);
    return lifetime;
}

bool TSectionBase::LineTopAtY(int, int &LineTop) const
{
    LineTop = 0;
    return false;
}

void TSectionBase::RefreshFonts() { RecalcSpacing(); }

void TSectionBase::RecalcSpacing() {}

void TSectionBase::WidthRange(TCanvas &, int &Min, int &Max)
{
    Min = 0;
    Max = 0;
}

void TSectionBase::SetDocument(TSectionList *Doc)
{
    // Set first, so that RecalcSpacing already finds the new document.
    Document = Doc;
    RecalcSpacing();
}

// ---- References and anchors ---------------------------------------------

TSectionRef::TSectionRef(TSectionBase *section)
    : section_(section), token_(section ? section->Lifetime() : std::weak_ptr<const void>())
{
}

// Keeps the names sorted bytewise, case included, as Find's binary search requires. The first
// section added under a name wins: after "b", "a" and a second "b" the list holds "a" and the
// first "b".
void TAnchorList::Add(const QByteArray &Name, TSectionBase *Section)
{
    const auto place = std::lower_bound(entries_.begin(), entries_.end(), Name,
                                        [](const Entry &e, const QByteArray &n) { return e.Name < n; });
    if (place != entries_.end() && place->Name == Name)
        return;
    entries_.insert(place, Entry{Name, TSectionRef(Section)});
}

TSectionBase *TAnchorList::Find(const QByteArray &Name) const
{
    const auto place = std::lower_bound(entries_.begin(), entries_.end(), Name,
                                        [](const Entry &e, const QByteArray &n) { return e.Name < n; });
    if (place == entries_.end() || place->Name != Name)
        return nullptr;
    return place->Section.get();
}

// ---- TCell --------------------------------------------------------------

TCell::TCell(TSectionList *AMaster, const TCell &T) : Master(AMaster), DefFontSize(T.DefFontSize)
{
    for (TSectionBase *section : T)
        AddSection(section->CreateClone(AMaster));
}

void TCell::AddSection(std::unique_ptr<TSectionBase> S)
{
    if (!S)
        return;
    TSectionBase *section = S.get();
    // The raw pointer is taken before the move empties S, and the section is in the list by the
    // time it learns its document.
    Add(std::move(S));
    section->SetDocument(Master);
}

void TCell::RefreshFonts()
{
    for (TSectionBase *section : *this)
        section->RefreshFonts();
}

// A Y on a border belongs to the lower section, and sections without height are passed over: with
// heights 20, 0 and 30, Y 20 gives Top 20 and Index 2. At Y 50 the result is null and Top and
// Index keep their old values.
TSectionBase *TCell::SectionAtY(int Y, int &Top, int &Index) const
{
    int top = 0;
    for (int i = 0; i < Count(); ++i) {
        TSectionBase *section = (*this)[i];
        const int bottom = top + section->Height;
        if (bottom > Y) {
            Top = top;
            Index = i;
            return section;
        }
        top = bottom;
    }
    return nullptr;
}

// Each section is laid out where the one above ends: from Y 100, heights 40 and 25 are placed at
// 100 and 140, and the result is 65, not the bottom edge.
int TCell::LayoutCell(TCanvas &Canvas, int Y, int Width, int &MaxWidth, int &Curs)
{
    int total = 0;
    MaxWidth = 0;
    int i = 0;
    while (i < Count()) {
        const int cursBefore = Curs;
        int width = 0;
        int height = 0;
        try {
            height = (*this)[i]->LayoutSection(Canvas, Y + total, Width, width, Curs);
        } catch (const lunet::EProcessError &error) {
            // The section goes, and with it any characters it had counted.
            Curs = cursBefore;
            // Taken out before the message box opens, so nothing that walks the cell meanwhile
            // meets the failed section. The index stays put, because the next section has moved
            // into this place.
            Extract(i);
            lunet::MessageDlg(error.message(), lunet::MsgDlgType::Error, lunet::mbOK);
            continue;
        }
        total += height;
        MaxWidth = std::max(MaxWidth, width);
        ++i;
    }
    return total;
}

// Sections lie below one another, so the widest one decides: ranges 50 to 200 and 80 to 120 give
// 80 to 200.
void TCell::WidthRange(TCanvas &Canvas, int &Min, int &Max)
{
    Min = 0;
    Max = 0;
    for (TSectionBase *section : *this) {
        int sectionMin = 0;
        int sectionMax = 0;
        section->WidthRange(Canvas, sectionMin, sectionMax);
        Min = std::max(Min, sectionMin);
        Max = std::max(Max, sectionMax);
    }
}

bool TCell::LinkInCell(TCanvas &Canvas, int X, int Y, QByteArray &Link)
{
    int top = 0;
    int index = 0;
    TSectionBase *section = SectionAtY(Y, top, index);
    return section && section->LinkInSection(Canvas, X, Y - top, Link);
}

int TCell::CharPosInCell(TCanvas &Canvas, int X, int Y, int &XR, int &YR, int &Ht)
{
    int top = 0;
    int index = 0;
    TSectionBase *section = SectionAtY(Y, top, index);
    if (!section)
        return -1;
    const int position = section->CharPosInSection(Canvas, X, Y - top, XR, YR, Ht);
    // Back from section to cell coordinates. This is done for a result of -1 too, so YR means
    // nothing then.
    YR += top;
    return position;
}

int TCell::FindTextInCell(int Start, const QByteArray &ToFind, bool MatchCase)
{
    for (TSectionBase *section : *this) {
        const int found = section->FindTextInSection(Start, ToFind, MatchCase);
        // Position 0 is a valid find; only a negative number means no match.
        if (found >= 0)
            return found;
    }
    return -1;
}

bool TCell::CaretPointInCell(TCanvas &Canvas, int Pos, int &X, int &Y)
{
    for (TSectionBase *section : *this)
        if (section->CaretPointInSection(Canvas, Pos, X, Y))
            return true;
    return false;
}

int TCell::DrawCell(TCanvas &Canvas, const TRect &ARect, int Width, int X, int Y)
{
    for (TSectionBase *section : *this)
        Y = section->DrawSection(Canvas, ARect, Width, X, Y);
    return Y;
}

// ---- TSectionList -------------------------------------------------------

TSectionList::TSectionList(THTMLViewer *Owner, TPaintPanel *PaintPanel)
    : TCell(this), Viewer(Owner), PaintPanel(PaintPanel),
      ImageCache(std::make_unique<TStringBitmapList>())
{
    ImageCache->SetSorted(true);
}

// Copies the settings, selection and image handlers, but not the image cache, the background
// image, the forms or the background change handler. The sections are cloned in the body, not by
// TCell's copying constructor, which would run before these fields are set.
TSectionList::TSectionList(PrintCopy, const TSectionList &T)
    : TCell(this), ImagesOn(T.ImagesOn), Printing(T.Printing),
      PageBreakAtLine(T.PageBreakAtLine), SelectionStart(T.SelectionStart),
      SelectionEnd(T.SelectionEnd), DefFontName(T.DefFontName),
      DefPreFontName(T.DefPreFontName), DefFontColor(T.DefFontColor),
      DefHotSpotColor(T.DefHotSpotColor), Viewer(T.Viewer), PaintPanel(T.PaintPanel),
      OnBitmapRequest(T.OnBitmapRequest), BackgroundColor(T.BackgroundColor),
      LinkToFileName(T.LinkToFileName)
{
    // The clones join a document whose fields are all in place.
    DefFontSize = T.DefFontSize;
    for (TSectionBase *section : T)
        AddSection(section->CreateClone(this));
}

// The caller owns the copy. It has its own sections but shares the Viewer and PaintPanel pointers
// with T.
std::unique_ptr<TSectionList> TSectionList::CopyForPrinting(const TSectionList &T)
{
    return std::unique_ptr<TSectionList>(new TSectionList(PrintCopy{}, T));
}

TSectionList::~TSectionList()
{
    // The background, the cache and the forms go before the sections.
    BackgroundBitmap.reset();
    BackgroundName.reset();
    ImageCache.reset();
    FormList.ClearAndFree();
}

// Empties the document for the next page but keeps the font and colour defaults and the image
// cache, so pictures already loaded are found again. As in the destructor, the forms go before the
// sections.
void TSectionList::ClearSections()
{
    BackgroundBitmap.reset();
    BackgroundName.reset();
    ControlPlacements.Clear();
    CurrentForm = nullptr;
    FormList.ClearAndFree();
    FormControlCount = 0;
    LastMadeControl = -1;
    SelectionStart = 0;
    SelectionEnd = 0;
    ClearAndFree();
}

int TSectionList::LayoutCell(TCanvas &Canvas, int Y, int Width, int &MaxWidth, int &Curs)
{
    // Placements drawn for the old layout would show the controls in old places.
    ControlPlacements.Clear();
    // The forms settle their sizes before any section is laid out.
    for (TDocumentForm *form : FormList)
        form->SetSizes(Canvas);
    return TCell::LayoutCell(Canvas, Y, Width, MaxWidth, Curs);
}

void TSectionList::ApplyDefaults(const QString &FontName, const QString &PreFontName,
                                 int FontSize, TColor FontColor, TColor HotSpotColor,
                                 TColor Background)
{
    // Longer font names are cut: of 40 characters the first 33 remain.
    constexpr int faceLength = 33;
    DefFontName = FontName.left(faceLength);
    DefPreFontName = PreFontName.left(faceLength);
    DefFontSize = FontSize;
    DefFontColor = FontColor;
    DefHotSpotColor = HotSpotColor;
    SetBackgroundColor(Background);
    // Comes last, since the sections' fonts are to be refreshed with all the new defaults in
    // place.
    RefreshFonts();
}

void TSectionList::SetBackgroundColor(TColor Value)
{
    BackgroundColor = Value;
    if (OnBackgroundChange)
        OnBackgroundChange(this);
}

// Only stores the name; loading waits until GetBackgroundBitmap is first asked with images on.
void TSectionList::SetBackgroundImage(const QByteArray &Name)
{
    BackgroundBitmap.reset();
    BackgroundName = Name;
}

TBitmap *TSectionList::GetBackgroundBitmap()
{
    if (ImagesOn && BackgroundName && !BackgroundBitmap) {
        // Tried once: a background that fails to load is not asked for again.
        const std::optional<QByteArray> name = std::move(BackgroundName);
        // Moving from an optional leaves it engaged, so it has to be reset. Doing that before the
        // request also keeps a nested call from requesting the same image again.
        BackgroundName.reset();
        BackgroundBitmap = RequestBitmap(name);
    }
    return BackgroundBitmap.get();
}

// Gives the caller a bitmap of its own; the cache keeps a separate copy. Names that differ only in
// case, such as "Logo.GIF" and "logo.gif", share one entry, while the handler or file lookup gets
// the name as written.
std::unique_ptr<TBitmap> TSectionList::RequestBitmap(const std::optional<QByteArray> &Name)
{
    if (!Name)
        return nullptr;
    // The whole name is the key, so long names that share a beginning stay apart.
    const QByteArray key = Name->toUpper();
    int index = 0;
    if (ImageCache && ImageCache->Find(key, index)) {
        // A name that failed is remembered as null and not tried again.
        const TBitmap *cached = ImageCache->Objects(index);
        return cached ? std::make_unique<TBitmap>(*cached) : nullptr;
    }

    std::unique_ptr<TBitmap> result;
    if (OnBitmapRequest) {
        OnBitmapRequest(Viewer, *Name, result);
    } else {
        const QByteArray file = LinkToFileName ? LinkToFileName(*Name) : *Name;
        result = LoadImageFile(lunet::ansi::decode(file));
    }
    if (ImageCache)
        ImageCache->AddObject(key, result ? std::make_unique<TBitmap>(*result) : nullptr);
    return result;
}

// Adds the heights above the section. With heights 10, 20 and 30, Index 2 gives 30, and so does
// Index 9, which is held to the last section. An empty list or a negative index gives 0.
int TSectionList::SectionTop(int Index) const
{
    const int last = std::min(Index, Count() - 1);
    int top = 0;
    for (int i = 0; i < last; ++i)
        top += (*this)[i]->Height;
    return top;
}

TSectionBase *TSectionList::FindPageBreak(int Y, int &Top, int &Index) const
{
    TSectionBase *section = SectionAtY(Y, Top, Index);
    if (!section)
        return nullptr;
    int lineTop = 0;
    section->LineTopAtY(Y - Top, lineTop);
    Top += lineTop;
    return section;
}

// ---- Start-up and exit of the viewer's module ---------------------------

TBitmap *DefImageBitmap = nullptr;
TBitmap *ErrorImageBitmap = nullptr;

// The resources live in a static library: they are registered by hand, from
// outside any namespace.
static void initViewerResources() { Q_INIT_RESOURCE(viewer); }

void InitHtmlsubs()
{
    // Must come first: the ":/viewer/" paths can be opened only once the resource is registered.
    initViewerResources();
    DefImageBitmap = new TBitmap(QImage(QStringLiteral(":/viewer/placeholder.png")));
    ErrorImageBitmap = new TBitmap(QImage(QStringLiteral(":/viewer/error.png")));
    const QImage hand(QStringLiteral(":/viewer/hand.png"));
    // If the picture cannot be read, the system's pointing hand serves instead. In the drawn
    // cursor the hot spot is 5 pixels from the left on the top row.
    lunet::Application::registerCursor(
        lunet::crHandPoint,
        hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(QPixmap::fromImage(hand), 5, 0));
}

// Nulling the pointers makes a second call harmless, as deleting null does nothing.
void DoneHtmlsubs()
{
    delete DefImageBitmap;
    DefImageBitmap = nullptr;
    delete ErrorImageBitmap;
    ErrorImageBitmap = nullptr;
}
