/*
 * Lays out, paints and hit-tests a table whose cells are small documents of their own.
 * LayoutSection drives the work: PrepareTableGrid expands the spans and finds the range of each
 * column, ShareOutWidths settles Widths, RowHeights measures the cells, and PlaceRowCells lays
 * them out again at their final position. Drawing and hit tests only read the widths, heights and
 * indents left by that run, so layout must come first. LayoutSection and PrepareTableGrid each
 * open a TTablePass, which lets nested tables reuse their results within one outer call.
 */
#include "viewer/Tables.h"

#include "platform/Exceptions.h"
#include "viewer/Spacers.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <numeric>

using lunet::MulDiv;
using lunet::TCanvas;
using lunet::TRect;

// Switches the reuse of column ranges and cell heights within a pass; when false, both are worked
// out at each request.
bool ThtmlTable::LayoutMemory = true;

namespace {

// One call of an outermost table (layout, width range or grid preparation)
// and everything nested inside it share a pass number: what a nested table
// works out during the pass stays valid until the pass ends, since nothing
// changes the content meanwhile. The viewer runs on one thread.
class TTablePass {
public:
    TTablePass()
    {
        // Only the outermost object starts a new number. If an outer layout gets 5, the nested
        // tables inside it also see 5, and the next outermost call gets 6.
        if (depth_++ == 0)
            ++current_;
    }
    // Runs during stack unwinding as well, so an exception from a nested table leaves the depth
    // correct.
    ~TTablePass() { --depth_; }
    TTablePass(const TTablePass &) = delete;
    TTablePass &operator=(const TTablePass &) = delete;
    static unsigned Current() { return current_; }

private:
    static inline int depth_ = 0;
    static inline unsigned current_ = 0;
};

[[noreturn]] void tooManyColumns()
{
    throw lunet::EProcessError(QStringLiteral("Table has too many Columns"));
}

// Padding counts on both sides but spacing once, because neighbouring cells share the gap; the
// table adds the one remaining gap to its width. Padding 2 and spacing 3 give 7, so a cell 100
// wide has 93 for its content.
int extraOf(int CellPadding, int CellSpacing) { return 2 * CellPadding + CellSpacing; }

int contentWidth(const TCellObj &Cell, int CellPadding, int CellSpacing)
{
    return Cell.SpanWidth - extraOf(CellPadding, CellSpacing);
}

// The three-dimensional frame of the grid (raised) or of a cell (sunken);
// plain lines in the text colour unless the page shows a button face or a
// background image.
void DrawBevel(const TSectionList *Doc, TCanvas &Canvas, int Left, int Top, int Right, int Bottom,
               bool Raised)
{
    const bool shaded = Doc && (Doc->BackgroundColor == lunet::clBtnFace ||
                                (Doc->ImagesOn && Doc->BackgroundBitmap));
    const lunet::TColor plain = Doc ? Doc->DefFontColor : lunet::clBlack;
    const lunet::TColor light = shaded ? lunet::clBtnHighlight : plain;
    const lunet::TColor dark = shaded ? lunet::clBtnShadow : plain;
    Canvas.Pen().SetColor(Raised ? light : dark);
    Canvas.MoveTo(Left, Bottom);
    Canvas.LineTo(Left, Top);
    Canvas.LineTo(Right, Top);
    // The second colour goes on from (Right, Top), where the last line ended, and closes the frame
    // along the right and bottom sides.
    Canvas.Pen().SetColor(Raised ? dark : light);
    Canvas.LineTo(Right, Bottom);
    Canvas.LineTo(Left, Bottom);
}

} // namespace

// ---- TCellObj -----------------------------------------------------------

TCellObj::TCellObj(TSectionList *Master, int AVAlign, const TAttributeList *Attributes)
    : VAlign(AVAlign), Cell(Master)
{
    // Captions and placeholders pass no attributes and keep the defaults.
    if (!Attributes)
        return;
    for (const TAttribute *attribute : *Attributes) {
        const int value = attribute->Value;
        switch (attribute->Which) {
        case symColSpan:
            // Zero and negative spans are ignored. There is no upper limit here; ExpandSpans
            // refuses rows that grow too long.
            if (value > 1)
                ColSpan = value;
            break;
        case symRowSpan:
            if (value > 1)
                RowSpan = value;
            break;
        case symWidth:
            // A percentage of the table width; values outside 1 to 99 count as not given.
            if (value >= 1 && value <= 99)
                WidthAttr = value;
            break;
        default:
            break;
        }
    }
}

// The remembered measurement (measuredIn_, measuredWidth_) is not taken over, since the copy may
// be laid out on another canvas.
TCellObj::TCellObj(TSectionList *AMaster, const TCellObj &Source)
    : ColSpan(Source.ColSpan), RowSpan(Source.RowSpan), SpanHeight(Source.SpanHeight),
      SpanWidth(Source.SpanWidth), ContentHeight(Source.ContentHeight), YIndent(Source.YIndent),
      VAlign(Source.VAlign), WidthAttr(Source.WidthAttr), Cell(AMaster, Source.Cell)
{
}

std::unique_ptr<TCellObj> TCellObj::Placeholder(int ARowSpan)
{
    auto cell = std::make_unique<TCellObj>(nullptr, 0, nullptr);
    // ColSpan 0 marks a grid slot covered by another cell; the measuring loops skip it by this
    // value. The slot still takes up an index, which keeps list index and grid column equal.
    cell->ColSpan = 0;
    cell->RowSpan = ARowSpan;
    return cell;
}

// ---- TCellList ----------------------------------------------------------

TCellList::TCellList(TSectionList *AMaster, const TCellList &Source)
{
    for (const TCellObj *cell : Source)
        Add(std::make_unique<TCellObj>(AMaster, *cell));
}

void TCellList::RefreshFonts()
{
    for (TCellObj *cell : *this)
        cell->RefreshFonts();
}

int TCellList::MeasureRow(TCanvas &Canvas, const TColumnWidths &Widths, int Span, int CellPadding,
                          int CellSpacing, bool &More)
{
    // Sets SpanWidth for the row's real cells but measures only those whose RowSpan equals Span.
    // The result is the tallest content without padding or spacing, 0 when no cell matches; More
    // tells whether the row has a cell with a longer row span.
    int tallest = 0;
    More = false;
    for (int i = 0; i < Count(); ++i) {
        TCellObj &cell = *(*this)[i];
        if (cell.ColSpan <= 0)
            continue;
        const int last = std::min(i + cell.ColSpan, int(Widths.size()));
        // With widths 50, 30 and 20, a cell in column 0 with ColSpan 2 gets 80.
        cell.SpanWidth = std::accumulate(Widths.begin() + i, Widths.begin() + last, 0);
        if (cell.RowSpan == Span) {
            const int width = contentWidth(cell, CellPadding, CellSpacing);
            const unsigned pass = TTablePass::Current();
            // A height holds only for the same pass and the same width. Without this memory each
            // nesting level would lay its inner tables out several times, and the work would
            // multiply with depth.
            const bool known = ThtmlTable::LayoutMemory && cell.measuredIn_ == pass &&
                               cell.measuredWidth_ == width;
            if (!known) {
                int maxWidth = 0;
                int curs = 0;
                // Laid out at 0 with a throwaway character count, just to learn the height;
                // PlaceRowCells repeats it with the real position and count.
                cell.ContentHeight = cell.Cell.LayoutCell(Canvas, 0, width, maxWidth, curs);
                cell.measuredIn_ = pass;
                cell.measuredWidth_ = width;
            }
            tallest = std::max(tallest, cell.ContentHeight);
        }
        if (cell.RowSpan > Span)
            More = true;
    }
    return tallest;
}

void TCellList::PlaceRowCells(TCanvas &Canvas, int Y, int CellPadding, int CellSpacing, int &Curs)
{
    for (TCellObj *cell : *this) {
        // Also skips placeholders, which have no sections.
        if (cell->Cell.Count() == 0)
            continue;
        // The height left over in the cell: a span of 60 with content 30, padding 2 and spacing 2
        // leaves 24, so the content moves down by 0, 12 or 24 for top, middle or bottom.
        const int space = cell->SpanHeight - cell->ContentHeight - extraOf(CellPadding, CellSpacing);
        switch (cell->VAlign) {
        case 0:
            cell->YIndent = 0;
            break;
        case 1:
            cell->YIndent = space / 2;
            break;
        case 2:
            cell->YIndent = space;
            break;
        default:
            break;
        }
        int maxWidth = 0;
        // Curs runs on from cell to cell, which numbers the characters in row order. The searches
        // and the caret rely on the same order.
        cell->Cell.LayoutCell(Canvas, Y + CellPadding + CellSpacing + cell->YIndent,
                              contentWidth(*cell, CellPadding, CellSpacing), maxWidth, Curs);
    }
}

int TCellList::DrawRow(TCanvas &Canvas, const TRect &ARect, const TColumnWidths &Widths, int X,
                       int Y, int CellPadding, int CellSpacing, bool Border,
                       const TSectionList *Doc)
{
    for (int i = 0; i < Count(); ++i) {
        TCellObj &cell = *(*this)[i];
        // A cell wholly outside the painted part is passed over, as a section would be.
        const bool reached = Y + cell.SpanHeight >= ARect.Top && Y < ARect.Bottom;
        if (cell.Cell.Count() > 0 && reached) {
            const int inset = CellSpacing + CellPadding;
            cell.Cell.DrawCell(Canvas, ARect, contentWidth(cell, CellPadding, CellSpacing),
                               X + inset, Y + inset + cell.YIndent);
            // An empty cell gets no frame of its own, since this stands inside the test for
            // content.
            if (Border)
                DrawBevel(Doc, Canvas, X + CellSpacing, Y + CellSpacing, X + cell.SpanWidth,
                          Y + cell.SpanHeight, false);
        }
        // Placeholders move X on as well; each list entry stands for one column.
        if (i < int(Widths.size()))
            X += Widths[i];
    }
    return Y + RowHeight;
}

// ---- ThtmlTable: structure ----------------------------------------------

ThtmlTable::ThtmlTable(TSectionList *Master, const TAttributeList &Attributes, int Justify)
    : CaptionCell(std::make_unique<TCellObj>(Master, 0, nullptr)), Align(Justify)
{
    CaptionCell->Cell.AddSection(std::make_unique<THeadingSpace>(6));
    for (const TAttribute *attribute : Attributes) {
        const int value = attribute->Value;
        switch (attribute->Which) {
        case symAlign:
            // Other words keep the alignment passed in as Justify.
            if (attribute->Text.compare("CENTER", Qt::CaseInsensitive) == 0)
                Align = 2;
            else if (attribute->Text.compare("RIGHT", Qt::CaseInsensitive) == 0)
                Align = 3;
            break;
        case symBorder:
            Border = value > 0;
            break;
        case symCellPadding:
            // Stored one higher than given and capped: 0 becomes 1, and 49 or more becomes 50.
            // CellSpacing below works the same way with a cap of 40.
            if (value >= 0)
                CellPadding = std::min(value, 49) + 1;
            break;
        case symCellSpacing:
            if (value >= 0)
                CellSpacing = std::min(value, 39) + 1;
            break;
        case symWidth:
            if (value >= 1 && value <= 100)
                WidthAttr = value;
            break;
        default:
            break;
        }
    }
}

// Initialized goes along with the rows, whose placeholders are copied too; expanding them again
// would insert a second set. The kept width stage is left out, so the copy works out its own
// column ranges.
ThtmlTable::ThtmlTable(TSectionList *AMaster, const ThtmlTable &T)
    : TSectionBase(AMaster, T), CaptionCell(std::make_unique<TCellObj>(AMaster, *T.CaptionCell)),
      Initialized(T.Initialized), Border(T.Border), CaptionOnTop(T.CaptionOnTop),
      TableIndent(T.TableIndent), Indent(T.Indent), Align(T.Align), NumCols(T.NumCols),
      TableWidth(T.TableWidth), OuterWidth(T.OuterWidth), WidthAttr(T.WidthAttr),
      CaptionHeight(T.CaptionHeight), TableHeight(T.TableHeight), CellPadding(T.CellPadding),
      CellSpacing(T.CellSpacing), CaptionMinWidth(T.CaptionMinWidth), Widths(T.Widths),
      Percents(T.Percents)
{
    for (const TCellList *row : T.Rows)
        Rows.Add(std::make_unique<TCellList>(AMaster, *row));
}

ThtmlTable::~ThtmlTable()
{
    Rows.ClearAndFree();
    CaptionCell.reset();
}

std::unique_ptr<TSectionBase> ThtmlTable::CreateClone(TSectionList *AMaster) const
{
    return std::make_unique<ThtmlTable>(AMaster, *this);
}

void ThtmlTable::RefreshFonts()
{
    for (TCellList *row : Rows)
        row->RefreshFonts();
    CaptionCell->RefreshFonts();
}

void ThtmlTable::ExpandSpans()
{
    // Every row is checked before any placeholder is made, and every row a
    // row span reaches is checked as it grows: a span never makes more cells
    // than a row may hold.
    for (const TCellList *row : Rows) {
        // 64 bits, because the column spans come from the page without an upper limit and their
        // sum could overflow an int.
        qint64 cells = row->Count();
        for (const TCellObj *cell : *row)
            cells += std::max(cell->ColSpan, 1) - 1;
        if (cells > MaxCols)
            tooManyColumns();
    }
    for (TCellList *row : Rows) {
        // From right to left, so an insertion shifts only cells already handled. A cell with
        // ColSpan 2 followed by B becomes cell, placeholder, B, and B stands at index 2, its grid
        // column.
        for (int c = row->Count() - 1; c >= 0; --c) {
            const TCellObj &cell = *(*row)[c];
            // The placeholder takes over the RowSpan, so the next step reserves the rows below for
            // each spanned column and not just the first.
            for (int k = 1; k < cell.ColSpan; ++k)
                row->Insert(c + 1, TCellObj::Placeholder(cell.RowSpan));
        }
    }
    const int numRows = Rows.Count();
    for (int i = 0; i < numRows; ++i) {
        TCellList &row = *Rows[i];
        const int count = row.Count();
        for (int c = 0; c < count; ++c) {
            TCellObj &cell = *row[c];
            // Cuts a span at the last row: in row 3 of 5 rows, counted from 0, at most 2 remain.
            // RowHeights and the span heights can then add up rows without leaving the table.
            cell.RowSpan = std::min(cell.RowSpan, numRows - i);
            for (int j = i + 1; j < i + cell.RowSpan; ++j) {
                TCellList &below = *Rows[j];
                // A shorter row is filled up first, so that the placeholder lands in column c.
                while (below.Count() < c)
                    below.Add(TCellObj::Placeholder(0));
                if (below.Count() >= MaxCols)
                    tooManyColumns();
                // Pushes the row's own cells one column to the right: below a cell with RowSpan 2
                // in column 0, the first cell moves to column 1. RowSpan 0 keeps the placeholder
                // from spreading further when its own row is visited.
                below.Insert(c, TCellObj::Placeholder(0));
            }
        }
    }
    // The longest row decides; shorter rows stay short, and CellAt finds nothing in their missing
    // columns.
    NumCols = 0;
    for (const TCellList *row : Rows)
        NumCols = std::max(NumCols, row->Count());
}

// ---- ThtmlTable: widths -------------------------------------------------

void ThtmlTable::ColumnRanges(TCanvas &Canvas, TColumnWidths &MinWidths, TColumnWidths &MaxWidths)
{
    MinWidths.fill(0);
    MaxWidths.fill(0);
    Percents.fill(0);
    const int extra = extraOf(CellPadding, CellSpacing);

    // The cells in passes by column span, narrow spans first.
    std::bitset<MaxCols + 1> spans;
    // Notes which spans occur, so the passes below run only for those. Narrow spans go first
    // because a wider cell is divided by what its columns already need.
    for (const TCellList *row : Rows)
        for (const TCellObj *cell : *row)
            if (cell->ColSpan > 0)
                spans.set(std::min(cell->ColSpan, MaxCols));
    for (int k = 1; k <= MaxCols; ++k) {
        if (!spans.test(k))
            continue;
        for (const TCellList *row : Rows) {
            for (int i = 0; i < row->Count(); ++i) {
                TCellObj &cell = *(*row)[i];
                if (cell.ColSpan != k)
                    continue;
                int min = 0;
                int max = 0;
                cell.Cell.WidthRange(Canvas, min, max);
                // Column widths include padding and spacing from here on; contentWidth takes them
                // off again.
                min += extra;
                max += extra;
                const int last = std::min(i + k, MaxCols + 1);
                // A cell in a single column raises that column's figures directly; the rest of the
                // loop body handles wider cells.
                if (k == 1) {
                    MinWidths[i] = std::max(MinWidths[i], min);
                    MaxWidths[i] = std::max(MaxWidths[i], max);
                    Percents[i] = std::max(Percents[i], cell.WidthAttr);
                    continue;
                }
                int sumMin = 0;
                int sumMax = 0;
                int pctSum = 0;
                int unset = 0;
                for (int j = i; j < last; ++j) {
                    sumMin += MinWidths[j];
                    sumMax += MaxWidths[j];
                    if (Percents[j] > 0)
                        pctSum += Percents[j];
                    else
                        ++unset;
                }
                // Divides by percentage if the cell or one of its columns has one. A 60 percent
                // cell over columns of 20 and 0 percent has share 40 and total 60; its maximum of
                // 300 becomes 100 and 200, and the second column keeps the 40 percent.
                if (cell.WidthAttr > 0 || pctSum > 0) {
                    const int share = unset > 0 ? std::max(0, (cell.WidthAttr - pctSum) / unset) : 0;
                    const int total = std::max(cell.WidthAttr, pctSum);
                    // When all columns have a percentage but too little in sum, they are scaled
                    // up: 20 and 30 under a 75 percent cell become 30 and 45.
                    if (unset == 0 && cell.WidthAttr > pctSum)
                        for (int j = i; j < last; ++j)
                            Percents[j] = MulDiv(Percents[j], cell.WidthAttr, pctSum);
                    for (int j = i; j < last; ++j) {
                        if (Percents[j] == 0)
                            Percents[j] = share;
                        MaxWidths[j] = std::max(MaxWidths[j], MulDiv(max, Percents[j], total));
                        MinWidths[j] = std::max(MinWidths[j], MulDiv(min, Percents[j], total));
                    }
                } else if (sumMin == 0 || sumMax == 0) {
                    // A zero sum gives nothing to scale by and cannot be a divisor, so the columns
                    // get equal parts: 100 over 3 gives 33 each.
                    for (int j = i; j < last; ++j) {
                        MaxWidths[j] = max / k;
                        MinWidths[j] = min / k;
                    }
                } else {
                    // Grows the columns in proportion and never shrinks them. Maxima of 50 and 100
                    // under a cell that wants 300 become 100 and 200; under one that wants 120
                    // they stay as they are.
                    for (int j = i; j < last; ++j) {
                        MaxWidths[j] = std::max(MaxWidths[j], MulDiv(max, MaxWidths[j], sumMax));
                        MinWidths[j] = std::max(MinWidths[j], MulDiv(min, MinWidths[j], sumMin));
                    }
                }
            }
        }
    }
}

void ThtmlTable::PrepareTableGrid(TCanvas &Canvas, int &TotalMin, int &TotalMax,
                                  TColumnWidths &MinWidths, TColumnWidths &MaxWidths)
{
    const TTablePass pass;
    // Expanding is done once in the life of the table, as a second run would insert the
    // placeholders again.
    if (!Initialized) {
        ExpandSpans();
        Initialized = true;
    }
    // The layout changes these arrays, so a kept stage is handed back as it was made.
    TWidthStage &kept = widthStage_;
    // Within a pass an outer table may ask for the range and then lay this table out at several
    // widths; the ranges do not depend on the width and are computed once.
    if (!LayoutMemory || kept.Pass != TTablePass::Current()) {
        ColumnRanges(Canvas, kept.MinWidths, kept.MaxWidths);
        // ColumnRanges writes to the member Percents, which ShareOutWidths later lowers or clears,
        // so the stage needs its own copy.
        kept.Percents = Percents;
        kept.TotalMin = std::accumulate(kept.MinWidths.begin(), kept.MinWidths.begin() + NumCols, 0);
        kept.TotalMax = std::accumulate(kept.MaxWidths.begin(), kept.MaxWidths.begin() + NumCols, 0);
        int captionMax = 0;
        CaptionCell->Cell.WidthRange(Canvas, kept.CaptionMinWidth, captionMax);
        // Stamped last: if a nested table throws while it is measured, the half-filled stage is
        // not taken for a finished one.
        kept.Pass = TTablePass::Current();
    }
    MinWidths = kept.MinWidths;
    MaxWidths = kept.MaxWidths;
    Percents = kept.Percents;
    TotalMin = kept.TotalMin;
    TotalMax = kept.TotalMax;
    CaptionMinWidth = kept.CaptionMinWidth;
}

void ThtmlTable::WidthRange(TCanvas &Canvas, int &Min, int &Max)
{
    int totalMin = 0;
    int totalMax = 0;
    TColumnWidths minWidths;
    TColumnWidths maxWidths;
    PrepareTableGrid(Canvas, totalMin, totalMax, minWidths, maxWidths);
    // The caption's minimum is a lower bound for both figures, since the table is never laid out
    // narrower than that.
    Min = std::max(CaptionMinWidth, totalMin + CellSpacing + CellPadding);
    Max = std::max(CaptionMinWidth, totalMax + CellSpacing + CellPadding);
}

void ThtmlTable::ShareOutWidths(int W, int TotalMin, int TotalMax, TColumnWidths &MinWidths,
                                TColumnWidths &MaxWidths)
{
    // Tries three ways in turn: the minimum widths when there is no room for more, the percentages
    // when they are usable, and otherwise a blend between minimum and maximum. W does not include
    // the closing CellSpacing.
    Widths.fill(0);
    const auto columns = [&](auto &&each) {
        for (int i = 0; i < NumCols; ++i)
            each(i);
    };
    // The minimum widths are never undercut, so the table may come out wider than W.
    if (TotalMin >= W) {
        Widths = MinWidths;
        return;
    }
    int pctSum = 0;
    columns([&](int i) { pctSum += Percents[i]; });
    // Percentages that add up to more than 100 are used only when the table itself has a width.
    if ((pctSum >= 1 && pctSum <= 100) || WidthAttr > 0) {
        // Finds the table width at which the columns reach their maximum at their percentage. A
        // maximum of 50 at 25 percent needs 200; other columns with 90 in the remaining 75 percent
        // need 120, so the target is 200.
        int pctMax = 0;
        int unsetMax = 0;
        columns([&](int i) {
            if (Percents[i] > 0)
                pctMax = std::max(pctMax, MulDiv(MaxWidths[i], 100, Percents[i]));
            else
                unsetMax += MaxWidths[i];
        });
        // At 100 percent or more nothing is left for the other columns and 100 - pctSum cannot
        // divide. If those columns need room, the target becomes at least 30000, and a smaller W
        // goes on to the shrinking loop.
        const int unsetScaled = pctSum < 100 ? MulDiv(unsetMax, 100, 100 - pctSum)
                                             : (unsetMax > 0 ? 30000 : 0);
        int target = std::max(pctMax, unsetScaled);
        if (target <= W) {
            // A table with a width of its own is stretched to it; others stay at the target.
            if (WidthAttr > 0)
                target = W;
            const int unsetTotal = MulDiv(target, 100 - pctSum, 100);
            // Columns without a percentage and without any width need no room.
            columns([&](int i) {
                // With target 200, the 25 percent column gets 50, and two others with maxima 60
                // and 30 share the remaining 150 as 100 and 50.
                Widths[i] = Percents[i] > 0 ? MulDiv(target, Percents[i], 100)
                            : unsetMax > 0  ? MulDiv(MaxWidths[i], unsetTotal, unsetMax)
                                            : 0;
            });
            return;
        }
        // The percentages do not fit: columns whose share would fall below
        // their minimum give theirs up, the others shrink until they fit.
        for (;;) {
            qint64 pctTotal = 0;
            bool anyKept = false;
            columns([&](int i) {
                if (Percents[i] <= 0)
                    return;
                const int trial = MulDiv(W, Percents[i], 100) - 1;
                if (trial < MinWidths[i]) {
                    // From now on the column counts as one without a percentage, and its minimum
                    // goes into otherMin.
                    Percents[i] = 0;
                } else {
                    anyKept = true;
                    pctTotal += trial;
                }
            });
            int otherMin = 0;
            columns([&](int i) {
                if (Percents[i] <= 0)
                    otherMin += MinWidths[i];
            });
            // No percentage is left, so the blend at the end decides alone.
            if (!anyKept)
                break;
            if (pctTotal + otherMin <= W) {
                columns([&](int i) {
                    // Equal minimum and maximum pin the column: the blend below cannot change its
                    // width. The totals must be summed again to match.
                    if (Percents[i] > 0)
                        MinWidths[i] = MaxWidths[i] = MulDiv(W, Percents[i], 100);
                });
                TotalMin = std::accumulate(MinWidths.begin(), MinWidths.begin() + NumCols, 0);
                TotalMax = std::accumulate(MaxWidths.begin(), MaxWidths.begin() + NumCols, 0);
                break;
            }
            // Reached only when pctTotal exceeds avail, so truncation lowers each remaining
            // percentage by at least one and the loop ends. With W 200, otherMin 80 and one column
            // at 80 percent, pctTotal is 159 and avail 120; the column drops to 60 percent, and
            // the next round fits with 119 + 80.
            const qint64 avail = W - otherMin;
            columns([&](int i) {
                if (Percents[i] > 0)
                    Percents[i] = pctTotal > 0 ? int(Percents[i] * avail / pctTotal) : 0;
            });
        }
    }
    const int diff = TotalMax - TotalMin;
    // If the maxima fit, the table stays narrower than W. The test for zero protects the division
    // below.
    if (TotalMax <= W || diff == 0) {
        Widths = MaxWidths;
        return;
    }
    columns([&](int i) {
        // Each column gets the same fraction of its own leeway. With totals of 100 and 300 and W
        // 200, half is available, so a column from 40 to 100 becomes 70.
        Widths[i] = MinWidths[i] + MulDiv(MaxWidths[i] - MinWidths[i], W - TotalMin, diff);
    });
}

// ---- ThtmlTable: heights and placement ----------------------------------

std::vector<int> ThtmlTable::RowHeights(TCanvas &Canvas)
{
    const int numRows = Rows.Count();
    const int extra = extraOf(CellPadding, CellSpacing);
    std::vector<int> heights(numRows, 0);
    bool more = false;
    // The first pass looks only at cells of one row. A row without such a cell still gets the
    // padding and spacing as its height.
    for (int r = 0; r < numRows; ++r)
        heights[r] = Rows[r]->MeasureRow(Canvas, Widths, 1, CellPadding, CellSpacing, more) + extra;

    // Only a row that holds a cell of span s can grow in the pass for s:
    // any other measures 'extra', less than the sum of two rows or more.
    std::map<int, std::vector<int>> rowsBySpan;
    for (int r = 0; r < numRows; ++r) {
        for (const TCellObj *cell : *Rows[r]) {
            // A placeholder beside a cell that spans both ways carries its RowSpan too and must
            // not count as a cell.
            if (cell->ColSpan <= 0 || cell->RowSpan <= 1 || r + cell->RowSpan > numRows)
                continue;
            std::vector<int> &rows = rowsBySpan[cell->RowSpan];
            // Rows are visited in ascending order, so comparing with the last entry is enough to
            // list each row once per span.
            if (rows.empty() || rows.back() != r)
                rows.push_back(r);
        }
    }
    // The map runs through the spans in ascending order; longer spans then see the growth caused
    // by shorter ones.
    for (const auto &[span, rows] : rowsBySpan) {
        for (const int r : rows) {
            const int height =
                Rows[r]->MeasureRow(Canvas, Widths, span, CellPadding, CellSpacing, more) + extra;
            const int sum = std::accumulate(heights.begin() + r, heights.begin() + r + span, 0);
            // Rows of 20 and 20 under a cell that needs 51 grow by 11 / 2 + 1 = 6 each, to 52
            // together. The added 1 makes up for the truncated division, so the cell always fits.
            if (height > sum)
                for (int j = r; j < r + span; ++j)
                    heights[j] += (height - sum) / span + 1;
        }
    }
    return heights;
}

int ThtmlTable::LayoutSection(TCanvas &Canvas, int Y, int Width, int &MaxWidth, int &Curs)
{
    // Held for the whole layout, so that the column ranges and the later cell layouts fall into
    // one pass.
    const TTablePass pass;
    Top = Y;
    FirstChar = Curs;
    // The spacing taken off here comes back in TableWidth: Width 400, 50 percent and spacing 2
    // give 198 for the columns and at most 200 for a grid that fits.
    const int W = (WidthAttr > 0 ? MulDiv(Width, WidthAttr, 100) : Width) - CellSpacing;
    int totalMin = 0;
    int totalMax = 0;
    TColumnWidths minWidths;
    TColumnWidths maxWidths;
    PrepareTableGrid(Canvas, totalMin, totalMax, minWidths, maxWidths);
    ShareOutWidths(W, totalMin, totalMax, minWidths, maxWidths);
    TableWidth = std::accumulate(Widths.begin(), Widths.begin() + NumCols, CellSpacing);
    OuterWidth = std::max(TableWidth, CaptionMinWidth);

    const std::vector<int> heights = RowHeights(Canvas);
    // Running sums make a span's height a single subtraction: heights 20, 30 and 25 give 0, 20, 50
    // and 75, so a cell in row 1 with RowSpan 2 is 75 - 20 = 55 high.
    std::vector<int> rowTops(heights.size() + 1, 0);
    std::partial_sum(heights.begin(), heights.end(), rowTops.begin() + 1);

    int y = Y;
    int captionWidth = 0;
    Height = 0;
    // Laid out before the rows, as Curs must number the characters in reading order; a caption
    // below comes after them for the same reason.
    if (CaptionOnTop) {
        CaptionHeight = CaptionCell->Cell.LayoutCell(Canvas, y, OuterWidth, captionWidth, Curs);
        Height = CaptionHeight;
        y += CaptionHeight;
    }
    // Lets TableHeight leave out a caption above the grid.
    const int gridStart = Height;
    Height += CellSpacing;
    const int numRows = Rows.Count();
    for (int r = 0; r < numRows; ++r) {
        TCellList &row = *Rows[r];
        row.RowHeight = heights[r];
        Height += row.RowHeight;
        for (TCellObj *cell : row) {
            // A placeholder with RowSpan 0 gets height 0, so CellAt never answers with it.
            const int last = std::min(r + std::max(cell->RowSpan, 0), numRows);
            cell->SpanHeight = rowTops[last] - rowTops[r];
        }
        row.PlaceRowCells(Canvas, y, CellPadding, CellSpacing, Curs);
        y += row.RowHeight;
    }
    Height += CellSpacing;
    TableHeight = Height - gridStart;
    if (!CaptionOnTop) {
        CaptionHeight = CaptionCell->Cell.LayoutCell(Canvas, Top + TableHeight, OuterWidth,
                                                     captionWidth, Curs);
        Height += CaptionHeight;
    }

    // Alignment matters only when there is room to spare: 300 in a width of 400 is indented 50
    // when centred and 100 when set right.
    Indent = 0;
    if (OuterWidth < Width) {
        if (Align == 2)
            Indent = (Width - OuterWidth) / 2;
        else if (Align == 3)
            Indent = Width - OuterWidth;
    }
    // The grid is centred within a wider caption: an outer width of 300, a grid of 200 and Indent
    // 50 put the grid at 100.
    TableIndent = (OuterWidth - TableWidth) / 2 + Indent;
    TextLen = Curs - FirstChar;
    MaxWidth = OuterWidth;
    return Height;
}

// ---- ThtmlTable: drawing ------------------------------------------------

int ThtmlTable::DrawSection(TCanvas &Canvas, const TRect &ARect, int, int X, int Y)
{
    const int bottom = Y + Height;
    // A table outside the painted part still returns its bottom, where the next section starts.
    if (bottom < ARect.Top || Y >= ARect.Bottom)
        return bottom;
    const int gridX = X + TableIndent;
    int gridTop = Y;
    if (CaptionOnTop)
        gridTop = CaptionCell->Cell.DrawCell(Canvas, ARect, OuterWidth, X + Indent, Y);
    // Rows below the painted part reach nothing: a spanning cell is drawn from its own row.
    int y = gridTop;
    for (TCellList *row : Rows) {
        if (y >= ARect.Bottom)
            break;
        y = row->DrawRow(Canvas, ARect, Widths, gridX, y, CellPadding, CellSpacing, Border,
                         Document);
    }
    // The grid's frame is drawn after the cells, so their painting cannot cover it.
    if (Border)
        DrawBevel(Document, Canvas, gridX, gridTop, gridX + TableWidth,
                  gridTop + TableHeight - CellSpacing, true);
    if (!CaptionOnTop)
        CaptionCell->Cell.DrawCell(Canvas, ARect, OuterWidth, X + Indent, gridTop + TableHeight);
    return bottom;
}

// ---- ThtmlTable: hit tests ----------------------------------------------

TCellObj *ThtmlTable::CellAt(int X, int Y, int &ColLeft, int &RowTop) const
{
    // X and Y are relative to the grid. ColLeft and RowTop describe the found cell and mean
    // nothing when the result is null.
    RowTop = 0;
    for (const TCellList *row : Rows) {
        // A cell holding Y starts in this row or above it.
        if (RowTop > Y)
            break;
        ColLeft = 0;
        for (int i = 0; i < row->Count(); ++i) {
            TCellObj *cell = (*row)[i];
            // The right and bottom edges are exclusive, so a point on a shared edge belongs to the
            // next cell.
            if (ColLeft <= X && X < ColLeft + cell->SpanWidth && RowTop <= Y &&
                Y < RowTop + cell->SpanHeight)
                return cell;
            if (i < int(Widths.size()))
                ColLeft += Widths[i];
        }
        RowTop += row->RowHeight;
    }
    return nullptr;
}

ThtmlTable::TPart ThtmlTable::PartAt(int &X, int &Y) const
{
    // On a hit X and Y are changed to the part's own coordinates; on None they stay as they were.
    if (Y > Height)
        return TPart::None;
    const bool inGrid = TableIndent <= X && X <= TableIndent + TableWidth;
    const bool inCaption = Indent <= X && X <= Indent + OuterWidth;
    // The band is judged by height alone. A point beside a narrow caption is therefore None and is
    // not tried against the grid.
    const bool captionBand = CaptionOnTop ? Y < CaptionHeight : Y >= TableHeight;
    if (captionBand) {
        if (!inCaption)
            return TPart::None;
        X -= Indent;
        if (!CaptionOnTop)
            Y -= TableHeight;
        return TPart::Caption;
    }
    if (!inGrid)
        return TPart::None;
    X -= TableIndent;
    if (CaptionOnTop)
        Y -= CaptionHeight;
    return TPart::Grid;
}

bool ThtmlTable::LinkInSection(TCanvas &Canvas, int X, int Y, QByteArray &Link)
{
    switch (PartAt(X, Y)) {
    case TPart::Caption:
        return CaptionCell->Cell.LinkInCell(Canvas, X, Y, Link);
    case TPart::Grid: {
        int colLeft = 0;
        int rowTop = 0;
        TCellObj *cell = CellAt(X, Y, colLeft, rowTop);
        const int inset = CellSpacing + CellPadding;
        // Undoes the offsets used for drawing: the cell's corner, the inset and the vertical
        // alignment.
        return cell && cell->Cell.LinkInCell(Canvas, X - colLeft - inset,
                                             Y - rowTop - inset - cell->YIndent, Link);
    }
    case TPart::None:
        break;
    }
    return false;
}

int ThtmlTable::CharPosInSection(TCanvas &Canvas, int X, int Y, int &XR, int &YR, int &Ht)
{
    switch (PartAt(X, Y)) {
    case TPart::Caption: {
        const int pos = CaptionCell->Cell.CharPosInCell(Canvas, X, Y, XR, YR, Ht);
        // The cell answers in its own coordinates; what PartAt took off is added back.
        XR += Indent;
        if (!CaptionOnTop)
            YR += TableHeight;
        return pos;
    }
    case TPart::Grid: {
        int colLeft = 0;
        int rowTop = 0;
        TCellObj *cell = CellAt(X, Y, colLeft, rowTop);
        // Spacing at the edges and the missing end of a short row belong to no cell.
        if (!cell)
            return -1;
        const int inset = CellSpacing + CellPadding;
        const int pos = cell->Cell.CharPosInCell(Canvas, X - colLeft - inset,
                                                 Y - rowTop - inset - cell->YIndent, XR, YR, Ht);
        // The reverse of the way in: inset, cell corner, then the grid's place within the table.
        XR += inset + colLeft + TableIndent;
        YR += inset + cell->YIndent + rowTop + (CaptionOnTop ? CaptionHeight : 0);
        return pos;
    }
    case TPart::None:
        break;
    }
    return -1;
}

template <class F> bool ThtmlTable::AnyCellInReadingOrder(F &&Answers) const
{
    // Stops at the first true answer. The order is the one in which LayoutSection numbers the
    // characters, so the first match found is also the earliest in the text.
    if (CaptionOnTop && Answers(CaptionCell->Cell))
        return true;
    for (const TCellList *row : Rows)
        for (TCellObj *cell : *row)
            if (Answers(cell->Cell))
                return true;
    return !CaptionOnTop && Answers(CaptionCell->Cell);
}

int ThtmlTable::FindTextInSection(int Start, const QByteArray &ToFind, bool MatchCase)
{
    int found = -1;
    AnyCellInReadingOrder([&](TCell &cell) {
        // Overwritten by each cell asked, so it ends as the first hit or as the last cell's
        // negative answer.
        found = cell.FindTextInCell(Start, ToFind, MatchCase);
        return found >= 0;
    });
    return found;
}

bool ThtmlTable::CaretPointInSection(TCanvas &Canvas, int Pos, int &X, int &Y)
{
    // The position just after the last character is still let through, so the caret can stand at
    // the end.
    if (TextLen == 0 || FirstChar + TextLen < Pos)
        return false;
    return AnyCellInReadingOrder(
        [&](TCell &cell) { return cell.CaretPointInCell(Canvas, Pos, X, Y); });
}
