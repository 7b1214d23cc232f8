/*
 * Shows an HTML page in a scrolled panel: loads it from a file or from lines, lays it out, paints
 * it, follows its links and keeps a history of places. A load clears the old page, parses into
 * Document_ and NameList_, then FormatDocument sizes the panel and the scroll ranges. The panel
 * hands painting and mouse events back to the viewer, which asks the document what lies at a
 * point. Processing_ turns away loads and relayouts that arrive during another one, and
 * Formatting_ holds back painting. Errors are often caught and thrown again later, so that the
 * page and the history are consistent first.
 */
#include "viewer/HtmlViewer.h"

#include "platform/AnsiCodec.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Guard.h"
#include "platform/PathResolver.h"
#include "platform/ScaleBy.h"
#include "platform/ThumbScrollBox.h"
#include "viewer/FormControlRef.h"
#include "viewer/HtmlBuilder.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>

#include <algorithm>
#include <exception>

using lunet::Application;
using lunet::TColor;

namespace {

// The page is drawn this far from the panel's left edge, so hit tests subtract it from X before
// they ask the document.
constexpr int ContentLeft = 10;
// Caps the scroll range and the positions set from a packed place. Offsets within this height also
// fit the 16 low bits that ViewPosition gives them.
constexpr int MaxDocumentHeight = 32767;
constexpr int MinFontSize = 6;
constexpr int FaceLength = 31;

// Key codes of the scroll keys.
enum : int { VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38,
             VK_RIGHT = 39, VK_DOWN = 40 };

// Answers 0 for a key that does not scroll; keyPressEvent then leaves the key to Qt.
int scrollKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    default: return 0;
    }
}

// Runs fn and hands back what it threw, so that the steps that must follow
// an error run before it is passed on.
template <class F> std::exception_ptr capture(F fn)
{
    try {
        fn();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The folder part of a name: up to and including its last "\", "/" or ":".
QString folderPart(const QString &name)
{
    // A separator that is missing gives -1, so a bare name gives a cut of 0 and an empty folder.
    // "C:\docs\a.htm" gives "C:\docs\".
    const qsizetype cut = std::max({name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'),
                                    name.lastIndexOf(u':')});
    return name.left(cut + 1);
}

// The extension: from the last "." after the folder part, or empty.
QString extensionOf(const QString &name)
{
    const qsizetype folder = folderPart(name).size();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot inside the folder part does not count: in "v1.2\readme" the last dot is at 2 and the
    // folder is 5 long, so the extension is empty.
    return dot >= folder ? name.mid(dot) : QString();
}

// Changes the letters a to z and no other byte, so accented ANSI letters keep their codes whatever
// the locale.
QByteArray asciiUpper(QByteArray text)
{
    for (char &c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

// The hourglass shows and the viewer counts as processing until the result
// goes out of scope.
[[nodiscard]] auto busy(bool &processing)
{
    // The old cursor is put back when the guard dies, after an error too. The flag then becomes
    // false rather than its former value, so callers must have checked that it was false before
    // they come here. The guard holds a reference to the flag, which must outlive it.
    const int oldCursor = Application::screenCursor();
    Application::setScreenCursor(lunet::crHourGlass);
    processing = true;
    return qScopeGuard([oldCursor, &processing] {
        Application::setScreenCursor(oldCursor);
        processing = false;
    });
}

// Takes name, cut to a face name's length, as the viewer's face and the
// document's, unless the document has that face already in any case.
// Returns whether the face changed.
bool takeFace(const QString &name, QString &viewerFace, QString &documentFace)
{
    const QString face = name.left(FaceLength);
    if (face.compare(documentFace, Qt::CaseInsensitive) == 0)
        return false;
    viewerFace = face;
    documentFace = face;
    return true;
}

} // namespace

// ---- THistoryList -------------------------------------------------------

void THistoryList::Put(int index, const QString &fileName, qint32 position)
{
    // A bad index throws here, through at(). Insert and Delete work on plain iterators and check
    // nothing: they need an index within the list, and Insert also takes Count() to append.
    entries_.at(index) = Entry{fileName, position};
}

void THistoryList::Insert(int index, const QString &fileName, qint32 position)
{
    entries_.insert(entries_.begin() + index, Entry{fileName, position});
}

void THistoryList::Delete(int index) { entries_.erase(entries_.begin() + index); }

// ---- TPaintPanel --------------------------------------------------------

TPaintPanel::TPaintPanel(QWidget *parent, THTMLViewer *Viewer) : QWidget(parent), Viewer(Viewer)
{
    // Without tracking, Qt reports moves only while a button is down, and the hand cursor over
    // links would not appear. The panel takes no focus itself; PanelMouseDown gives it to the
    // viewer, which handles the keys.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // The erase step covers every visible pixel; Qt need not fill first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintPanel::setColor(TColor color)
{
    color_ = color;
    update();
}

void TPaintPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background goes straight to the painter. The page is drawn through canvas_, which is
    // tied to this painter for the length of the block.
    lunet::guard([&] {
        EraseBackground(painter);
        const lunet::TCanvasBinding bound(canvas_, painter);
        Paint();
    });
    ApplyPlacementsLater();
}

void TPaintPanel::EraseBackground(QPainter &painter)
{
    const lunet::TThumbScrollBox &box = *Viewer->ScrollBox();
    TSectionList &doc = Viewer->Document();
    const int y = box.VertPosition();
    const int x = box.HorzPosition();
    // The panel is as large as the page and moves under the box, so the visible part starts at the
    // scroll position, not at 0.
    const QRect area(0, y, width(), box.ClientHeight());
    const QColor fill = lunet::toQColor(color_);
    // A picture still to load may take time or fail: show the colour first.
    const bool filled = doc.BackgroundName.has_value();
    if (filled)
        painter.fillRect(area, fill);
    const lunet::TBitmap *tile = doc.GetBackgroundBitmap();
    // Without a usable picture the colour alone is the background. The check must stand before the
    // loops, which divide by the picture's width and height.
    if (!doc.ImagesOn || doc.Printing || !tile || tile->Empty()) {
        if (!filled)
            painter.fillRect(area, fill);
        return;
    }
    // Tiles aligned to the document, so the background scrolls with the page.
    const int w = tile->Width();
    const int h = tile->Height();
    // Starts at the last tile edge at or above the visible top: with y = 250 and h = 100 the first
    // row is drawn at 200, the next at 300. The columns work the same way with x and w.
    for (int top = (y / h) * h; top < y + box.ClientHeight(); top += h)
        for (int left = (x / w) * w; left < x + box.ClientWidth(); left += w)
            painter.drawImage(QPoint(left, top), tile->image());
}

void TPaintPanel::Paint()
{
    canvas_.Brush().SetColor(color_);
    if (PaintHandler)
        PaintHandler(this);
}

void TPaintPanel::ApplyPlacementsLater()
{
    // Widgets must not move inside a paint event: the placements that
    // drawing recorded are applied as soon as the paint pass is over.
    if (placementsQueued_ || Viewer->Document().ControlPlacements.Pending().empty())
        return;
    // One queued call serves any number of paints until it runs. The flag is cleared before Apply,
    // so a paint that follows can queue the next call. As the panel is the context object, Qt
    // drops the call if the panel is destroyed first.
    placementsQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            placementsQueued_ = false;
            lunet::guard([this] { Viewer->Document().ControlPlacements.Apply(); });
        },
        Qt::QueuedConnection);
}

void TPaintPanel::mousePressEvent(QMouseEvent *event)
{
    // Event positions are relative to the panel, which scrolls as a whole, so they are already
    // page coordinates and need no scroll offset added.
    const QPoint at = event->position().toPoint();
    lunet::guard([&] { Viewer->PanelMouseDown(event->button(), event->modifiers(), at.x(), at.y()); });
}

void TPaintPanel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    lunet::guard([&] { Viewer->PanelMouseMove(event->modifiers(), at.x(), at.y()); });
}

void TPaintPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    lunet::guard([&] { Viewer->PanelMouseUp(event->button(), event->modifiers(), at.x(), at.y()); });
}

// ---- THTMLViewer: construction and properties ---------------------------

THTMLViewer::THTMLViewer(QWidget *parent)
    : QWidget(parent), ScrollBox_(new lunet::TThumbScrollBox(this)),
      PaintPanel_(new TPaintPanel(nullptr, this))
{
    lunet::markComposite(this);
    resize(150, 150);
    ScrollBox_->setGeometry(rect());
    PaintPanel_->setGeometry(0, 0, 300, 1000);
    ScrollBox_->setPanel(PaintPanel_);
    setTabStop(false);
    setCursor(Qt::IBeamCursor);

    // The order matters from here on: the property setters at the end reach into Document_, and so
    // does the box's resize handler, so the document must exist before either is used.
    PaintPanel_->PaintHandler = [this](TPaintPanel *sender) { PaintDocument(sender); };
    Document_ = std::make_unique<TSectionList>(this, PaintPanel_);
    Document_->OnBackgroundChange = [this](TSectionList *) { BackgroundChanged(); };
    // The document works with ANSI bytes and the viewer with QString, so names are converted on
    // the way out. The link is resolved at the time of the call, against the base and the file
    // current then.
    Document_->LinkToFileName = [this](const QByteArray &name) {
        return lunet::ansi::encode(LinkToFileName(name));
    };
    ScrollBox_->OnResize = [this] { lunet::guard([this] { ReformatKeepPlace(); }); };

    setDefBackground(lunet::clBtnFace);
    setDefFontColor(lunet::clBtnText);
    setDefHotSpotColor(lunet::clBlue);
    setDefFontSize(12);
    setDefFontName(QStringLiteral("Times New Roman"));
    setDefPreFontName(QStringLiteral("Courier New"));
}

THTMLViewer::~THTMLViewer()
{
    // The controls of the page's forms live on the panel; the document goes first.
    Document_.reset();
}

void THTMLViewer::setTabStop(bool on) { setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus); }

bool THTMLViewer::ViewImages() const { return Document_->ImagesOn; }

void THTMLViewer::setViewImages(bool Value)
{
    if (Value == Document_->ImagesOn || Processing_)
        return;
    const auto done = busy(Processing_);
    Document_->ImagesOn = Value;
    if (Document_->Count() > 0) {
        // FormatDocument is called directly because ReformatKeepPlace would return at once: busy
        // has already set Processing_. The place is taken before the layout, while it still refers
        // to the old one.
        const int place = ViewPosition();
        FormatDocument();
        setViewPosition(place);
        update();
        PaintPanel_->update();
    }
}

void THTMLViewer::FontsChanged()
{
    Document_->RefreshFonts();
    if (Document_->Count() > 0)
        ReformatKeepPlace();
    PaintPanel_->update();
}

void THTMLViewer::setDefFontName(const QString &name)
{
    // A face the document already has, in any case of letters, costs no new layout.
    if (takeFace(name, DefFontName_, Document_->DefFontName))
        FontsChanged();
}

void THTMLViewer::setDefPreFontName(const QString &name)
{
    if (takeFace(name, DefPreFontName_, Document_->DefPreFontName))
        FontsChanged();
}

void THTMLViewer::setDefFontSize(int size)
{
    // A smaller size is raised to the minimum, so 3 becomes 6.
    DefFontSize_ = std::max(size, MinFontSize);
    Document_->DefFontSize = DefFontSize_;
    FontsChanged();
}

void THTMLViewer::setDefFontColor(TColor color)
{
    DefFontColor_ = color;
    Document_->DefFontColor = color;
    // Colours do not move any text, so the fonts are refreshed and the panel repainted without a
    // new layout.
    Document_->RefreshFonts();
    PaintPanel_->update();
}

void THTMLViewer::setDefHotSpotColor(TColor color)
{
    DefHotSpotColor_ = color;
    Document_->DefHotSpotColor = color;
    Document_->RefreshFonts();
    PaintPanel_->update();
}

void THTMLViewer::setDefBackground(TColor color)
{
    if (Processing_)
        return;
    DefBackground_ = color;
    Document_->BackgroundColor = color; // no change callback: the next page starts from it
    ScrollBox_->setColor(color);
    PaintPanel_->setColor(color);
}

void THTMLViewer::BackgroundChanged()
{
    // The page's own colour goes to the box and the panel but not into DefBackground_, which
    // PrepareDocument hands to the next page.
    ScrollBox_->setColor(Document_->BackgroundColor);
    PaintPanel_->setColor(Document_->BackgroundColor);
}

lunet::TBorderStyle THTMLViewer::BorderStyle() const { return ScrollBox_->BorderStyle(); }

void THTMLViewer::setBorderStyle(lunet::TBorderStyle style)
{
    if (style == ScrollBox_->BorderStyle())
        return;
    ScrollBox_->setBorderStyle(style);
    PaintPanel_->update();
}

void THTMLViewer::setOnBitmapRequest(TGetBitmapEvent event)
{
    // The copy is made first, because the move on the next line may leave event empty.
    OnBitmapRequest_ = event;
    Document_->OnBitmapRequest = std::move(event);
}

void THTMLViewer::setOnFormSubmit(TFormSubmitEvent event)
{
    OnFormSubmit_ = event;
    Document_->OnFormSubmit = std::move(event);
}

QString THTMLViewer::DocTitle() const { return lunet::ansi::decode(DocTitle_); }

// ---- Loading ------------------------------------------------------------

void THTMLViewer::PrepareDocument()
{
    Document_->ClearSections();
    FlushImageCache();
    Document_->ApplyDefaults(DefFontName_, DefPreFontName_, DefFontSize_, DefFontColor_,
                             DefHotSpotColor_, DefBackground_);
    // The names lead to sections of the page just cleared, so they must go with it; JumpToAnchor
    // would otherwise read a section that is no longer there.
    NameList_.Clear();
}

void THTMLViewer::FlushImageCache()
{
    if (Document_->ImageCache)
        Document_->ImageCache->Clear();
}

void THTMLViewer::ParseLines(const QStringList &Lines)
{
    // Title and base are read whether or not the parse finished.
    const auto head = qScopeGuard([this] {
        // The parser leaves its results in globals of the same names as the members, hence the
        // "::". Being in a scope guard, the copy is made even when the parse throws.
        ParsedTitle = ::ParsedTitle;
        ParsedBase = ::ParsedBase;
    });
    ::ParseLines(*Document_, NameList_, Lines);
}

void THTMLViewer::ParseFile(const QString &FileName)
{
    const auto head = qScopeGuard([this] {
        ParsedTitle = ::ParsedTitle;
        ParsedBase = ::ParsedBase;
    });
    ::ParseFile(*Document_, NameList_, FileName);
}

void THTMLViewer::DisplayLines(const QStringList &Lines)
{
    PrepareDocument();
    Processing_ = true;
    const auto done = qScopeGuard([this] { Processing_ = false; });
    // The new text's images resolve against the current folder, not the
    // folder of the file shown before.
    CurrentFile_.clear();
    // Both steps run whatever the first one throws, so the part that was parsed is still laid out
    // and the history is still reset. If both fail, the caller gets the parse error.
    const std::exception_ptr parseError = capture([&] { ParseLines(Lines); });
    const std::exception_ptr layoutError = capture([&] { FinishLoad(); });
    PaintPanel_->update();
    // Entries are reached by file name, and these lines have none, so the history starts afresh.
    HistoryFiles_.Clear();
    HistoryPos_ = 0;
    FireHistoryChange();
    if (parseError)
        std::rethrow_exception(parseError);
    if (layoutError)
        std::rethrow_exception(layoutError);
}

void THTMLViewer::DisplayFile(const QString &FileName)
{
    if (Processing_ || FileName.isEmpty())
        return;
    const QString oldFile = CurrentFile_;
    const int oldPos = ViewPosition();
    // A load that failed after the page changed still records the move.
    const std::exception_ptr error = capture([&] { OpenDocumentFile(FileName); });
    // A missing file leaves CurrentFile_ alone and adds no entry, and neither does loading the
    // same file again. The old place was read before the load, since loading scrolls to the top.
    if (CurrentFile_ != oldFile)
        RecordHistory(oldFile, oldPos);
    if (error)
        std::rethrow_exception(error);
}

QString THTMLViewer::ExpandFileName(const QString &name)
{
    // Gives one spelling per file, so that names can be compared to tell whether a page is already
    // shown. The drive letter is dropped: "C:\docs\.\a.htm" becomes "/docs/a.htm". A relative name
    // is put under the current folder. The case of letters is kept.
    QString path = name;
    path.replace(u'\\', u'/');
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter())
        path = path.mid(2);
    if (!path.startsWith(u'/'))
        path = QDir::currentPath() + u'/' + path;
    return QDir::cleanPath(path);
}

void THTMLViewer::OpenDocumentFile(const QString &FileName)
{
    const auto done = busy(Processing_);

    QString name = FileName;
    QByteArray anchor;
    // Splits at the first "#": "page.htm#top" gives the file "page.htm" and the anchor "top",
    // without its "#".
    if (const qsizetype hash = name.indexOf(u'#'); hash >= 0) {
        anchor = lunet::ansi::encode(name.mid(hash + 1));
        name = name.left(hash);
    }
    // Checked before PrepareDocument, so a missing file leaves the old page, its name and its
    // place as they were.
    if (!lunet::fileExists(name))
        throw lunet::EInOutError(QStringLiteral("Can't locate file: ") + name);

    PrepareDocument();
    // Set before the parse, so the page's images resolve against its folder.
    CurrentFile_ = ExpandFileName(name);
    const std::exception_ptr parseError = capture([&] { ParseFile(name); });
    FinishLoad();
    // FinishLoad scrolls to the top, so the jump has to come after it. With an empty or unknown
    // anchor the page stays at the top.
    JumpToAnchor(anchor);
    PaintPanel_->update();
    if (parseError)
        std::rethrow_exception(parseError);
}

void THTMLViewer::FinishLoad()
{
    // The base is taken over before the layout because LinkToFileName, which the document can
    // call, reads DocBase_.
    DocTitle_ = ParsedTitle;
    DocBase_ = ParsedBase;
    FormatDocument();
    ScrollBox_->setVertPosition(0);
    ScrollBox_->setHorzPosition(0);
}

void THTMLViewer::ClearDocument()
{
    if (Processing_)
        return;
    Document_->ClearSections();
    FlushImageCache();
    Document_->ApplyDefaults(DefFontName_, DefPreFontName_, DefFontSize_, DefFontColor_,
                             DefHotSpotColor_, DefBackground_);
    NameList_.Clear();
    DocBase_.clear();
    DocTitle_.clear();
    ScrollBox_->setVertPosition(0);
    ScrollBox_->setHorzPosition(0);
    // Ranges as large as the client area leave nothing to scroll on the empty page.
    ScrollBox_->setVertRange(ScrollBox_->ClientHeight());
    ScrollBox_->setHorzRange(ScrollBox_->ClientWidth());
    PaintPanel_->update();
}

// ---- Layout and scrolling -----------------------------------------------

void THTMLViewer::FireProcessing(bool on)
{
    if (OnProcessing)
        OnProcessing(on);
}

int THTMLViewer::FormatDocument()
{
    FireProcessing(true);
    Formatting_ = true;
    int height = 0;
    int maxWidth = 0;
    {
        const auto done = qScopeGuard([this] { Formatting_ = false; });
        // The vertical bar's width is taken off whether or not the bar shows, so its coming or
        // going does not change the line breaks. A box 600 wide with a bar of 16 gives lines of
        // 564.
        const int width = ScrollBox_->width() - ScrollBox_->VerticalBarWidth() - 20;
        int curs = 0;
        const std::exception_ptr error = capture([&] {
            height = Document_->LayoutCell(PaintPanel_->Canvas(), 0, width, maxWidth, curs);
        });
        // Sent before an error is passed on, so the owner gets an end for the start it was told
        // of. After an error the panel and the ranges keep their old sizes.
        FireProcessing(false);
        if (error)
            std::rethrow_exception(error);
    }
    // By now Formatting_ is false again, so the page can be painted while the message is open. A
    // page 40000 high is cut to 32767.
    if (height > MaxDocumentHeight) {
        lunet::MessageDlg(QStringLiteral("HTML file too large, display truncated"),
                          lunet::MsgDlgType::Warning, lunet::mbOK);
        height = MaxDocumentHeight;
    }
    // The panel is at least as high as the box, so a short page still has its background down to
    // the bottom edge.
    PaintPanel_->resize(PaintPanel_->width(), std::max(height, ScrollBox_->height()));
    ScrollBox_->setVertRange(height);
    // The client width is read once the vertical bar has come or gone.
    const int panelWidth = std::max(maxWidth + 20, ScrollBox_->ClientWidth());
    PaintPanel_->resize(std::max(panelWidth, 0), PaintPanel_->height());
    ScrollBox_->setHorzRange(panelWidth);
    return height;
}

void THTMLViewer::ReformatKeepPlace()
{
    if (Processing_)
        return;
    // Setting ranges may show or hide a bar and so resize the box, whose handler comes back here;
    // the flag ends that second call at once.
    Processing_ = true;
    const auto done = qScopeGuard([this] { Processing_ = false; });
    const int place = ViewPosition();
    FormatDocument();
    setViewPosition(place);
}

int THTMLViewer::VScrollPosition() const { return ScrollBox_->VertPosition(); }

int THTMLViewer::ViewPosition() const
{
    int top = 0;
    int index = 0;
    const int y = ScrollBox_->VertPosition();
    if (!Document_->SectionAtY(y, top, index))
        return 0;
    // Packs the section's index into the high 16 bits and the pixels below its top into the low
    // 16. At y = 520 in section 3, whose top is 500, the value is 3 * 65536 + 20 = 196628. Tied to
    // a section, the place still fits after a new layout has moved everything.
    return int((quint32(index) << 16) + quint32(y - top));
}

void THTMLViewer::setViewPosition(int Value)
{
    // Shifted as unsigned because the packed value is negative from index 32768 on, and a signed
    // shift would give a negative index.
    const int index = int(quint32(Value) >> 16);
    // A place from a page with more sections than this one is ignored and the scroll position
    // stays.
    if (index >= Document_->Count())
        return;
    const int y = Document_->SectionTop(index) + int(quint32(Value) & 0xFFFF);
    ScrollBox_->setVertPosition(std::min(y, MaxDocumentHeight));
}

void THTMLViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ScrollBox_->setGeometry(rect());
}

// ---- Painting -----------------------------------------------------------

void THTMLViewer::PaintDocument(TPaintPanel *)
{
    // A paint that arrives during layout would find the page half laid out.
    if (Formatting_)
        return;
    const int y = ScrollBox_->VertPosition();
    // In panel coordinates: scrolled to 300 with a client height of 400, the rows 300 to 700 are
    // asked for.
    const lunet::TRect visible{ContentLeft, y, ScrollBox_->ClientWidth() - 20,
                               y + ScrollBox_->ClientHeight()};
    Document_->DrawCell(PaintPanel_->Canvas(), visible, 1000, ContentLeft, 0);
}

// ---- Keys, focus and cursors --------------------------------------------

void THTMLViewer::ViewerKeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    lunet::TThumbScrollBox &box = *ScrollBox_;
    const int v = box.VertPosition();
    const int h = box.HorzPosition();
    switch (Key) {
    case VK_PRIOR: box.setVertPosition(std::max(v - box.ClientHeight(), 0)); break;
    case VK_NEXT: box.setVertPosition(std::min(v + box.ClientHeight(), box.VertRange())); break;
    case VK_HOME: box.setVertPosition(0); break;
    case VK_END: box.setVertPosition(box.VertRange()); break;
    case VK_UP: box.setVertPosition(std::max(v - box.VertIncrement, 0)); break;
    case VK_DOWN: box.setVertPosition(std::min(v + box.VertIncrement, box.VertRange())); break;
    case VK_LEFT: box.setHorzPosition(std::max(h - box.HorzIncrement, 0)); break;
    case VK_RIGHT: box.setHorzPosition(std::min(h + box.HorzIncrement, box.HorzRange())); break;
    default: break;
    }
    // The owner's handler runs after the scrolling, so it finds the page at its new position.
    if (OnKeyDown)
        OnKeyDown(Key, Shift);
}

void THTMLViewer::keyPressEvent(QKeyEvent *event)
{
    int key = scrollKeyCode(event->key());
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Scroll keys are taken even at the ends of the range, so they never
    // move the focus or reach a dialog.
    event->accept();
    lunet::guard([&] { ViewerKeyDown(key, event->modifiers()); });
}

bool THTMLViewer::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The box and the panel keep cursors of their own, taken from the viewer's.
    // (The window's cursor follows the panel's and reports back here: only a
    // change of the viewer's own cursor is passed on.)
    if (event->type() == QEvent::CursorChange && cursor() != ownCursor_) {
        // Stored before the cursors are set: the panel's change comes back as another
        // CursorChange, which must find the two equal and stop there.
        ownCursor_ = cursor();
        ScrollBox_->setCursor(ownCursor_);
        ShowPanelCursor(OverLink_);
    }
    return handled;
}

void THTMLViewer::ShowPanelCursor(bool overLink)
{
    OverLink_ = overLink;
    PaintPanel_->setCursor(overLink ? Application::cursor(lunet::crHandPoint) : cursor());
}

// ---- Mouse and links ----------------------------------------------------

bool THTMLViewer::LinkAtPoint(int X, int Y, QByteArray &Link)
{
    return Document_->LinkInCell(PaintPanel_->Canvas(), X - ContentLeft, Y, Link);
}

void THTMLViewer::PanelMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    // The panel refuses focus, so a click has to give it to the viewer for the scroll keys to
    // work.
    setFocus(Qt::MouseFocusReason);
    int caretX = 0;
    int caretY = 0;
    int caretHeight = 0;
    const int position = Document_->CharPosInCell(PaintPanel_->Canvas(), X - ContentLeft, Y,
                                                  caretX, caretY, caretHeight);
    // A negative position means no text was hit, and the old selection stays. Otherwise start and
    // end meet at the clicked character.
    if (position >= 0) {
        Document_->SelectionStart = position;
        Document_->SelectionEnd = position;
    }
}

void THTMLViewer::PanelMouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    QByteArray link;
    const bool overLink = LinkAtPoint(X, Y, link);
    if (!overLink)
        link.clear();
    ShowPanelCursor(overLink);
    // The handler is called on a change only, not on every move. Leaving a link counts as one,
    // reported with an empty text.
    if (link != CoveredLink_) {
        CoveredLink_ = link;
        if (OnHotSpotCovered)
            OnHotSpotCovered(lunet::ansi::decode(link));
    }
}

void THTMLViewer::PanelMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    QByteArray link;
    if (!LinkAtPoint(X, Y, link))
        return;
    // FireHotSpotClick and FollowLink take the link from this field, and the last move may have
    // left another one in it.
    CoveredLink_ = link;
    FollowLink();
}

bool THTMLViewer::FireHotSpotClick()
{
    // Stays false when there is no handler, and the viewer then follows the link itself.
    bool handled = false;
    if (OnHotSpotClick)
        OnHotSpotClick(lunet::ansi::decode(CoveredLink_), handled);
    return handled;
}

void THTMLViewer::FollowLink()
{
    // The owner's handler may run a modal window, whose mouse moves change
    // CoveredLink: follow the link that was clicked.
    QByteArray link = CoveredLink_;
    if (FireHotSpotClick())
        return;
    const int oldPos = ViewPosition();
    if (link.startsWith('#')) {
        // The jump comes first because RecordHistory reads the new place from the scroll position;
        // oldPos was saved for the place being left. An unknown name records nothing.
        if (JumpToAnchor(link))
            RecordHistory(CurrentFile_, oldPos);
        return;
    }
    QByteArray anchor;
    if (const qsizetype hash = link.indexOf('#'); hash >= 0) {
        // The "#" stays on the anchor, so it can simply be added to the file name again:
        // "next.html#part" becomes "next.htm" and "#part", and DisplayFile gets "next.htm#part".
        anchor = link.mid(hash);
        link = link.left(hash);
    }
    const QString file = LinkToFileName(link);
    // Only pages are followed; LinkToDosPath has made ".html" into ".htm".
    if (extensionOf(file).toUpper() != QLatin1String(".HTM"))
        return;
    // A link into the page already shown jumps without loading it again. If it has no anchor,
    // nothing happens. For another page DisplayFile records the history itself.
    if (ExpandFileName(file) != CurrentFile_)
        DisplayFile(file + lunet::ansi::decode(anchor));
    else if (JumpToAnchor(anchor))
        RecordHistory(CurrentFile_, oldPos);
}

bool THTMLViewer::JumpToAnchor(const QByteArray &Name)
{
    if (Name.isEmpty())
        return false;
    // Accepts the name with or without its "#" and looks it up in capitals: "#Part2" is sought as
    // "PART2".
    const QByteArray key = asciiUpper(Name.startsWith('#') ? Name.mid(1) : Name);
    TSectionBase *section = NameList_.Find(key);
    if (!section)
        return false;
    ScrollBox_->setVertPosition(section->Top);
    ScrollBox_->setHorzPosition(0);
    return true;
}

QString THTMLViewer::LinkToFileName(const QByteArray &Link) const
{
    const QString result = lunet::ansi::decode(LinkToDosPath(Link));
    // The first rule that fits decides: a name with a drive stands as it is, a base of "DosPath"
    // leaves the link as it is, another base is put in front, and last comes the folder of the
    // current file. With base "pics/" the link "b.gif" gives "pics\b.gif"; no separator is added
    // between the two.
    if (result.size() >= 2 && result[1] == u':')
        return result;
    if (DocBase_.compare("DosPath", Qt::CaseInsensitive) == 0)
        return result;
    if (!DocBase_.isEmpty())
        return lunet::ansi::decode(LinkToDosPath(DocBase_)) + result;
    // After DisplayLines the link stays relative: the current folder.
    return folderPart(CurrentFile_) + result;
}

// ---- History ------------------------------------------------------------

void THTMLViewer::FireHistoryChange()
{
    if (OnHistoryChange)
        OnHistoryChange();
}

void THTMLViewer::RecordHistory(const QString &FileName, int Pos)
{
    // Text shown by DisplayLines has no file to come back to.
    if (HistoryMaxCount_ <= 0 || CurrentFile_.isEmpty())
        return;
    if (FileName == CurrentFile_ && Pos == ViewPosition())
        return;
    // FileName and Pos describe the place being left and overwrite the current entry. The newer
    // entries before it are then dropped, as a new move ends the way forward. With D, C, B and
    // position 1, going from C to E leaves E, C, B and position 0.
    if (HistoryFiles_.Count() > 0) {
        HistoryFiles_.Put(HistoryPos_, FileName, Pos);
        for (int i = 0; i < HistoryPos_; ++i)
            HistoryFiles_.Delete(0);
    }
    HistoryPos_ = 0;
    HistoryFiles_.Insert(0, CurrentFile_, ViewPosition());
    // The newest entry is at index 0, so the one cut off here is the oldest.
    if (HistoryFiles_.Count() > HistoryMaxCount_)
        HistoryFiles_.Delete(HistoryMaxCount_);
    FireHistoryChange();
}

void THTMLViewer::setHistoryPos(int Value)
{
    if (Value == HistoryPos_ || Value < 0 || Value >= HistoryFiles_.Count() || Processing_)
        return;
    // Saves the scroll place of the page being left, so that coming back finds it. The name and
    // place of the target are copied out before the load begins.
    HistoryFiles_.Put(HistoryPos_, CurrentFile_, ViewPosition());
    const QString target = HistoryFiles_.Strings(Value);
    const int place = HistoryFiles_.Objects(Value);
    std::exception_ptr error;
    if (target != CurrentFile_) {
        const QString before = CurrentFile_;
        error = capture([&] { OpenDocumentFile(target); });
        // A file that is gone changes nothing; a page that loaded with an
        // error is still the move made.
        if (error && CurrentFile_ == before)
            std::rethrow_exception(error);
    }
    // Runs after the load, which has scrolled to the top. When the entry belongs to the page
    // already shown, this is the whole move.
    setViewPosition(place);
    HistoryPos_ = Value;
    FireHistoryChange();
    if (error)
        std::rethrow_exception(error);
}
