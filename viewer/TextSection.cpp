/*
 * Builds a section's text, breaks it into lines, and draws, hit-tests and searches it. Appending
 * fills TextBuffer and notes runs, images and controls by their offset in it. LayoutSection then
 * measures the images, fills LineRecs through BreakLine and AddLine, and sets FirstChar, which
 * turns offsets into document positions. Drawing and hit tests read that layout, so it has to come
 * first. Widths come from prefix sums that Extents() builds on demand; code that changes text or
 * fonts must clear extentsValid_, or stale sums are used.
 */
#include "viewer/TextSection.h"

#include <algorithm>
#include <cstring>

using lunet::TCanvas;
using lunet::TRect;

namespace {

// Only the space counts: a tab or a no-break space neither ends a word nor is trimmed.
bool isBlank(char c) { return c == ' '; }

// The line breaker's test: a break may follow a placeholder byte.
bool isPlaceholderByte(char c) { return c == TSection::ImageChar || c == TSection::ControlChar; }

// Bytes outside A to Z come back unchanged, so accented letters match only in the same case.
char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Both pointers must have count readable bytes; the caller checks the length first.
bool equalFolded(const char *a, const char *b, int count)
{
    for (int i = 0; i < count; ++i)
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    return true;
}

} // namespace

// ---- Building -----------------------------------------------------------

TSection::TSection(int ALevel, const TMyFont &AFont, const QByteArray &AnURL, int AJustify,
                   lunet::TFontStyles StyleFlags)
    : ListLevel(ALevel), Justify(AJustify)
{
    BaseFont = SharedFont(AFont, StyleFlags);
    // The run at offset 0 means Fonts has a last run from the start, which ChangeFont and
    // SetLinkRun rely on.
    Fonts.Add(BaseFont, 0);
    if (!AnURL.isEmpty())
        Fonts.Last()->LinkURL = AnURL;
}

TSection::TSection(TSectionList *AMaster, const TSection &Source)
    : TSectionBase(AMaster, Source), TextBuffer(Source.TextBuffer), Images(Source.Images),
      ListLevel(Source.ListLevel), ListNumber(Source.ListNumber), Justify(Source.Justify),
      ListKind(Source.ListKind), BlankLine(Source.BlankLine), hasBuffer_(Source.hasBuffer_),
      BaseFont(Source.BaseFont)
{
    TextLen = Source.TextLen;
    // Each run is cloned, so a later font or link change in the copy leaves the source's runs
    // alone.
    for (const TFontObj *run : Source.Fonts)
        Fonts.Add(TFontObj::CreateClone(*run));
}

std::unique_ptr<TSectionBase> TSection::CreateClone(TSectionList *AMaster) const
{
    return std::make_unique<TSection>(AMaster, *this);
}

void TSection::AppendBytes(const char *Bytes, int Count)
{
    // The buffer grows geometrically, so long preformatted lines stay cheap.
    hasBuffer_ = true;
    TextBuffer.append(Bytes, Count);
    // TextLen has to follow the buffer here, since runs, images and line breaks all take it as the
    // end of the text.
    TextLen = int(TextBuffer.size());
    extentsValid_ = false;
}

void TSection::Squeeze()
{
    // A few bytes over are not worth a copy.
    if (TextBuffer.capacity() - TextBuffer.size() > 16)
        TextBuffer.squeeze();
    Fonts.Squeeze();
}

void TSection::AppendText(const QByteArray &S)
{
    // The limit is tested before the piece is added, not after: at exactly 20000 characters one
    // more piece still goes in whole.
    if (S.isEmpty() || TextLen > MaxTextLength)
        return;
    const bool afterBlank = TextLen == 0 || isBlank(TextBuffer.back());
    // Only one leading blank is dropped. A lone blank after a blank leaves zero bytes, yet
    // AppendBytes still runs and sets hasBuffer_.
    const int skip = afterBlank && isBlank(S.front()) ? 1 : 0;
    AppendBytes(S.constData() + skip, int(S.size()) - skip);
}

void TSection::ChangeFont(const TMyFont &AFont, lunet::TFontStyles StyleFlags)
{
    TFontObj *last = Fonts.Last();
    // Reusing a run that has no characters keeps two runs from starting at the same offset. It
    // keeps its link as well, just as the other branch carries the link over.
    if (last->CharPos == TextLen) {
        // Nothing was written in the last font: it takes the new one.
        last->ShareFont(SharedFont(AFont, StyleFlags));
    } else {
        // Copied before Add, because afterwards Last() is the new run.
        TRunLink link = last->LinkURL;
        Fonts.Add(SharedFont(AFont, StyleFlags), TextLen);
        Fonts.Last()->LinkURL = std::move(link);
    }
    extentsValid_ = false;
}

void TSection::SetLinkRun(THtmlSymbol Sym, const QByteArray &URL, const TMyFont &AFont,
                          lunet::TFontStyles StyleFlags)
{
    ChangeFont(AFont, StyleFlags);
    // ChangeFont carries the old link into the run, so it is cleared first; any symbol other than
    // symHref then leaves the run without a link.
    Fonts.Last()->LinkURL.reset();
    if (Sym == symHref)
        Fonts.Last()->LinkURL = URL;
}

void TSection::AppendImage(const TAttributeList &Attributes)
{
    // The image takes TextLen as its position before the placeholder goes in; the other way round
    // it would point one character past it.
    Images.Add(std::make_unique<TImageObj>(TextLen, Attributes));
    AppendText(QByteArray(1, ImageChar));
}

void TSection::AddFormControl(TSectionControl *Control)
{
    FormControls.Add(Control);
    AppendText(QByteArray(1, ControlChar));
}

void TSection::RefreshFonts()
{
    if (Document) {
        Fonts.RefreshRuns(*Document);
        // BaseFont is shared, so it is replaced by another font instead of being altered in place.
        BaseFont = SharedDocumentFont(*BaseFont, *Document, Document->DefFontColor);
    }
    extentsValid_ = false;
    TSectionBase::RefreshFonts();
}

// ---- Measuring ----------------------------------------------------------

const TTextExtents &TSection::Extents() const
{
    // Built only when asked for after a change. The reference returned lasts until LayoutSection
    // drops extents_.
    if (!extentsValid_) {
        if (!extents_)
            extents_ = std::make_unique<TTextExtents>();
        // The sums are indexed by text offset, so they restart at 0 and the runs must be appended
        // in order without gaps.
        extents_->Clear(TextLen);
        for (int i = 0; i < Fonts.Count(); ++i) {
            // A run may start at the very end of the text, when the font changed and nothing
            // followed. With 10 bytes and runs at 0, 4 and 10, the stretches are 0 to 3 and 4 to
            // 9, and the third is empty and skipped.
            const int from = std::min(Fonts[i]->CharPos, TextLen);
            const int to = i + 1 < Fonts.Count() ? std::min(Fonts[i + 1]->CharPos, TextLen) : TextLen;
            if (to <= from)
                continue;
            extents_->Append(TextBuffer.constData() + from, to - from, Fonts[i]->Metric());
        }
        extentsValid_ = true;
    }
    return *extents_;
}

void TSection::UseRunFont(TCanvas &Canvas, int Pos, int &Overhang) const
{
    Overhang = 0;
    // Assigning the font the canvas has already would only make it measure
    // that font again.
    const TMyFont *font = Fonts.FontAtPos(Pos, Overhang);
    lunet::TFont &current = Canvas.Font();
    // Colour has to be part of the test: DrawRun recolours the canvas font for selected or printed
    // text, and this difference is what brings the run's own colour back for the next piece. The
    // shared-name test comes first because it avoids comparing the characters.
    if (font && !(current.Size() == font->Size() && current.Style() == font->Style()
                  && current.Color() == font->Color()
                  && (current.Name().isSharedWith(font->Name()) || current.Name() == font->Name())))
        current.Assign(*font);
}

int TSection::CharsThatFit(TCanvas &Canvas, int Width, int Start, int MaxChars) const
{
    // Walks pieces that lie within one run and hold no image or control. With Width 100, an image
    // 30 wide followed by ten characters of 8 pixels leaves 70, so eight characters fit and the
    // result is 9. Images must have been measured before, as their BoxWidth is read here.
    const TTextExtents &extents = Extents();
    int count = 0;
    int used = 0;
    int p = Start;
    for (;;) {
        // Only the run's overhang is asked for: the widths come from the extents.
        int overhang = 0;
        Fonts.FontAtPos(p, overhang);
        int step = 0;
        int piece = 0;
        if (const TImageObj *image = Images.ImageAtPos(p)) {
            used += image->BoxWidth;
            if (used > Width)
                break;
            step = 1;
        } else if (const TSectionControl *control = FormControls.FindControl(p)) {
            used += control->ControlWidth();
            if (used > Width)
                break;
            step = 1;
        } else {
            // The piece is bounded by the end of the text and not by MaxChars, so the result is
            // capped further down.
            piece = std::min({Fonts.CharsToNextRun(p, TextLen), Images.CharsToNextImage(p),
                              FormControls.DistanceToNextControl(p), TextLen - p});
            if (piece <= 0)
                break;
            step = extents.FitCount(p, piece, Width - used, overhang);
        }
        if (count + step >= MaxChars)
            return MaxChars;
        count += step;
        if (piece > 0) {
            // A piece that fits only in part ends the walk; a whole one is charged and the next
            // run or object is tried.
            if (step < piece)
                break;
            // The overhang comes off once per piece, as in MeasureText; if the two differed, a
            // line found to fit could measure wider than its room.
            used += extents.Extent(p, p + step) - overhang;
        }
        p += step;
    }
    return count;
}

int TSection::MeasureText(TCanvas &Canvas, int Start, int Count, bool TrimTrailing) const
{
    if (TrimTrailing)
        while (Count > 1 && isBlank(TextBuffer[Start + Count - 1]))
            --Count;
    const TTextExtents &extents = Extents();
    int width = 0;
    int p = Start;
    // A negative Count gives an empty range and width 0.
    const int end = Start + std::max(0, Count);
    while (p < end) {
        if (const TImageObj *image = Images.ImageAtPos(p)) {
            width += image->BoxWidth;
            ++p;
        } else if (const TSectionControl *control = FormControls.FindControl(p)) {
            width += control->ControlWidth();
            ++p;
        } else {
            int overhang = 0;
            Fonts.FontAtPos(p, overhang);
            const int k = std::min({Images.CharsToNextImage(p), FormControls.DistanceToNextControl(p),
                                    Fonts.CharsToNextRun(p, TextLen), end - p});
            width += extents.Extent(p, p + k) - overhang;
            p += k;
        }
    }
    return width;
}

void TSection::MeasureImages(TCanvas &Canvas, int &MaxWidth)
{
    // An image is measured with the font of the run it stands in. MaxWidth is only ever raised, so
    // the caller sets its starting value.
    for (TImageObj *image : Images) {
        int overhang = 0;
        const TMyFont *font = Fonts.FontAtPos(image->CharPos, overhang);
        image->MeasureImage(Document, Canvas, *font);
        MaxWidth = std::max(MaxWidth, image->BoxWidth);
    }
}

void TSection::WidthRange(TCanvas &Canvas, int &Min, int &Max)
{
    // The widest image is not needed by itself: MeasureText adds BoxWidth into both results, which
    // is why the images are measured first.
    int unused = 0;
    MeasureImages(Canvas, unused);
    extentsValid_ = false;
    Max = MeasureText(Canvas, 0, TextLen, false) + Indent();
    if (!hasBuffer_) {
        Min = 0;
        return;
    }
    // The minimum is the widest stretch between blanks plus the indent: at list level 2 a widest
    // word of 80 pixels gives 80 + 70 = 150. Placeholders do not split words here, so an image
    // between letters adds its width to theirs.
    int widest = 0;
    int p = 0;
    while (p < TextLen) {
        while (p < TextLen && isBlank(TextBuffer[p]))
            ++p;
        const int wordStart = p;
        while (p < TextLen && !isBlank(TextBuffer[p]))
            ++p;
        if (p > wordStart)
            widest = std::max(widest, MeasureText(Canvas, wordStart, p - wordStart, false));
    }
    Min = widest + Indent();
}

// ---- Line breaking ------------------------------------------------------

int TSection::BreakLine(TCanvas &Canvas, int Start, int Width) const
{
    const char *text = TextBuffer.constData();
    const int left = TextLen - Start;
    // At least one character is taken even when nothing fits or the indent exceeds Width;
    // otherwise the loop in LayoutSection would not advance.
    const int fit = std::max(1, CharsThatFit(Canvas, Width - Indent(), Start, left));
    // Past this point fit is less than left, so reading text[p + 1] below stays inside the text.
    if (fit >= left)
        return left;

    // This looks at bytes, not at the side lists, so a control's placeholder in a cloned section
    // still allows a break although the control is gone.
    const auto breaksAt = [&](int at) { return isBlank(text[at]) || isPlaceholderByte(text[at]); };
    // Blanks after the break join the line even when they do not fit, so that the next line does
    // not begin with them.
    const auto overBlanks = [&](int at) {
        while (at + 1 < TextLen && isBlank(text[at + 1]))
            ++at;
        return at;
    };
    const int p = Start + fit - 1;
    int last; // the line's last character
    if (isBlank(text[p])) {
        last = overBlanks(p);
    } else if (isPlaceholderByte(text[p + 1])) {
        last = p; // the image or control begins the next line
    } else {
        // Goes back to the last break inside the line. For "one two three" with 10 characters
        // fitting, p is 9, q stops at the blank at 7 and the line takes 8 characters, leaving
        // "three" for the next.
        int q = p;
        while (q > Start && !breaksAt(q))
            --q;
        if (q > Start) {
            last = q;
        } else {
            // No break fits: the word stays whole and overflows.
            last = p;
            // With a 12-letter word at the start and room for 5, last moves from 4 to 11, and a
            // blank at 12 joins the line, which then has 13 characters.
            while (last + 1 < TextLen && !breaksAt(last + 1))
                ++last;
            last = overBlanks(last);
        }
    }
    return last - Start + 1;
}

void TSection::AddLine(TCanvas &Canvas, int Start, int Count, int Width)
{
    LineRec built;
    LineRec *line = &built;
    line->LineStart = Start;
    line->CharCount = Count;
    const int end = Start + Count;

    // The tallest run gives both height and descent, and the first one wins a tie. Both must be
    // final before the objects below are compared with them.
    for (int p = Start; p < end;) {
        int index = 0;
        const TFontObj *run = Fonts.RunAtPos(p, index);
        if (run->LineSpacing() > line->LineHeight) {
            line->LineHeight = run->LineSpacing();
            line->LineDescent = run->Descent();
        }
        p += std::max(1, Fonts.CharsToNextRun(p, TextLen));
    }
    const int ascent = line->LineHeight - line->LineDescent;

    for (int i = Images.FirstAtOrAfter(Start); i < Images.Count() && Images[i]->CharPos < end; ++i) {
        const TImageObj *image = Images[i];
        const int h = image->BoxHeight;
        switch (image->VAlign) {
        case iaTop:
            line->SpaceAfter = std::max(line->SpaceAfter, h - line->LineHeight);
            break;
        case iaMiddle: {
            // The added pixel makes up for the halving: 51 against 20 gives 15 + 1, and 16 + 20 +
            // 16 covers the 51.
            const int half = (h - line->LineHeight) / 2 + 1;
            line->SpaceBefore = std::max(line->SpaceBefore, half);
            line->SpaceAfter = std::max(line->SpaceAfter, half);
            break;
        }
        default:
            line->SpaceBefore = std::max(line->SpaceBefore, h - ascent);
            break;
        }
    }
    for (int i = FormControls.FirstAtOrAfter(Start); i < FormControls.Count() && FormControls[i]->ControlPos() < end;
         ++i) {
        const TSectionControl *control = FormControls[i];
        // DrawRun places controls by the same rule, so the two must change together. A control 24
        // high in a line of 20 with descent 4 needs 8 pixels above when it stands on the baseline,
        // else 4.
        const int above = control->ControlOnBaseLine() ? ascent : line->LineHeight;
        line->SpaceBefore = std::max(line->SpaceBefore, control->ControlHeight() - above);
    }
    // Adds to the total that LayoutSection set to zero before the first line.
    Height += line->FullHeight();

    // Centred and right-aligned lines are placed by their text without
    // trailing blanks and take no indent.
    switch (Justify) {
    case jLeft:
        line->LineIndent = Indent();
        break;
    // With Width 300 and text 200 wide the indent is 50, and 100 when right-aligned. Text wider
    // than Width gives a negative indent and starts left of the section.
    case jCentre:
        line->LineIndent = (Width - MeasureText(Canvas, Start, Count, true)) / 2;
        break;
    default:
        line->LineIndent = Width - MeasureText(Canvas, Start, Count, true);
        break;
    }
    LineRecs.Add(built);
}

int TSection::LayoutSection(TCanvas &Canvas, int Y, int Width, int &MaxWidth, int &Curs)
{
    Top = Y;
    // Curs runs through the sections: this one takes the positions from FirstChar on and hands the
    // next free one back.
    FirstChar = Curs;
    Height = 0;
    LineRecs.ClearAndFree();
    extentsValid_ = false;
    // An empty section leaves Curs as it was, so it takes up no document positions.
    if (TextLen == 0) {
        MaxWidth = 0;
        int index = 0;
        if (BlankLine && Fonts.Count() > 0)
            Height = Fonts.RunAtPos(0, index)->LineSpacing();
        return Height;
    }
    // Starts at Width and is raised by wider images and controls, not by a word that overflows.
    MaxWidth = Width;
    MeasureImages(Canvas, MaxWidth);
    for (TSectionControl *control : FormControls) {
        MaxWidth = std::max(MaxWidth, control->ControlWidth());
        control->HideControl();
    }
    // Room for about as many lines as the text's width takes.
    const int room = std::max(1, Width - Indent());
    // This is only a guess for the reservation: 1000 pixels of text in 300 give room for 4 lines.
    // Word wrapping may need more, and the list then grows.
    LineRecs.Reserve(Extents().Extent(0, TextLen) / room + 1);
    for (int start = 0; start < TextLen;) {
        const int count = BreakLine(Canvas, start, Width);
        AddLine(Canvas, start, count, Width);
        start += count;
    }
    // A long page keeps the extents of the sections drawn or pointed at
    // only: a paint measures the few it shows again.
    extents_.reset();
    extentsValid_ = false;
    Curs = FirstChar + TextLen;
    return Height;
}

// ---- Drawing ------------------------------------------------------------

int TSection::DrawSection(TCanvas &Canvas, const TRect &ARect, int Width, int X, int Y)
{
    // The full height is returned whatever is drawn, so the caller's next Y does not depend on
    // clipping or page breaks.
    const int bottom = Y + Height;
    if (bottom < ARect.Top || Y >= ARect.Bottom)
        return bottom;

    // DrawRun hands the text calls a baseline as y, which this alignment makes them expect.
    Canvas.SetTextAlign(lunet::TA_BASELINE);
    const bool printing = Document && Document->Printing;
    const bool pageBreaks = printing && Document->PageBreakAtLine;
    // Made relative to the section like LineStart: with FirstChar 100, a selection of 110 to 120
    // becomes 10 to 20. The values may fall outside the text, which DrawRun allows for. Without a
    // document both are 0 and nothing is highlighted.
    const int selStart = Document ? Document->SelectionStart - FirstChar : 0;
    const int selEnd = Document ? Document->SelectionEnd - FirstChar : 0;

    int y = Y;
    for (int i = 0; i < LineRecs.Count(); ++i) {
        const LineRec &line = *LineRecs[i];
        // The rest of the section goes on the next page.
        if (pageBreaks && y + line.FullHeight() > ARect.Bottom)
            break;
        // Only the lines inside the rectangle are drawn.
        if (y >= ARect.Bottom)
            break;
        if (y + line.FullHeight() < ARect.Top) {
            y += line.FullHeight();
            continue;
        }
        // From here y is the bottom of the text line, which DrawRun and DrawListMarker expect;
        // SpaceAfter is added only once they are done.
        y += line.SpaceBefore + line.LineHeight;
        if (i == 0)
            DrawListMarker(Canvas, X + line.LineIndent, y, line);
        DrawRun(Canvas, line, X, y, Width, selStart, selEnd);
        y += line.SpaceAfter;
    }
    return bottom;
}

void TSection::DrawRun(TCanvas &Canvas, const LineRec &Line, int X, int Y, int Width,
                       int SelStart, int SelEnd) const
{
    const bool printing = Document && Document->Printing;
    const bool highlight = SelEnd > SelStart && !printing;
    const TTextExtents &extents = Extents();
    const int baseline = Y - Line.LineDescent;
    int xp = X + Line.LineIndent;
    int p = Line.LineStart;
    const int end = Line.LineStart + Line.CharCount;
    while (p < end) {
        int overhang = 0;
        // Has to come before any colour change below, as it may assign the whole font again.
        UseRunFont(Canvas, p, overhang);
        if (printing)
            Canvas.Font().SetColor(lunet::clBlack);
        int index = 0;
        const TFontObj &run = *Fonts.RunAtPos(p, index);

        if (const TImageObj *image = Images.ImageAtPos(p)) {
            image->DrawImage(Canvas, xp, Y - Line.LineHeight, baseline, run);
            xp += image->BoxWidth;
            ++p;
            continue;
        }
        if (TSectionControl *control = FormControls.FindControl(p)) {
            const int h = control->ControlHeight();
            // The control is not painted here; its place is only recorded, by the rule AddLine
            // reserved the room with.
            const int top = control->ControlOnBaseLine() ? Y - h - Line.LineDescent : Y - h;
            Document->ControlPlacements.Record(control, xp, top);
            xp += control->ControlWidth();
            ++p;
            continue;
        }

        int k = std::min({Fonts.CharsToNextRun(p, TextLen), Images.CharsToNextImage(p),
                          FormControls.DistanceToNextControl(p), end - p});
        // Pieces are cut at the selection's edges, so each is wholly inside or outside. A run of
        // 20 characters with 5 to 10 selected is drawn as 0 to 4, 5 to 9 inverted, and 10 to 19.
        bool inverse = false;
        if (highlight && SelStart <= p && p < SelEnd) {
            k = std::min(k, SelEnd - p);
            inverse = true;
        } else if (highlight && p < SelStart) {
            k = std::min(k, SelStart - p);
        }
        if (inverse) {
            // Selected text swaps colours: the run's colour fills the background and the
            // document's background colour draws the letters. The fill shows only in OPAQUE mode.
            Canvas.Brush().SetColor(run.Font->Color());
            Canvas.SetBkMode(lunet::OPAQUE);
            Canvas.Font().SetColor(Document->BackgroundColor);
        } else {
            Canvas.SetBkMode(lunet::TRANSPARENT);
        }
        const QByteArray piece = TextBuffer.mid(p, k);
        // The width leaves out the overhang, so the text starts half of it to the left, which
        // spreads the excess over both sides.
        const int x = xp - overhang / 2;
        if (ClipsText())
            Canvas.TextRect(lunet::Rect(X, Y - Line.LineHeight - Line.SpaceBefore, X + Width, Y), x,
                            baseline, piece);
        else
            Canvas.TextOut(x, baseline, piece);
        xp += extents.Extent(p, p + k) - overhang;
        p += k;
    }
}

// ---- Hit tests ----------------------------------------------------------

int TSection::LineAtY(int Y, int &LineTop, int &CharsAbove) const
{
    LineTop = 0;
    CharsAbove = 0;
    for (int i = 0; i < LineRecs.Count(); ++i) {
        const LineRec &line = *LineRecs[i];
        if (LineTop + line.FullHeight() > Y)
            return i;
        LineTop += line.FullHeight();
        CharsAbove += line.CharCount;
    }
    return -1;
}

bool TSection::LinkInSection(TCanvas &Canvas, int X, int Y, QByteArray &Link)
{
    int lineTop = 0;
    int above = 0;
    const int i = LineAtY(Y, lineTop, above);
    if (i < 0)
        return false;
    const LineRec &line = *LineRecs[i];
    if (X < line.LineIndent)
        return false;
    // Counts the characters that lie wholly left of X, so the next one is under the pointer: with
    // 10-pixel characters and X 25 past the indent, n is 2 and the third is hit. When all of them
    // fit, X is beyond the text and there is no link.
    const int n = CharsThatFit(Canvas, X - line.LineIndent, line.LineStart, line.CharCount);
    if (n >= line.CharCount)
        return false;
    int index = 0;
    const TFontObj *run = Fonts.RunAtPos(line.LineStart + n, index);
    if (!run || !run->LinkURL)
        return false;
    Link = *run->LinkURL;
    return true;
}

int TSection::CharPosInSection(TCanvas &Canvas, int X, int Y, int &XR, int &YR, int &Ht)
{
    int lineTop = 0;
    int above = 0;
    const int i = LineAtY(Y, lineTop, above);
    if (i < 0)
        return -1;
    const LineRec &line = *LineRecs[i];
    // Ht and YR are already set when a point left of the line returns -1, so callers must go by
    // the result and not by these.
    Ht = line.LineHeight;
    YR = lineTop + line.SpaceBefore;
    if (X < line.LineIndent)
        return -1;

    const int room = X - line.LineIndent;
    int n = CharsThatFit(Canvas, room, line.LineStart, line.CharCount);
    const int w = MeasureText(Canvas, line.LineStart, n, false);
    XR = line.LineIndent + w;
    if (n < line.CharCount) {
        // A click on the right half of a character puts the caret behind it.
        const int next = MeasureText(Canvas, line.LineStart + n, 1, false);
        // With 10-pixel characters and room 27, n is 2 and w is 20; 20 + 5 is below 27, so the
        // caret moves behind the third. At exactly 25 it stays in front.
        if (w + next / 2 < room) {
            ++n;
            XR += next;
        }
    }
    // The end of a line and the start of the next share one position; CaretPointInSection shows it
    // on the next line.
    return FirstChar + above + n;
}

int TSection::FindTextInSection(int Start, const QByteArray &ToFind, bool MatchCase)
{
    if (TextLen == 0 || ToFind.isEmpty() || FirstChar + TextLen <= Start)
        return -1;
    // A Start before this section searches it from its first character. Only this section's buffer
    // is looked at, so a match cannot run over into the next one.
    const int from = std::max(0, Start - FirstChar);
    if (MatchCase) {
        const qsizetype found = TextBuffer.indexOf(ToFind, from);
        return found < 0 ? -1 : FirstChar + int(found);
    }
    const char first = foldAscii(ToFind.front());
    const int length = int(ToFind.size());
    const char *text = TextBuffer.constData();
    for (int at = from; at < TextLen; ++at) {
        if (foldAscii(text[at]) != first)
            continue;
        // Later positions leave even less text, so the search can stop here.
        if (TextLen - at < length)
            return -1;
        if (equalFolded(text + at, ToFind.constData(), length))
            return FirstChar + at;
    }
    return -1;
}

bool TSection::CaretPointInSection(TCanvas &Canvas, int Pos, int &X, int &Y)
{
    if (TextLen == 0 || Pos > FirstChar + TextLen)
        return false;
    int offset = Pos - FirstChar;
    int y = Top;
    for (const LineRec *line : LineRecs) {
        // The offset is reduced line by line: with lines of 12 and 8 characters, offset 15 becomes
        // 3 in the second. The position just after the last character lies in no line and gives
        // false.
        if (offset < line->CharCount) {
            X = MeasureText(Canvas, line->LineStart, offset, false) + line->LineIndent;
            // Y is the top of the whole line, SpaceBefore included, and counts from the Top of the
            // last layout.
            Y = y;
            return true;
        }
        y += line->FullHeight();
        offset -= line->CharCount;
    }
    return false;
}

bool TSection::LineTopAtY(int Y, int &LineTop) const
{
    LineTop = 0;
    for (const LineRec *line : LineRecs) {
        // Uses the same border rule as LineAtY. When Y lies below the last line, LineTop is left
        // at the sum of all line heights.
        if (LineTop + line->FullHeight() > Y)
            return true;
        LineTop += line->FullHeight();
    }
    return false;
}
