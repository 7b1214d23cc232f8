// Tables of a page. A table is one section (ThtmlTable) that owns its rows
// (TCellList), each row its cells (TCellObj), and each cell a TCell of
// sections, so tables nest. The table also owns a caption cell, present
// whether or not the page gives a CAPTION.
//
// Before its first layout a table's grid is expanded once: a cell spanning
// columns or rows is followed by placeholder cells (ColSpan 0, no sections)
// in every grid position it covers, so that column I of every row is the
// I-th item of the row. Layout, drawing and the hit tests pass over them.
//
// Every column width and row height includes one CellSpacing (left of the
// column, above the row) and two CellPaddings; the grid adds one spacing on
// its right and two below the last row.
#pragma once

#include "viewer/Document.h"

#include <array>
#include <memory>
#include <vector>

// One cell of a row: a real cell, the caption, or a placeholder.
class TCellObj {
public:
    // Master is null for a placeholder; Attributes null for the caption and
    // placeholders. Reads COLSPAN, ROWSPAN and WIDTH (a later one wins).
    TCellObj(TSectionList *Master, int AVAlign, const TAttributeList *Attributes);
    // The copy for the document AMaster: the sections cloned, every field kept.
    TCellObj(TSectionList *AMaster, const TCellObj &Source);
    TCellObj(const TCellObj &) = delete;
    TCellObj &operator=(const TCellObj &) = delete;

    // A grid position covered by a spanning cell.
    static std::unique_ptr<TCellObj> Placeholder(int ARowSpan);
    bool IsPlaceholder() const { return ColSpan == 0; }
    void RefreshFonts() { Cell.RefreshFonts(); }

    int ColSpan = 1;       // 0 marks a placeholder
    int RowSpan = 1;       // clipped to the rows that remain when the grid is expanded
    int SpanHeight = 0;    // the rows it covers
    int SpanWidth = 0;     // the columns it covers
    int ContentHeight = 0; // its sections laid out
    int YIndent = 0;       // content offset below the top of the box, from VAlign
    int VAlign = 0;        // 0 top, 1 middle, 2 bottom
    int WidthAttr = 0;     // WIDTH as a percentage, 1 to 99; 0 when absent
    TCell Cell;

private:
    friend class TCellList;
    // The measurement kept for one table layout (see ThtmlTable::LayoutMemory).
    unsigned measuredIn_ = 0;
    int measuredWidth_ = 0;
};

using TColumnWidths = std::array<int, 31>;

// One table row, its cells in column order.
class TCellList : public TFreeList<TCellObj> {
public:
    TCellList() = default;
    // The copy for the document AMaster: every cell copied; RowHeight stays 0.
    TCellList(TSectionList *AMaster, const TCellList &Source);

    void RefreshFonts();
    // Sets every real cell's SpanWidth; lays out the cells of row span Span
    // and answers the tallest; More tells whether a cell spans further.
    int MeasureRow(lunet::TCanvas &Canvas, const TColumnWidths &Widths, int Span,
                   int CellPadding, int CellSpacing, bool &More);
    // Aligns and lays out every cell with sections, the row's top at Y.
    void PlaceRowCells(lunet::TCanvas &Canvas, int Y, int CellPadding, int CellSpacing, int &Curs);
    // Draws the cells with content (and, with Border, their sunken bevels)
    // from X, Y; answers Y + RowHeight.
    int DrawRow(lunet::TCanvas &Canvas, const lunet::TRect &ARect, const TColumnWidths &Widths,
                int X, int Y, int CellPadding, int CellSpacing, bool Border,
                const TSectionList *Doc);

    int RowHeight = 0;
};

class ThtmlTable : public TSectionBase {
public:
    static constexpr int MaxCols = 30;

    // Reads ALIGN, BORDER, CELLPADDING, CELLSPACING and WIDTH; Justify (1
    // left, 2 centre, 3 right) is the alignment where the table starts.
    ThtmlTable(TSectionList *Master, const TAttributeList &Attributes, int Justify);
    // The copy for the document AMaster, already expanded.
    ThtmlTable(TSectionList *AMaster, const ThtmlTable &T);
    ~ThtmlTable() override;

    std::unique_ptr<TSectionBase> CreateClone(TSectionList *AMaster) const override;
    int LayoutSection(lunet::TCanvas &Canvas, int Y, int Width, int &MaxWidth, int &Curs) override;
    int DrawSection(lunet::TCanvas &Canvas, const lunet::TRect &ARect, int Width, int X,
                    int Y) override;
    bool LinkInSection(lunet::TCanvas &Canvas, int X, int Y, QByteArray &Link) override;
    int CharPosInSection(lunet::TCanvas &Canvas, int X, int Y, int &XR, int &YR, int &Ht) override;
    int FindTextInSection(int Start, const QByteArray &ToFind, bool MatchCase) override;
    bool CaretPointInSection(lunet::TCanvas &Canvas, int Pos, int &X, int &Y) override;
    void RefreshFonts() override;
    void WidthRange(lunet::TCanvas &Canvas, int &Min, int &Max) override;

    // Expands the grid once (raising EProcessError "Table has too many
    // Columns" the moment a row would hold a 31st cell), then gives the
    // columns' minimum and maximum widths, their percentages and totals.
    void PrepareTableGrid(lunet::TCanvas &Canvas, int &TotalMin, int &TotalMax,
                          TColumnWidths &MinWidths, TColumnWidths &MaxWidths);

    // Within one layout of an outermost table, nested tables keep their
    // column widths and cells their measured heights, so that nesting does
    // not multiply the work. Tests turn it off to compare.
    static bool LayoutMemory;

    TFreeList<TCellList> Rows;
    std::unique_ptr<TCellObj> CaptionCell;
    bool Initialized = false;
    bool Border = false;
    bool CaptionOnTop = true;
    int TableIndent = 0;
    int Indent = 0;
    int Align = 1; // 2 centred, 3 right, anything else left
    int NumCols = 0;
    int TableWidth = 0;
    int OuterWidth = 0;
    int WidthAttr = 0;
    int CaptionHeight = 0;
    int TableHeight = 0;
    int CellPadding = 2;
    int CellSpacing = 3;
    int CaptionMinWidth = 0;
    TColumnWidths Widths{};
    TColumnWidths Percents{};

private:
    struct TWidthStage {
        unsigned Pass = 0;
        TColumnWidths MinWidths{}, MaxWidths{}, Percents{};
        int TotalMin = 0, TotalMax = 0, CaptionMinWidth = 0;
    };

    void ExpandSpans();
    void ColumnRanges(lunet::TCanvas &Canvas, TColumnWidths &MinWidths, TColumnWidths &MaxWidths);
    void ShareOutWidths(int W, int TotalMin, int TotalMax, TColumnWidths &MinWidths,
                        TColumnWidths &MaxWidths);
    std::vector<int> RowHeights(lunet::TCanvas &Canvas);
    // The cell whose box holds the grid point X, Y, with its box corner.
    TCellObj *CellAt(int X, int Y, int &ColLeft, int &RowTop) const;
    // Which part answers a point relative to the section: the caption, the
    // grid or nothing; X and Y become relative to that part.
    enum class TPart { None, Caption, Grid };
    TPart PartAt(int &X, int &Y) const;
    // The cells in reading order: a top caption, the rows, a bottom caption.
    template <class F> bool AnyCellInReadingOrder(F &&Answers) const;

    TWidthStage widthStage_;
};
