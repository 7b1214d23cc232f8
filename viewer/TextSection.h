// A block of running text: a paragraph, a heading, a list item, the text of a
// table cell. The whole block is one byte buffer in which an inline image
// stands as the character 4 and a form control as the character 2, so that
// line breaking, measuring, drawing and hit tests walk one string and ask the
// side lists (font runs, images, controls) what stands at a position. What a
// position holds is always decided by those lists: a byte 4 or 2 with no
// image or control behind it is an ordinary character of its run's font.
#pragma once

#include "viewer/Document.h"
#include "viewer/Fonts.h"
#include "viewer/FormControlRef.h"
#include "viewer/InlineImages.h"
#include "viewer/TextExtents.h"

#include <QByteArray>

#include <memory>
#include <vector>

// One laid-out line. It takes SpaceBefore + LineHeight + SpaceAfter pixels;
// its baseline lies LineDescent above the bottom of the text line.
struct LineRec {
    int LineStart = 0;   // offset of its first character
    int SpaceBefore = 0; // room above the text for tall images and controls
    int SpaceAfter = 0;  // room below it for top- and middle-aligned images
    int LineHeight = 0;  // the largest LineSpacing of the runs it touches
    int CharCount = 0;   // trailing blanks included
    int LineDescent = 0; // the Descent of the run that gave LineHeight
    int LineIndent = 0;  // x of its first character from the section's left edge

    int FullHeight() const { return SpaceBefore + LineHeight + SpaceAfter; }
};

// A section's lines, kept by value: a layout reuses the room of the last one.
class TLineList {
public:
    // Walks the lines as pointers, as the other lists of a section do.
    template <class T> using Iterator = TPointerWalk<T>;

    int Count() const { return lines_.size(); }
    LineRec *operator[](int Index) { return &lines_.at(Index); }
    const LineRec *operator[](int Index) const { return &lines_.at(Index); }
    void Add(const LineRec &Line) { lines_.emplace_back(Line); }
    void ClearAndFree() { lines_.clear(); }
    void Reserve(int Count) { lines_.reserve(Count); }
    Iterator<LineRec> begin() { return Iterator<LineRec>(lines_.data()); }
    Iterator<LineRec> end() { return Iterator<LineRec>(lines_.data() + lines_.size()); }
    Iterator<const LineRec> begin() const { return Iterator<const LineRec>(lines_.data()); }
    Iterator<const LineRec> end() const
    {
        return Iterator<const LineRec>(lines_.data() + lines_.size());
    }

private:
    TCompactArray<LineRec> lines_;
};

enum TListKind { lkPlain = 0, lkNumbered = 1, lkBulleted = 2, lkDefinition = 3 };
enum TJustify { jLeft = 1, jCentre = 2, jRight = 3 };

class TSection : public TSectionBase {
public:
    // A section takes no more text once it holds more than this many characters.
    static constexpr int MaxTextLength = 20000;
    static constexpr char ImageChar = 4;
    static constexpr char ControlChar = 2;
    static constexpr int ListIndentStep = 35;

    // An empty section whose first run is AFont with StyleFlags added and,
    // when AnURL is not empty, in that link.
    TSection(int ALevel, const TMyFont &AFont, const QByteArray &AnURL, int AJustify,
             lunet::TFontStyles StyleFlags = 0);
    // The copy for another document: text, runs, images, list data; no
    // controls (their placeholders become characters of their run) and no lines.
    TSection(TSectionList *AMaster, const TSection &Source);

    std::unique_ptr<TSectionBase> CreateClone(TSectionList *AMaster) const override;
    int LayoutSection(lunet::TCanvas &Canvas, int Y, int Width, int &MaxWidth, int &Curs) override;
    // Draws only the lines that reach ARect, so a paint costs what it shows.
    int DrawSection(lunet::TCanvas &Canvas, const lunet::TRect &ARect, int Width, int X,
                    int Y) override;
    bool LinkInSection(lunet::TCanvas &Canvas, int X, int Y, QByteArray &Link) override;
    int CharPosInSection(lunet::TCanvas &Canvas, int X, int Y, int &XR, int &YR, int &Ht) override;
    int FindTextInSection(int Start, const QByteArray &ToFind, bool MatchCase) override;
    bool CaretPointInSection(lunet::TCanvas &Canvas, int Pos, int &X, int &Y) override;
    void RefreshFonts() override;
    void WidthRange(lunet::TCanvas &Canvas, int &Min, int &Max) override;
    bool LineTopAtY(int Y, int &LineTop) const override;

    // Appends a piece of text: nothing once the section is over its limit,
    // and a leading blank is dropped at the start or after a blank.
    virtual void AppendText(const QByteArray &S);
    // The text appended next is drawn in AFont with StyleFlags added; a link
    // goes on in the new run.
    void ChangeFont(const TMyFont &AFont, lunet::TFontStyles StyleFlags = 0);
    // ChangeFont, then the run starts the link URL (symHref) or ends the link.
    void SetLinkRun(THtmlSymbol Sym, const QByteArray &URL, const TMyFont &AFont,
                    lunet::TFontStyles StyleFlags = 0);
    // An image of the IMG attributes at the current end of the text.
    void AppendImage(const TAttributeList &Attributes);
    // Lists a control made for the current end of the text (its ControlPos
    // is TextLen) and appends its placeholder. Hidden inputs are not added.
    void AddFormControl(TSectionControl *Control);

    // How many of MaxChars characters from Start fit in Width pixels.
    int CharsThatFit(lunet::TCanvas &Canvas, int Width, int Start, int MaxChars) const;
    // The width of Count characters from Start, without trailing blanks when
    // TrimTrailing (at least one character is kept).
    int MeasureText(lunet::TCanvas &Canvas, int Start, int Count, bool TrimTrailing) const;

    // True once anything was appended, even a piece reduced to nothing.
    bool HasBuffer() const { return hasBuffer_; }
    // Gives back the room kept for text and runs still to come, once the
    // builder has done with the section.
    void Squeeze();

    QByteArray TextBuffer; // TextLen bytes, with a zero behind them
    TFontList Fonts;
    TImageList Images;
    TFormControlList FormControls;
    int ListLevel = 0;
    // The room left of the text: a step for each list level.
    int Indent() const { return ListIndentStep * ListLevel; }
    int ListNumber = 0;
    int Justify = jLeft;
    uint8_t ListKind = lkPlain; // a TListKind
    // Set for an empty section that a line break ended: it stands for a blank
    // line and takes one line of its font's height (other empty sections take none).
    bool BlankLine = false;

private:
    // Beside the list fields, in room the section has anyway.
    bool hasBuffer_ = false;
    mutable bool extentsValid_ = false;

public:
    TLineList LineRecs;
    TFontRef BaseFont; // shared: not to be changed

protected:
    // Appends the bytes as they are.
    void AppendBytes(const char *Bytes, int Count);
    // Preformatted text is clipped to the width it is drawn in.
    virtual bool ClipsText() const { return false; }
    // The marker of a list item, left of XL on the first line, whose text
    // line ends at Y.
    virtual void DrawListMarker(lunet::TCanvas &Canvas, int XL, int Y, const LineRec &Line) {}

private:
    bool IsImageAt(int Pos) const { return Images.ImageAtPos(Pos) != nullptr; }
    const TTextExtents &Extents() const;
    // Sets the canvas font to the run at Pos and gives the run's overhang.
    void UseRunFont(lunet::TCanvas &Canvas, int Pos, int &Overhang) const;
    void MeasureImages(lunet::TCanvas &Canvas, int &MaxWidth);
    // The characters of the line that starts at Start.
    int BreakLine(lunet::TCanvas &Canvas, int Start, int Width) const;
    void AddLine(lunet::TCanvas &Canvas, int Start, int Count, int Width);
    void DrawRun(lunet::TCanvas &Canvas, const LineRec &Line, int X, int Y, int Width, int SelStart,
                 int SelEnd) const;
    // The line that holds Y (relative to the section's top) with its top and
    // the characters of the lines above it; -1 when none.
    int LineAtY(int Y, int &LineTop, int &CharsAbove) const;

    // Made when first measured: a long page keeps it for the sections drawn
    // or pointed at only.
    mutable std::unique_ptr<TTextExtents> extents_;
};
