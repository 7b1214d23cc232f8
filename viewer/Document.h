// The document of the viewer: a page is a list of sections stacked from top to
// bottom without gaps. A cell (TCell) owns a list of sections: the body of a
// table cell, or, as TSectionList, the document itself, which also holds
// what the sections share: default fonts and colours, the background, the
// switch for inline images, the image cache, the forms and the selection.
//
// Coordinates are screen pixels: Y from the top of the document, X from the
// left edge of the content area. Character positions count the characters
// of the whole document from 0, section after section; -1 is none.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Gdi.h"
#include "viewer/FormControlRef.h"
#include "viewer/HtmlUtils.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class THTMLViewer;
class TPaintPanel;
class ThtmlForm;
class TSectionList;

// One vertical block of a page. The base versions of the operations are
// those of a section without text that takes up its Height.
class TSectionBase {
public:
    TSectionBase() = default;
    // The copy for another document: Height only (Document comes with AddSection).
    TSectionBase(TSectionList *AMaster, const TSectionBase &T);
    TSectionBase(const TSectionBase &) = delete;
    TSectionBase &operator=(const TSectionBase &) = delete;
    virtual ~TSectionBase();

    // A copy of this section, of its own class, for the document AMaster.
    virtual std::unique_ptr<TSectionBase> CreateClone(TSectionList *AMaster) const;
    // Lays the section out for Width with its top at document Y: sets
    // FirstChar from Curs and moves Curs past its characters, sets MaxWidth to
    // the widest extent it needs, stores and returns its height.
    virtual int LayoutSection(lunet::TCanvas &Canvas, int Y, int Width, int &MaxWidth, int &Curs);
    // Draws with the top at document Y and the content at X, unless the
    // section lies wholly outside ARect (bottom above ARect.Top, or top at or
    // below ARect.Bottom); returns Y + Height.
    virtual int DrawSection(lunet::TCanvas &Canvas, const lunet::TRect &ARect, int Width, int X,
                            int Y);
    // The link (HREF) at X, Y (Y relative to the section's top).
    virtual bool LinkInSection(lunet::TCanvas &Canvas, int X, int Y, QByteArray &Link);
    // The character position at X, Y (Y relative to the section's top), or -1,
    // with the caret's X, Y (relative to the section's top) and height.
    virtual int CharPosInSection(lunet::TCanvas &Canvas, int X, int Y, int &XR, int &YR, int &Ht);
    // The position of the first occurrence of ToFind at or after Start, or -1.
    virtual int FindTextInSection(int Start, const QByteArray &ToFind, bool MatchCase);
    // The caret's X and document Y for Pos; true when Pos lies in the section.
    virtual bool CaretPointInSection(lunet::TCanvas &Canvas, int Pos, int &X, int &Y);
    // True, with the top of the line that holds Y (both relative to the
    // section's top), when Y lies in one of its text lines; otherwise false
    // with LineTop the height of all lines (0 for a section without lines):
    // printing breaks pages at the top of a line.
    virtual bool LineTopAtY(int Y, int &LineTop) const;
    // Rebuilds the fonts from the document's defaults; the base recomputes spacing.
    virtual void RefreshFonts();
    // Recomputes a fixed Height from the document's DefFontSize.
    virtual void RecalcSpacing();
    // The narrowest width the section can take and the width it takes unwrapped.
    virtual void WidthRange(lunet::TCanvas &Canvas, int &Min, int &Max);

    void SetDocument(TSectionList *Doc);

    // Lives exactly as long as the section (see TSectionRef).
    std::weak_ptr<const void> Lifetime() const;

    TSectionList *Document = nullptr;
    int Height = 0;
    int Top = 0;
    int FirstChar = 0;
    int TextLen = 0;
};

// A reference to a section that knows when the section has been freed.
class TSectionRef {
public:
    TSectionRef() = default;
    explicit TSectionRef(TSectionBase *section);
    // The section, or null once it is gone.
    TSectionBase *get() const { return token_.expired() ? nullptr : section_; }

private:
    TSectionBase *section_ = nullptr;
    std::weak_ptr<const void> token_;
};

// The anchor names of a page, sorted, each with the section that holds it.
// A name added twice keeps its first section. An anchor whose section has
// gone (dropped by layout, or cleared) is not found.
class TAnchorList {
public:
    void Add(const QByteArray &Name, TSectionBase *Section);
    // The section of Name, or null when there is no such anchor or its section is gone.
    TSectionBase *Find(const QByteArray &Name) const;
    int Count() const { return int(entries_.size()); }
    const QByteArray &Name(int index) const { return entries_.at(index).Name; }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        QByteArray Name;
        TSectionRef Section;
    };
    std::vector<Entry> entries_;
};

// What the document asks of each of its forms: sizing the controls to the
// layout canvas before a layout. The page's forms (ThtmlForm) derive from it.
class TDocumentForm {
public:
    virtual ~TDocumentForm() = default;
    virtual void SetSizes(lunet::TCanvas &Canvas) = 0;
};

// The viewer's events that the document keeps copies of.
using TGetBitmapEvent = std::function<void(THTMLViewer *Sender, const QByteArray &SRC,
                                           std::unique_ptr<lunet::TBitmap> &Bitmap)>;
using TFormSubmitEvent = std::function<void(ThtmlForm *Sender, QByteArray Action,
                                            QByteArray Method,
                                            std::unique_ptr<QList<QByteArray>> Results)>;

// An owning list of sections, stacked from document Y down.
class TCell : public TFreeList<TSectionBase> {
public:
    explicit TCell(TSectionList *Master) : Master(Master) {}
    // A copy for the document AMaster: DefFontSize and a clone of every section.
    TCell(TSectionList *AMaster, const TCell &T);
    virtual ~TCell() = default;

    // Appends S (null is ignored) and gives it the cell's document.
    void AddSection(std::unique_ptr<TSectionBase> S);
    void RefreshFonts();
    // The section that holds document Y, with its top and index; null when Y
    // is at or below the bottom of the last section (Top and Index unchanged).
    TSectionBase *SectionAtY(int Y, int &Top, int &Index) const;

    // Lays out every section from document Y down and returns the total
    // height. A section that raises EProcessError is reported in an error box
    // and dropped; the positions go on as if it had never been there.
    virtual int LayoutCell(lunet::TCanvas &Canvas, int Y, int Width, int &MaxWidth, int &Curs);
    // The largest Min and the largest Max of the sections.
    virtual void WidthRange(lunet::TCanvas &Canvas, int &Min, int &Max);
    // The link at document point X, Y.
    virtual bool LinkInCell(lunet::TCanvas &Canvas, int X, int Y, QByteArray &Link);

    // The character position at document point X, Y, with the caret's X,
    // document Y and height; -1 when none.
    int CharPosInCell(lunet::TCanvas &Canvas, int X, int Y, int &XR, int &YR, int &Ht);
    int FindTextInCell(int Start, const QByteArray &ToFind, bool MatchCase);
    bool CaretPointInCell(lunet::TCanvas &Canvas, int Pos, int &X, int &Y);
    // Draws the sections one below the other, the first with its top at Y;
    // returns the Y below the last (Y for an empty cell).
    int DrawCell(lunet::TCanvas &Canvas, const lunet::TRect &ARect, int Width, int X, int Y);

    TSectionList *Master;
    int DefFontSize = 0;
};

// The document.
class TSectionList : public TCell {
public:
    TSectionList(THTMLViewer *Owner, TPaintPanel *PaintPanel);
    ~TSectionList() override;

    // The copy that printing lays out and draws: the sections cloned, the
    // flags, colours, fonts and links to the viewer copied; no background
    // image, no image cache, no forms, no background or submit events.
    static std::unique_ptr<TSectionList> CopyForPrinting(const TSectionList &T);

    // Frees background, forms and sections and clears the selection; the
    // image cache, the colours and the font defaults stay.
    void ClearSections();
    // Sizes the controls of every form to Canvas, then lays the cell out.
    int LayoutCell(lunet::TCanvas &Canvas, int Y, int Width, int &MaxWidth, int &Curs) override;
    void ApplyDefaults(const QString &FontName, const QString &PreFontName, int FontSize,
                       lunet::TColor FontColor, lunet::TColor HotSpotColor,
                       lunet::TColor Background);
    void SetBackgroundColor(lunet::TColor Value);
    // Frees a loaded background and keeps Name to load on the first paint.
    void SetBackgroundImage(const QByteArray &Name);
    // Loads a pending background once (only while images are on).
    lunet::TBitmap *GetBackgroundBitmap();
    // A new bitmap for an image name, or null: from the cache, the request
    // event or the file. Every name is loaded at most once per page, whether
    // or not it loads.
    std::unique_ptr<lunet::TBitmap> RequestBitmap(const std::optional<QByteArray> &Name);
    // The sum of the heights before Index (at most the last section's index).
    int SectionTop(int Index) const;
    // SectionAtY, with Top moved down to the top of the text line that holds Y.
    TSectionBase *FindPageBreak(int Y, int &Top, int &Index) const;

    bool ImagesOn = false;
    bool Printing = false;
    bool PageBreakAtLine = false;
    int SelectionStart = 0;
    int SelectionEnd = 0;
    QString DefFontName;
    QString DefPreFontName;
    lunet::TColor DefFontColor = 0;
    lunet::TColor DefHotSpotColor = 0;
    THTMLViewer *Viewer = nullptr;
    TPaintPanel *PaintPanel = nullptr;
    TGetBitmapEvent OnBitmapRequest;
    lunet::TColor BackgroundColor = 0;
    // Every name asked for on this page with its bitmap, null for one that
    // failed to load. Null in the print copy.
    std::unique_ptr<TStringBitmapList> ImageCache;
    std::function<void(TSectionList *Sender)> OnBackgroundChange;
    std::unique_ptr<lunet::TBitmap> BackgroundBitmap;
    std::optional<QByteArray> BackgroundName;
    TFreeList<TDocumentForm> FormList;
    // The form that the builder's next controls join; null outside a FORM.
    ThtmlForm *CurrentForm = nullptr;
    // How many form controls the page has, which numbers them in document
    // order, and the highest number whose platform widget is made: widgets
    // made out of that order are put back in it along the tab chain.
    int FormControlCount = 0;
    int LastMadeControl = -1;
    TFormSubmitEvent OnFormSubmit;
    // Where drawing put this document's controls; the viewer applies them
    // after the paint. Emptied by every layout and by ClearSections.
    TControlPlacements ControlPlacements;
    // The file an image name stands for; installed by the owner (the viewer's
    // link conversion). Unset, the name is taken as the file name.
    std::function<QByteArray(const QByteArray &Name)> LinkToFileName;

private:
    struct PrintCopy {};
    TSectionList(PrintCopy, const TSectionList &T);
};

// The pictures drawn for images while images are off (32 x 32) and for an
// image whose file does not load (27 x 30). Null until InitHtmlsubs.
extern lunet::TBitmap *DefImageBitmap;
extern lunet::TBitmap *ErrorImageBitmap;

// Loads both pictures and registers the hand shown over links as screen
// cursor 1. Runs once the application object exists, before any viewer.
void InitHtmlsubs();
// Frees the pictures; runs before the application object ends.
void DoneHtmlsubs();
