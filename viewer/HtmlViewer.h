// The HTML viewer control behind every preview. It fills its document from
// lines or from a file, lays it out for its width and paints it on a panel
// inside a scroll box with explicit ranges. Over a link it shows the hand
// and reports the link; a mouse-up follows it: an anchor scrolls to its
// section, a local ".htm" page loads, and a history of the places visited
// lets the owner move back and forth.
//
// The document is painted on the panel in document coordinates: the panel
// is as large as the laid-out page and the scroll box moves it. Content X
// starts 10 pixels from the panel's left edge.
#pragma once

#include "platform/Canvas.h"
#include "platform/Gdi.h"
#include "platform/Panel.h"
#include "viewer/Document.h"

#include <QByteArray>
#include <QCursor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace lunet {
class TThumbScrollBox;
}
class THTMLViewer;

// The panel the document is painted on. One paint pass erases (the colour,
// or the background picture tiled in document coordinates), then paints
// through PaintHandler; the control placements that drawing recorded are
// applied right after it.
class TPaintPanel : public QWidget {
    Q_OBJECT

public:
    TPaintPanel(QWidget *parent, THTMLViewer *Viewer);

    // The canvas that layout and hit tests measure with; bound to a painter
    // only inside the paint pass.
    lunet::TCanvas &Canvas() { return canvas_; }
    lunet::TColor Color() const { return color_; }
    void setColor(lunet::TColor color);

    std::function<void(TPaintPanel *Sender)> PaintHandler;
    THTMLViewer *const Viewer;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void EraseBackground(QPainter &painter);
    void Paint();
    void ApplyPlacementsLater();

    lunet::TCanvas canvas_;
    lunet::TColor color_ = lunet::clBtnFace;
    bool placementsQueued_ = false;
};

// The visited places, newest at index 0: a file name and the ViewPosition
// it was left at.
class THistoryList {
public:
    int Count() const { return int(entries_.size()); }
    const QString &Strings(int index) const { return entries_.at(index).FileName; }
    qint32 Objects(int index) const { return entries_.at(index).Position; }
    void Put(int index, const QString &fileName, qint32 position);
    void Insert(int index, const QString &fileName, qint32 position);
    void Delete(int index);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        QString FileName;
        qint32 Position;
    };
    std::vector<Entry> entries_;
};

class THTMLViewer : public QWidget {
    Q_OBJECT

public:
    explicit THTMLViewer(QWidget *parent = nullptr);
    ~THTMLViewer() override;

    // Shows HTML text, one line per entry, and empties the history. The
    // caller must not call it while Processing is set.
    void DisplayLines(const QStringList &Lines);
    // Shows a file, optionally followed by "#" and an anchor to scroll to,
    // and records the move in the history. Nothing while Processing is set
    // or for an empty name. A missing file raises "Can't locate file: ".
    void DisplayFile(const QString &FileName);
    // Empties the document; CurrentFile and the history stay.
    virtual void ClearDocument();
    virtual void FlushImageCache();

    // The top of the view: the index of the section there in the high 16
    // bits and the pixels into it in the low 16 bits; 0 when empty.
    int ViewPosition() const;
    void setViewPosition(int Value);
    int VScrollPosition() const;

    QString DocTitle() const;
    QByteArray DocBase() const { return DocBase_; }
    // The full path of the file shown, as asked and expanded; empty after DisplayLines.
    QString CurrentFile() const { return CurrentFile_; }
    QByteArray CoveredLink() const { return CoveredLink_; }
    bool Processing() const { return Processing_; }
    bool Formatting() const { return Formatting_; }

    bool ViewImages() const;
    void setViewImages(bool Value);

    const THistoryList &HistoryFiles() const { return HistoryFiles_; }
    int HistoryPos() const { return HistoryPos_; }
    // Moves to another history entry.
    void setHistoryPos(int Value);
    int HistoryMaxCount() const { return HistoryMaxCount_; }
    void setHistoryMaxCount(int count) { HistoryMaxCount_ = count; }

    QString DefFontName() const { return DefFontName_; }
    void setDefFontName(const QString &name);
    QString DefPreFontName() const { return DefPreFontName_; }
    void setDefPreFontName(const QString &name);
    int DefFontSize() const { return DefFontSize_; }
    void setDefFontSize(int size);
    lunet::TColor DefFontColor() const { return DefFontColor_; }
    void setDefFontColor(lunet::TColor color);
    lunet::TColor DefHotSpotColor() const { return DefHotSpotColor_; }
    void setDefHotSpotColor(lunet::TColor color);
    lunet::TColor DefBackground() const { return DefBackground_; }
    void setDefBackground(lunet::TColor color);
    lunet::TBorderStyle BorderStyle() const;
    void setBorderStyle(lunet::TBorderStyle style);
    // Tab reaches the viewer only with TabStop; a press on the page focuses it anyway.
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    void setTabStop(bool on);

    const TGetBitmapEvent &OnBitmapRequest() const { return OnBitmapRequest_; }
    void setOnBitmapRequest(TGetBitmapEvent event);
    const TFormSubmitEvent &OnFormSubmit() const { return OnFormSubmit_; }
    void setOnFormSubmit(TFormSubmitEvent event);

    // Lays the document out for the box's width and sets the panel's size
    // and the scroll ranges; returns the height (at most 32767).
    int FormatDocument();
    // Lays the document out again and keeps the place; nothing while Processing.
    void ReformatKeepPlace();
    // Prints pages FromPage to ToPage (from 1) of the document on the
    // program's printer: a copy laid out for the paper's width, black on
    // white, cut into pages above the text line a page would cut. Pages past
    // the end are not printed. Nothing while Processing is set; the screen's
    // document, place and selection stay as they are.
    void PrintDocument(int FromPage, int ToPage);
    // Scrolls to a named anchor of the page (a leading "#" is dropped).
    bool JumpToAnchor(const QByteArray &Name);
    // The file a link stands for.
    virtual QString LinkToFileName(const QByteArray &Link) const;
    // The scroll keys: Prior, Next, End, Home and the arrows, as key codes 33-40.
    void ViewerKeyDown(int &Key, Qt::KeyboardModifiers Shift);

    TSectionList &Document() { return *Document_; }
    TAnchorList &NameList() { return NameList_; }
    lunet::TThumbScrollBox *ScrollBox() const { return ScrollBox_; }
    TPaintPanel *PaintPanel() const { return PaintPanel_; }

    std::function<void(const QString &SRC)> OnHotSpotCovered;
    std::function<void(const QString &SRC, bool &Handled)> OnHotSpotClick;
    std::function<void()> OnHistoryChange;
    std::function<void(bool ProcessingOn)> OnProcessing;
    // After the viewer's own handling of a key press.
    std::function<void(int &Key, Qt::KeyboardModifiers Shift)> OnKeyDown;

    // The file name the way CurrentFile keeps it: "\" made "/", a drive
    // dropped, joined to the current folder, "." and ".." folded.
    static QString ExpandFileName(const QString &name);

protected:
    friend class TPaintPanel;

    virtual void PaintDocument(TPaintPanel *Sender);
    virtual void PanelMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void PanelMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void PanelMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // Follows CoveredLink unless the owner takes the click.
    virtual void FollowLink();
    virtual bool FireHotSpotClick();
    bool LinkAtPoint(int X, int Y, QByteArray &Link);
    // Records a move away from (FileName, Pos).
    void RecordHistory(const QString &FileName, int Pos);
    // Loads a file without touching the history.
    void OpenDocumentFile(const QString &FileName);
    void FinishLoad();

    // The parse of a load: fills Document and NameList and sets ParsedTitle
    // and ParsedBase, also when it raises an error.
    virtual void ParseLines(const QStringList &Lines);
    virtual void ParseFile(const QString &FileName);
    QByteArray ParsedTitle;
    QByteArray ParsedBase;

    QByteArray CoveredLink_;

    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Clears the document and fills in the defaults, before a parse.
    void PrepareDocument();
    void BackgroundChanged();
    void FireHistoryChange();
    void FireProcessing(bool on);
    void FontsChanged();
    // The panel takes the viewer's cursor, or the hand over a link.
    void ShowPanelCursor(bool overLink);

    lunet::TThumbScrollBox *ScrollBox_;
    TPaintPanel *PaintPanel_;
    std::unique_ptr<TSectionList> Document_;
    TAnchorList NameList_;
    THistoryList HistoryFiles_;

    bool Formatting_ = false;
    bool Processing_ = false;
    bool OverLink_ = false;
    QCursor ownCursor_;
    QByteArray DocTitle_;
    QByteArray DocBase_;
    QString CurrentFile_;
    int HistoryPos_ = 0;
    int HistoryMaxCount_ = 0;
    QString DefFontName_;
    QString DefPreFontName_;
    lunet::TColor DefFontColor_ = lunet::clBtnText;
    lunet::TColor DefHotSpotColor_ = lunet::clBlue;
    lunet::TColor DefBackground_ = lunet::clBtnFace;
    int DefFontSize_ = 12;
    TGetBitmapEvent OnBitmapRequest_;
    TFormSubmitEvent OnFormSubmit_;
};
