/*
 * Checks how HTML tables take their attributes, expand their spans into a grid, share out widths
 * and heights, draw, answer hit tests and searches, and copy and nest. A test describes a table as
 * rows of CellSpec, make() builds it, add() hands it to the fixture's document, and a layout must
 * run before anything is drawn or hit-tested. Fake cell content of known size makes the expected
 * pixels exact: with padding 2 and spacing 3 a cell is 7 larger than its content both ways, and
 * the default caption space above the grid is 4 high. Drawing is judged by the calls the fixture's
 * canvas records, so tests clear that record after layout and before they draw.
 */
#include "viewer/Tables.h"

#include "platform/Exceptions.h"
#include "tests/support/ScriptedUser.h"
#include "tests/viewer/SectionFixture.h"
#include "viewer/Spacers.h"

#include <QImage>

#include <climits>
#include <functional>
#include <set>

using namespace lunet;
using namespace sectiontest;

namespace {

// Cell content of a set width range and height that counts what it is
// asked and answers hit tests with the point it was given.
class TFakeContent : public TSectionBase {
public:
    // The width range and height are fixed for life; no width offered in layout changes them, so a
    // test can tell the table's own arithmetic from text wrapping.
    TFakeContent(int min, int max, int height) : Min(min), Max(max), H(height) {}
    // A clone takes over the sizes only. Its counters start at zero and its recorded points at
    // their unset values.
    std::unique_ptr<TSectionBase> CreateClone(TSectionList *) const override
    {
        return std::make_unique<TFakeContent>(Min, Max, H);
    }
    // Records where and how wide the table placed it and reports the fixed size whatever the
    // width. Curs is stored but not advanced, so fake content takes up no text positions and
    // neighbouring fakes share the same FirstChar.
    int LayoutSection(TCanvas &, int Y, int Width, int &MaxWidth, int &Curs) override
    {
        ++Layouts;
        LaidOutAt = Y;
        LaidOutWidth = Width;
        Top = Y;
        FirstChar = Curs;
        MaxWidth = Max;
        Height = H;
        return H;
    }
    // Counted apart from layouts, because nested tables may ask for the range many times before
    // they lay anything out.
    void WidthRange(TCanvas &, int &min, int &max) override
    {
        ++Ranges;
        min = Min;
        max = Max;
    }
    // The return value is the bottom edge, which relies on Height having been set by an earlier
    // LayoutSection.
    int DrawSection(TCanvas &, const TRect &, int, int X, int Y) override
    {
        DrawnAt = {X, Y};
        return Y + Height;
    }
    // Notes the point even though it reports no link, so a test can see whether the table passed
    // the question on at all.
    bool LinkInSection(TCanvas &, int X, int Y, QByteArray &Link) override
    {
        Asked = {X, Y};
        return false;
    }
    // Hands the point back in the content's own coordinates. A table that forwards the call has to
    // add the cell's offset again before it returns XR and YR.
    int CharPosInSection(TCanvas &, int X, int Y, int &XR, int &YR, int &Ht) override
    {
        Asked = {X, Y};
        XR = X;
        YR = Y;
        Ht = 1;
        return FirstChar;
    }

    // Public so that tests can read the records directly and reset them between two steps.
    int Min, Max, H;
    int Layouts = 0, Ranges = 0, LaidOutAt = -1, LaidOutWidth = -1;
    // Asked starts far outside the points used here, since a real question can have small negative
    // coordinates such as -4, when the point lies in the padding left of the content.
    TPoint DrawnAt{-1, -1}, Asked{-999, -999};
};

// One attribute as a test writes it; value serves the numeric ones and text the ones with words,
// such as an alignment.
struct Attr {
    Attr(THtmlSymbol which, int value = 0, QByteArray text = {})
        : which(which), value(value), text(std::move(text)) {}
    THtmlSymbol which;
    int value;
    QByteArray text;
};

// Appends in the order given and keeps duplicates, which the tests on repeated attributes depend
// on.
void fill(TAttributeList &list, const std::vector<Attr> &attrs)
{
    for (const Attr &a : attrs)
        list.Add(std::make_unique<TAttribute>(a.which, a.value, a.text));
}

using Content = std::function<std::unique_ptr<TSectionBase>()>;

// The defaults describe a plain cell, so {} is a cell of one row and column without width or
// content. The content is a factory and not a section, because sections have one owner while a
// specification may be copied into many cells.
struct CellSpec {
    CellSpec(int colSpan = 1, int rowSpan = 1, int width = 0, int vAlign = 0, Content content = {})
        : colSpan(colSpan), rowSpan(rowSpan), width(width), vAlign(vAlign),
          content(std::move(content)) {}
    int colSpan, rowSpan, width, vAlign;
    Content content; // none: an empty cell
};

// Builders and measuring helpers shared by the table tests, including the derived fixtures below.
class TablesTest : public SectionFixture {
protected:
    // The line colours depend on the background: on this one the borders are drawn as bevels, on
    // plain white in the text colour.
    TablesTest() { doc.BackgroundColor = clBtnFace; }
    // LayoutMemory is static, so a test that turned it off would otherwise change every test run
    // after it in the same process.
    ~TablesTest() override { ThtmlTable::LayoutMemory = true; }

    // The pointer written to made is only borrowed; the table owns the content, so it is valid as
    // long as the table is. It is set when make() calls the factory, not when fake() returns, and
    // if the same factory fills several cells it holds the last one made.
    Content fake(int min, int max, int height, TFakeContent **made = nullptr)
    {
        return [=] {
            auto f = std::make_unique<TFakeContent>(min, max, height);
            if (made)
                *made = f.get();
            return f;
        };
    }
    // Real text, for tests that need text positions, searching or fonts. The factory reads the
    // fixture's font when it is called, so it must not outlive the fixture.
    Content text(const QByteArray &words)
    {
        return [=, this] {
            auto s = std::make_unique<TSection>(0, *font(), QByteArray(), jLeft);
            s->AppendText(words);
            return std::unique_ptr<TSectionBase>(std::move(s));
        };
    }
    // Keeps its own copy of the rows and builds a new inner table at each call, which lets one
    // description fill several cells.
    Content nested(std::vector<std::vector<CellSpec>> rows, const std::vector<Attr> &attrs = {})
    {
        return [=, this] { return std::unique_ptr<TSectionBase>(make(rows, attrs)); };
    }

    // Goes through the same attribute lists that the constructors of tables and cells take, so the
    // clamping of spans and widths applies here too. The table belongs to no section list yet; it
    // only knows doc as its document.
    std::unique_ptr<ThtmlTable> make(const std::vector<std::vector<CellSpec>> &rows,
                                     const std::vector<Attr> &attrs = {}, int justify = jLeft)
    {
        TAttributeList tableAttrs;
        fill(tableAttrs, attrs);
        auto table = std::make_unique<ThtmlTable>(&doc, tableAttrs, justify);
        for (const auto &specs : rows) {
            auto row = std::make_unique<TCellList>();
            for (const CellSpec &spec : specs) {
                TAttributeList cellAttrs;
                // Attributes at their default are left out, so plain cells are built from an empty
                // list, as a cell without attributes would be.
                if (spec.colSpan != 1)
                    fill(cellAttrs, {{symColSpan, spec.colSpan}});
                if (spec.rowSpan != 1)
                    fill(cellAttrs, {{symRowSpan, spec.rowSpan}});
                if (spec.width)
                    fill(cellAttrs, {{symWidth, spec.width}});
                auto cell = std::make_unique<TCellObj>(&doc, spec.vAlign, &cellAttrs);
                // Without a factory the cell keeps no section at all, which the table treats as an
                // empty cell and draws without a bevel.
                if (spec.content)
                    cell->Cell.AddSection(spec.content());
                row->Add(std::move(cell));
            }
            table->Rows.Add(std::move(row));
        }
        return table;
    }
    // Returns a borrowed pointer that ends with the document's section. Layout through the
    // document can remove a table that is too wide, and the pointer must not be used after that.
    ThtmlTable *add(std::unique_ptr<ThtmlTable> table)
    {
        ThtmlTable *raw = table.get();
        doc.AddSection(std::move(table));
        return raw;
    }
    // Lays out this table alone, past the document, so other tables already added do not shift it.
    // Text positions start at 0.
    int layoutTable(ThtmlTable *table, int width, int y = 0)
    {
        int maxWidth = 0;
        int curs = 0;
        return table->LayoutSection(canvas, y, width, maxWidth, curs);
    }
    // Runs the grid step alone and throws away the measured widths. Errors reach the caller as
    // exceptions here, while a layout through the document turns them into a message and removes
    // the table.
    void prepare(ThtmlTable *table)
    {
        int totalMin = 0;
        int totalMax = 0;
        TColumnWidths minWidths;
        TColumnWidths maxWidths;
        table->PrepareTableGrid(canvas, totalMin, totalMax, minWidths, maxWidths);
    }
    // Widths can hold more entries than there are columns; just the first NumCols mean something,
    // and NumCols is set by the grid step, so call this after a layout.
    std::vector<int> widths(const ThtmlTable *table)
    {
        return std::vector<int>(table->Widths.begin(), table->Widths.begin() + table->NumCols);
    }

    // One recorded stroke; equality compares both ends and the colour, so the direction of drawing
    // counts too.
    struct Line {
        TPoint from, to;
        TColor color;
        friend bool operator==(const Line &, const Line &) = default;
    };
    // Keeps the order of drawing and leaves out every other kind of canvas call.
    std::vector<Line> lines() const
    {
        std::vector<Line> result;
        for (const TCanvasCall &call : canvas.CallsOf(TCanvasCall::LineTo))
            result.push_back({call.From, call.To, call.PenColor});
        return result;
    }
};

// ---- Attributes -------------------------------------------------------------

TEST_F(TablesTest, TableAttributesBecomeFields)
{
    // Each case sets a single attribute and names all four fields, so it also shows that the other
    // three stay at their defaults of padding 2, spacing 3, no border and no width.
    struct Case {
        Attr attr;
        int padding, spacing;
        bool border;
        int width;
    };
    // Padding and spacing become the value plus one, capped at 50 and 40: 49 gives 50, and 300
    // gives 50 as well. INT_MAX must reach the cap without overflowing in the addition. A negative
    // value leaves the default, and a width outside 1 to 100 counts as none.
    const Case cases[] = {
        {{symCellPadding, 0}, 1, 3, false, 0},   {{symCellPadding, 49}, 50, 3, false, 0},
        {{symCellPadding, 300}, 50, 3, false, 0}, {{symCellPadding, -1}, 2, 3, false, 0},
        {{symCellPadding, INT_MAX}, 50, 3, false, 0},
        {{symCellSpacing, 0}, 2, 1, false, 0},   {{symCellSpacing, 39}, 2, 40, false, 0},
        {{symCellSpacing, 500}, 2, 40, false, 0}, {{symBorder, 1}, 2, 3, true, 0},
        {{symBorder, 2}, 2, 3, true, 0},          {{symBorder, 0}, 2, 3, false, 0},
        {{symBorder, -1}, 2, 3, false, 0},        {{symWidth, 100}, 2, 3, false, 100},
        {{symWidth, 300}, 2, 3, false, 0},        {{symWidth, 0}, 2, 3, false, 0},
        {{symUnknownAttr, 5}, 2, 3, false, 0},
    };
    for (const Case &c : cases) {
        auto table = make({}, {c.attr});
        EXPECT_EQ(table->CellPadding, c.padding) << c.attr.which << "=" << c.attr.value;
        EXPECT_EQ(table->CellSpacing, c.spacing) << c.attr.which << "=" << c.attr.value;
        EXPECT_EQ(table->Border, c.border) << c.attr.which << "=" << c.attr.value;
        EXPECT_EQ(table->WidthAttr, c.width) << c.attr.which << "=" << c.attr.value;
    }
    // An alignment of left does not override the justification passed in, so the table stays
    // centred; words are matched without regard to case.
    EXPECT_EQ(make({}, {{symAlign, 0, "left"}}, jCentre)->Align, 2);
    EXPECT_EQ(make({}, {{symAlign, 0, "RIGHT"}})->Align, 3);
    EXPECT_EQ(make({}, {{symAlign, 0, "Center"}})->Align, 2);
    // With a repeated attribute the last one wins: 10 would give 11, then 4 gives 5.
    EXPECT_EQ(make({}, {{symCellPadding, 10}, {symCellPadding, 4}})->CellPadding, 5);
    EXPECT_EQ(make({}, {{symBorder, 1}, {symBorder, 0}})->Border, false);

    // A new table already has a caption cell holding one spacing section, which is why caption
    // text added later is its second section.
    const auto table = make({});
    EXPECT_TRUE(table->CaptionOnTop);
    ASSERT_EQ(table->CaptionCell->Cell.Count(), 1);
    EXPECT_EQ(dynamic_cast<THeadingSpace *>(table->CaptionCell->Cell[0])->HeadingLevel, 6);
}

TEST_F(TablesTest, CellAttributesBecomeFields)
{
    struct Case {
        Attr attr;
        int colSpan, rowSpan, width;
    };
    // Spans below 1 become 1, but there is no upper limit at this stage; INT_MAX is kept and is
    // refused later, when the grid is expanded. A width of 100 or more is dropped here, although a
    // table accepts 100.
    const Case cases[] = {
        {{symColSpan, 0}, 1, 1, 0},   {{symColSpan, -3}, 1, 1, 0}, {{symColSpan, 4}, 4, 1, 0},
        {{symRowSpan, 0}, 1, 1, 0},   {{symRowSpan, 3}, 1, 3, 0},  {{symWidth, 99}, 1, 1, 99},
        {{symWidth, 100}, 1, 1, 0},   {{symWidth, -5}, 1, 1, 0},   {{symVAlign, 2}, 1, 1, 0},
        {{symColSpan, INT_MAX}, INT_MAX, 1, 0},
    };
    for (const Case &c : cases) {
        TAttributeList attrs;
        fill(attrs, {c.attr});
        // The vertical alignment is given as 1 to the constructor, and even the case with a
        // symVAlign attribute leaves it at 1.
        const TCellObj cell(&doc, 1, &attrs);
        EXPECT_EQ(cell.ColSpan, c.colSpan) << c.attr.which << "=" << c.attr.value;
        EXPECT_EQ(cell.RowSpan, c.rowSpan) << c.attr.which << "=" << c.attr.value;
        EXPECT_EQ(cell.WidthAttr, c.width) << c.attr.which << "=" << c.attr.value;
        EXPECT_EQ(cell.VAlign, 1);
    }
    TAttributeList twice;
    // As in tables, the later of two equal attributes is the one that counts.
    fill(twice, {{symColSpan, 3}, {symColSpan, 2}});
    EXPECT_EQ(TCellObj(&doc, 0, &twice).ColSpan, 2);
}

// ---- Spans ----------------------------------------------------------------

// Each row as its cells: "R<rowspan>" for a real cell, "P<rowspan>" for a placeholder.
std::vector<std::vector<std::string>> grid(const ThtmlTable &table)
{
    std::vector<std::vector<std::string>> result;
    for (const TCellList *row : table.Rows) {
        result.emplace_back();
        for (const TCellObj *cell : *row)
            result.back().push_back(cell->IsPlaceholder() ? "P" + std::to_string(cell->RowSpan)
                                                          : "R" + std::to_string(cell->RowSpan));
    }
    return result;
}

// The placeholder to the right of a spanning cell carries its row span, those in the rows below
// carry 0, and so does the filler that completes a short row.
TEST_F(TablesTest, SpansReserveTheirGridPositions)
{
    using Grid = std::vector<std::vector<std::string>>;
    struct Case {
        std::vector<std::vector<CellSpec>> rows;
        Grid expected;
        int numCols;
    };
    // In the third case the 2 by 2 cell occupies columns 1 and 2 of the second row, so that row's
    // second cell moves to column 3 and the table has 4 columns. In the fourth a row span of 5 is
    // cut to 2, as only two rows are left from there.
    const Case cases[] = {
        {{{{2, 2}, {}}, {{}}}, Grid{{"R2", "P2", "R1"}, {"P0", "P0", "R1"}}, 3},
        {{{{}, {2, 2}}, {}}, Grid{{"R1", "R2", "P2"}, {"P0", "P0", "P0"}}, 3},
        {{{{}, {2, 2}}, {{}, {}}}, Grid{{"R1", "R2", "P2"}, {"R1", "P0", "P0", "R1"}}, 4},
        {{{{}}, {{1, 5}}, {}}, Grid{{"R1"}, {"R2"}, {"P0"}}, 1},
        {{{{3}, {}}}, Grid{{"R1", "P1", "P1", "R1"}}, 4},
        {{{}}, Grid{{}}, 0},
    };
    for (const Case &c : cases) {
        auto table = make(c.rows);
        prepare(table.get());
        EXPECT_TRUE(table->Initialized);
        EXPECT_EQ(grid(*table), c.expected);
        EXPECT_EQ(table->NumCols, c.numCols);
        // Placeholders are real entries in the rows, so a second expansion would take them for
        // cells and push the others further right.
        prepare(table.get()); // expanded once only
        EXPECT_EQ(grid(*table), c.expected);
    }
}

TEST_F(TablesTest, ThirtyColumnsLayOutAndThirtyOneDropTheTable)
{
    doc.AddSection(text("before")());
    auto *wide = add(make({std::vector<CellSpec>(30, CellSpec{1, 1, 0, 0, text("x")})}));
    doc.AddSection(text("after")());
    int maxWidth = 0;
    int curs = 0;
    // Layout must go through the document here, because it is the document that removes a table
    // and moves what follows.
    doc.LayoutCell(canvas, 0, 600, maxWidth, curs);
    EXPECT_EQ(wide->NumCols, 30);
    EXPECT_EQ(doc.Count(), 3);

    doc.ClearSections();
    doc.AddSection(text("before")());
    auto *tooWide = add(make({std::vector<CellSpec>(31, CellSpec{1, 1, 0, 0, text("x")})}));
    auto next = text("after")();
    TSectionBase *nextSection = next.get();
    doc.AddSection(std::move(next));
    TAnchorList anchors;
    anchors.Add("T", tooWide);
    // Has to be announced before the layout that shows the message.
    test::user().expectMessage("Table has too many Columns");
    maxWidth = 0;
    curs = 0;
    doc.LayoutCell(canvas, 0, 600, maxWidth, curs);
    // One message for one table, however often the grid step is tried during the layout.
    EXPECT_EQ(test::user().asked().size(), 1);
    ASSERT_EQ(doc.Count(), 2);
    EXPECT_EQ(doc[1], nextSection);
    // The section after the dropped table moves up to the end of the first and starts at position
    // 6, the length of "before", so the table leaves neither height nor text positions behind.
    EXPECT_EQ(nextSection->Top, doc[0]->Height);
    EXPECT_EQ(nextSection->FirstChar, 6);
    // The anchor pointed at the freed table and has to go with it, otherwise a later jump would
    // follow a dangling pointer.
    EXPECT_EQ(anchors.Find("T"), nullptr);
}

// The column error arises two levels down, yet the table taken out is the one that stands directly
// in the document.
TEST_F(TablesTest, ANestedTableOfThirtyOneColumnsRemovesTheOutermostTable)
{
    std::vector<std::vector<CellSpec>> inner = {std::vector<CellSpec>(31, CellSpec{})};
    auto *outer = add(make({{CellSpec{1, 1, 0, 0, text("x")},
                             CellSpec{1, 1, 0, 0, nested({{CellSpec{1, 1, 0, 0, nested(inner)}}})}}}));
    // Refers into the outer table, so it is used before the layout that frees that table.
    TCell &holder = outer->Rows[0]->Last()->Cell;
    TAnchorList anchors;
    // Leads to the innermost table, two levels below the document, so the clean-up of anchors has
    // to search nested cells as well.
    anchors.Add("IN", static_cast<ThtmlTable *>(holder[0])->Rows[0]->First()->Cell[0]);
    anchors.Add("OUTER", outer);
    doc.AddSection(text("after")());
    test::user().expectMessage("Table has too many Columns");
    int maxWidth = 0;
    int curs = 0;
    doc.LayoutCell(canvas, 0, 600, maxWidth, curs);
    EXPECT_EQ(test::user().asked().size(), 1);
    ASSERT_EQ(doc.Count(), 1);
    EXPECT_EQ(anchors.Find("IN"), nullptr);
    EXPECT_EQ(anchors.Find("OUTER"), nullptr);
}

TEST_F(TablesTest, HugeSpansRaiseBeforeFillingTheGrid)
{
    // The limit must be checked before placeholders are made; filling the row first would mean
    // about two thousand million cells.
    auto colSpan = make({{CellSpec{INT_MAX}}});
    EXPECT_THROW(prepare(colSpan.get()), EProcessError);
    EXPECT_EQ(colSpan->Rows[0]->Count(), 1); // no placeholder was made
    EXPECT_FALSE(colSpan->Initialized);

    auto real = make({std::vector<CellSpec>(31, CellSpec{})});
    EXPECT_THROW(prepare(real.get()), EProcessError);
    EXPECT_EQ(real->Rows[0]->Count(), 31);

    // Each row starts a cell that reaches down through the rows below it, so row r would hold r
    // placeholders and its own cell. The limit of 30 is passed at row 30 with 31 entries, long
    // before 8000 rows have been filled.
    std::vector<std::vector<CellSpec>> rows(8000, {CellSpec{1, 9999}});
    auto rowSpans = make(rows);
    EXPECT_THROW(prepare(rowSpans.get()), EProcessError);
    for (const TCellList *row : rowSpans->Rows)
        ASSERT_LE(row->Count(), 31);
}

// ---- Widths -----------------------------------------------------------------

TEST_F(TablesTest, ColumnsShareOutTheWidth)
{
    // Contents are given their width range less Extra (7), so columns carry the ranges named.
    struct Case {
        // Shown when a case fails, since the numbers alone do not tell which rule broke.
        const char *name;
        std::vector<std::vector<CellSpec>> rows;
        std::vector<Attr> attrs;
        int width; // W + spacing
        std::vector<int> widths;
    };
    // Wide enough that the span cases are not squeezed. A span of 101 over two empty columns gives
    // 50 each, the odd pixel being lost; a span of 200 over columns of 40 and 60 is split in the
    // same proportion, into 80 and 120.
    const int wide = 2000;
    // In "spread" the columns need 40 and 60 of W = 150, and the spare 50 goes to the first, the
    // only one that can grow: 90 and 60. With W = 250 both stop at their maxima, but a table width
    // of 100 percent stretches 140 and 60 to fill 300: 210 and 90. Thirty percent of 250 is 75;
    // fifty percent of 150 is also 75, less than the minimum of 100, so that column gets 100 and
    // the other 50.
    const Case cases[] = {
        {"spread", {{CellSpec{1, 1, 0, 0, fake(33, 133, 5)}, CellSpec{1, 1, 0, 0, fake(53, 53, 5)}}},
         {}, 153, {90, 60}},
        {"maxima", {{CellSpec{1, 1, 0, 0, fake(33, 133, 5)}, CellSpec{1, 1, 0, 0, fake(53, 53, 5)}}},
         {}, 253, {140, 60}},
        {"table width", {{CellSpec{1, 1, 0, 0, fake(33, 133, 5)}, CellSpec{1, 1, 0, 0, fake(53, 53, 5)}}},
         {{symWidth, 100}}, 303, {210, 90}},
        {"percentages",
         {{CellSpec{1, 1, 30, 0, fake(0, 43, 5)}, CellSpec{1, 1, 30, 0, fake(0, 43, 5)},
           CellSpec{1, 1, 0, 0, fake(0, 93, 5)}}},
         {}, 253, {75, 75, 100}},
        {"over 100 percent",
         {{CellSpec{1, 1, 60, 0, fake(33, 133, 5)}, CellSpec{1, 1, 60, 0, fake(53, 53, 5)}}},
         {}, 503, {140, 60}},
        {"percentages that do not fit",
         {{CellSpec{1, 1, 50, 0, fake(93, 293, 5)}, CellSpec{1, 1, 50, 0, fake(3, 293, 5)}}},
         {}, 153, {100, 50}},
        {"span over empty columns", {{CellSpec{2, 1, 0, 0, fake(0, 94, 5)}}}, {}, wide, {50, 50}},
        {"span over columns",
         {{CellSpec{1, 1, 0, 0, fake(0, 33, 5)}, CellSpec{1, 1, 0, 0, fake(0, 53, 5)}},
          {CellSpec{2, 1, 0, 0, fake(0, 193, 5)}}},
         {}, wide, {80, 120}},
        {"span percentage",
         {{CellSpec{2, 1, 20, 0, fake(0, 93, 5)}}, {CellSpec{1, 1, 50, 0, fake(0, 93, 5)}}},
         {}, wide, {100, 0}},
    };
    for (const Case &c : cases) {
        ThtmlTable *table = add(make(c.rows, c.attrs));
        layoutTable(table, c.width);
        EXPECT_EQ(widths(table), c.widths) << c.name;
    }
}

// Columns of 300 and 200 do not fit into 400 and are not cut. Centring would give a negative
// indent and hide the left part, so the indents stop at 0.
TEST_F(TablesTest, MinimaWiderThanTheSpaceOverflowToTheRight)
{
    ThtmlTable *table = add(make({{CellSpec{1, 1, 0, 0, fake(293, 400, 5)},
                                   CellSpec{1, 1, 0, 0, fake(193, 300, 5)}}},
                                 {{symAlign, 0, "center"}}));
    layoutTable(table, 400);
    EXPECT_EQ(widths(table), std::vector<int>({300, 200}));
    EXPECT_EQ(table->Indent, 0);
    EXPECT_EQ(table->TableIndent, 0);
}

// ---- One cell, exact --------------------------------------------------------

class OneCellTable : public TablesTest {
protected:
    // The sizes that follow from this are used by all tests of the fixture: a column of 107, a
    // table 110 wide and an indent of (600 - 110) / 2 = 245.
    OneCellTable()
    {
        table = add(make({{CellSpec{1, 1, 0, 0, fake(50, 100, 20, &content)}}},
                         {{symAlign, 0, "center"}, {symBorder, 1}}));
        layoutTable(table, 600);
    }
    // Draws with the section's left edge at x = 10 and its top at 0, so the grid begins at 255.
    // The record is cleared first, which means each call shows the strokes of one drawing only.
    int draw(TRect clip = Rect(0, 0, 1000, 1000))
    {
        canvas.Clear();
        return table->DrawSection(canvas, clip, 1000, 10, 0);
    }

    ThtmlTable *table = nullptr;
    // Owned by the table; the fixture only looks at it.
    TFakeContent *content = nullptr;
};

TEST_F(OneCellTable, LaysOutExactly)
{
    int min = 0;
    int max = 0;
    table->WidthRange(canvas, min, max);
    // The content's 50 plus 7 for the cell, 3 for the closing spacing and 2 more; the maximum of
    // 112 follows in the same way from 100.
    EXPECT_EQ(min, 62);
    EXPECT_EQ(max, 112);
    layoutTable(table, 600);
    EXPECT_EQ(widths(table), std::vector<int>({107}));
    EXPECT_EQ(table->TableWidth, 110);
    EXPECT_EQ(table->OuterWidth, 110);
    EXPECT_EQ(table->Indent, 245);
    EXPECT_EQ(table->TableIndent, 245);
    EXPECT_EQ(table->CaptionHeight, 4);
    // The row is 20 + 7 = 27 high, the grid adds spacing above and below for 33, and the caption
    // space of 4 makes the section 37.
    EXPECT_EQ(table->Rows[0]->RowHeight, 27);
    EXPECT_EQ(table->TableHeight, 33);
    EXPECT_EQ(table->Height, 37);
    EXPECT_EQ(content->LaidOutWidth, 100);
    // Caption space 4, spacing 3 and padding 2 lie above the content.
    EXPECT_EQ(content->LaidOutAt, 9);
}

TEST_F(OneCellTable, DrawsRaisedGridAndSunkenCells)
{
    EXPECT_EQ(draw(), 37);
    // The cell comes first, then the grid around it. Each frame starts at the bottom left and runs
    // up, right, down and back. The cell has its shadow at the left and top and so looks sunken;
    // the grid has its highlight there and looks raised.
    const std::vector<Line> expected = {
        {{258, 31}, {258, 7}, clBtnShadow},     {{258, 7}, {362, 7}, clBtnShadow},
        {{362, 7}, {362, 31}, clBtnHighlight},  {{362, 31}, {258, 31}, clBtnHighlight},
        {{255, 34}, {255, 4}, clBtnHighlight},  {{255, 4}, {365, 4}, clBtnHighlight},
        {{365, 4}, {365, 34}, clBtnShadow},     {{365, 34}, {255, 34}, clBtnShadow},
    };
    EXPECT_EQ(lines(), expected) << canvas.describe().toStdString();
    EXPECT_EQ(content->DrawnAt, (TPoint{260, 9}));

    const auto colours = [&] {
        std::set<TColor> result;
        for (const Line &line : lines())
            result.insert(line.color);
        return result;
    };
    // White without a picture gives plain lines in the text colour; once a background picture is
    // shown, the bevels return although the colour is still white.
    doc.BackgroundColor = RGB(0xFF, 0xFF, 0xFF);
    draw();
    EXPECT_EQ(colours(), std::set<TColor>({textColor}));
    doc.ImagesOn = true;
    doc.BackgroundBitmap = std::make_unique<TBitmap>(QImage(4, 4, QImage::Format_RGB32));
    draw();
    EXPECT_EQ(colours(), std::set<TColor>({clBtnHighlight, clBtnShadow}));

    doc.BackgroundColor = clBtnFace;
    doc.BackgroundBitmap.reset();
    // The section ends at 37, so a clip that starts at 38 needs no drawing. The bottom edge must
    // still be returned, as the caller places the next section by it.
    EXPECT_EQ(draw(Rect(0, 38, 1000, 1000)), 37);
    EXPECT_TRUE(canvas.Calls.empty());
    EXPECT_EQ(draw(Rect(0, 0, 1000, 0)), 37);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(OneCellTable, ThePrintCopyDrawsPlainLines)
{
    // The copy has its own sections and needs its own layout before it can be drawn.
    auto copy = TSectionList::CopyForPrinting(doc);
    copy->Printing = true;
    copy->BackgroundColor = clWhite;
    int maxWidth = 0;
    int curs = 0;
    copy->LayoutCell(canvas, 0, 600, maxWidth, curs);
    canvas.Clear();
    copy->DrawCell(canvas, Rect(0, 0, 1000, 1000), 600, 10, 0);
    // Four strokes for the cell and four for the grid, as on screen; just the colours differ.
    ASSERT_EQ(lines().size(), 8u);
    for (const Line &line : lines())
        EXPECT_EQ(line.color, textColor);
}

TEST_F(TablesTest, AnEmptyCellHasNoBevel)
{
    ThtmlTable *table = add(make({{CellSpec{}, CellSpec{1, 1, 0, 0, fake(10, 10, 10)}}},
                                 {{symBorder, 1}}));
    layoutTable(table, 600);
    canvas.Clear();
    table->DrawSection(canvas, Rect(0, 0, 1000, 1000), 1000, 0, 0);
    // A bevel around the empty cell would make it 12.
    EXPECT_EQ(lines().size(), 8u); // the grid and the one cell with content
}

TEST_F(TablesTest, OnlyTheCellsThatReachThePaintedPartAreDrawn)
{
    std::vector<std::vector<CellSpec>> rows(100, {CellSpec{1, 1, 0, 0, fake(10, 10, 20)}});
    // Starts at row 8 and ends with row 10, so a drawing loop that skipped all rows above the clip
    // would lose it.
    rows[8].push_back(CellSpec{1, 3, 0, 0, fake(10, 10, 20)});
    ThtmlTable *table = add(make(rows, {{symBorder, 1}}));
    layoutTable(table, 600);
    // All rows are 27 high, because the spanning cell's 27 fits easily into its three rows.
    const int rowTen = 4 + 10 * 27; // below the caption space
    canvas.Clear();
    EXPECT_EQ(table->DrawSection(canvas, Rect(0, rowTen + 1, 1000, rowTen + 27), 1000, 0, 0),
              table->Height);
    // The grid, the cell of row 10 and the cell spanning rows 8 to 10.
    EXPECT_EQ(lines().size(), 12u) << canvas.describe().toStdString();
    // The first eight strokes belong to the two cells, so the ninth opens the grid's frame, at its
    // lower left corner.
    EXPECT_EQ(lines()[8].from, (TPoint{0, 4 + table->TableHeight - 3}));
}

// ---- Heights ----------------------------------------------------------------

TEST_F(TablesTest, RowSpansShareTheirHeightAndContentIsAligned)
{
    // The tall cell needs 107 while its two rows have 27 each. The missing 53 is shared as 27 per
    // row, rounded up, so both become 54. The short cell then has 54 - 27 = 27 to spare: none of
    // it above the content for 0, half rounded down for 1, all for 2.
    for (const auto &[vAlign, yIndent] : {std::pair{0, 0}, {1, 13}, {2, 27}}) {
        TFakeContent *b = nullptr;
        ThtmlTable *table = add(make({{CellSpec{1, 2, 0, 0, fake(10, 10, 100)},
                                       CellSpec{1, 1, 0, vAlign, fake(10, 10, 20, &b)}},
                                      {CellSpec{1, 1, 0, 0, fake(10, 10, 20)}}}));
        layoutTable(table, 600);
        EXPECT_EQ(table->Rows[0]->RowHeight, 54);
        EXPECT_EQ(table->Rows[1]->RowHeight, 54);
        EXPECT_EQ(table->Rows[0]->Last()->YIndent, yIndent) << vAlign;
        EXPECT_EQ(b->LaidOutAt, 4 + 5 + yIndent);
    }
}

TEST_F(TablesTest, NarrowerRowSpansGrowTheRowsFirst)
{
    // The order decides the result. The span of 2 lacks 67 - 34 = 33, or 17 a row rounded up,
    // giving 34, 34 and 17. The span of 3 then lacks only 107 - 85 = 22, or 8 a row. Taken first,
    // it would have grown the rows differently.
    ThtmlTable *table = add(make({{CellSpec{1, 3, 0, 0, fake(10, 10, 100)},
                                   CellSpec{1, 2, 0, 0, fake(10, 10, 60)},
                                   CellSpec{1, 1, 0, 0, fake(10, 10, 10)}},
                                  {CellSpec{1, 1, 0, 0, fake(10, 10, 10)}},
                                  {CellSpec{1, 1, 0, 0, fake(10, 10, 10)}}}));
    layoutTable(table, 600);
    // 17 each; the span of 2 adds 17 to rows 0 and 1; the span of 3 adds 8 to all.
    std::vector<int> heights;
    for (const TCellList *row : table->Rows)
        heights.push_back(row->RowHeight);
    EXPECT_EQ(heights, std::vector<int>({42, 42, 25}));
    // A span's height is the sum of its final rows, 42 + 42 + 25, and so can exceed what the cell
    // asked for.
    EXPECT_EQ(table->Rows[0]->First()->SpanHeight, 109);
    EXPECT_EQ(table->Rows[0]->operator[](1)->SpanHeight, 84);
}

TEST_F(TablesTest, AnEmptyRowTakesPaddingAndSpacing)
{
    ThtmlTable *table = add(make({{}, {CellSpec{}}}));
    layoutTable(table, 600);
    EXPECT_EQ(table->Rows[0]->RowHeight, 7);
    EXPECT_EQ(table->Rows[1]->RowHeight, 7);
    // Two rows of 7 plus spacing of 3 above and below.
    EXPECT_EQ(table->TableHeight, 20);
}

TEST_F(TablesTest, PositionsRunCaptionCellsThenABottomCaption)
{
    // Text lengths 2, 3 and 1, with a caption of 3, make every start position distinct.
    ThtmlTable *table = add(make({{CellSpec{1, 1, 0, 0, text("ab")}, CellSpec{1, 1, 0, 0, text("cde")}},
                                  {CellSpec{1, 1, 0, 0, text("f")}}}));
    auto caption = text("top")();
    TSectionBase *captionText = caption.get();
    table->CaptionCell->Cell.AddSection(std::move(caption));
    int maxWidth = 0;
    // A start other than 0 shows that positions continue from the text before the table.
    int curs = 10;
    table->LayoutSection(canvas, 100, 600, maxWidth, curs);
    const auto first = [&](int r, int c) { return table->Rows[r]->operator[](c)->Cell[0]->FirstChar; };
    EXPECT_EQ(captionText->FirstChar, 10);
    EXPECT_EQ(first(0, 0), 13);
    EXPECT_EQ(first(0, 1), 15);
    EXPECT_EQ(first(1, 0), 18);
    EXPECT_EQ(curs, 19);
    EXPECT_EQ(table->TextLen, 9);

    // Moving the caption renumbers everything: the cells now start at 10 and the caption follows
    // their six characters at 16. It also moves below the grid, after the spacing section of 4
    // that stands first in the caption cell.
    table->CaptionOnTop = false;
    curs = 10;
    table->LayoutSection(canvas, 100, 600, maxWidth, curs);
    EXPECT_EQ(first(0, 0), 10);
    EXPECT_EQ(captionText->FirstChar, 16);
    EXPECT_EQ(captionText->Top, 100 + table->TableHeight + 4);
    EXPECT_EQ(table->Height, table->TableHeight + table->CaptionHeight);
}

// ---- Hit tests --------------------------------------------------------------

TEST_F(OneCellTable, PointsGoToTheCellUnderThem)
{
    int xr = 0;
    int yr = 0;
    int ht = 0;
    // The content starts 5 right of the indent of 245 and 9 down, so the point becomes (-4, 1).
    // Points in the spacing and padding still belong to the cell, and the returned point is in the
    // section's coordinates again.
    EXPECT_EQ(table->CharPosInSection(canvas, 246, 10, xr, yr, ht), content->FirstChar);
    EXPECT_EQ(content->Asked, (TPoint{-4, 1}));
    EXPECT_EQ(xr, 246);
    EXPECT_EQ(yr, 10);
    QByteArray link;
    // Reset so that an unchanged value proves the content was not asked.
    content->Asked = {-999, -999};
    // The cell reaches from 245 over its width of 107 to 352; a point at 353 is past it.
    EXPECT_FALSE(table->LinkInSection(canvas, 353, 10, link));
    EXPECT_EQ(content->Asked, (TPoint{-999, -999}));
    EXPECT_EQ(table->CharPosInSection(canvas, 353, 10, xr, yr, ht), -1);
    EXPECT_EQ(table->CharPosInSection(canvas, 250, 38, xr, yr, ht), -1); // below the section
}

TEST_F(TablesTest, HitTestsFindSpanningCellsAndSkipBesideTheGrid)
{
    TFakeContent *spanning = nullptr;
    ThtmlTable *table = add(make({{CellSpec{1, 2, 0, 0, fake(10, 10, 100, &spanning)},
                                   CellSpec{1, 1, 0, 0, fake(10, 10, 20)}},
                                  {CellSpec{1, 1, 0, 0, fake(10, 10, 20)}}}));
    // A caption 300 wide makes the section wider than its grid of 17 + 17 + 3 = 37, which leaves
    // room beside the grid where a point hits no cell.
    table->CaptionCell->Cell.AddSection(fake(300, 300, 10)());
    layoutTable(table, 600);
    ASSERT_EQ(table->OuterWidth, 300);
    int xr = 0;
    int yr = 0;
    int ht = 0;
    // Ten pixels into the second row, where the first column holds only a placeholder. The
    // question must go to the cell above that owns the position.
    const int rowOne = table->CaptionHeight + table->Rows[0]->RowHeight + 10;
    EXPECT_EQ(table->CharPosInSection(canvas, table->TableIndent + 8, rowOne, xr, yr, ht),
              spanning->FirstChar);
    // The vertical offset counts from the top of the spanning cell, so the first row's 54 is
    // included.
    EXPECT_EQ(spanning->Asked, (TPoint{3, 54 + 10 - 5}));
    EXPECT_EQ(table->CharPosInSection(canvas, table->TableIndent - 5, rowOne, xr, yr, ht), -1);
}

TEST_F(TablesTest, CaretPointsComeBackRelativeToTheSection)
{
    TFakeContent *third = nullptr;
    ThtmlTable *table = add(make({{CellSpec{1, 1, 0, 0, fake(40, 40, 20)},
                                   CellSpec{1, 1, 0, 0, fake(60, 60, 20)},
                                   CellSpec{1, 1, 0, 0, fake(10, 10, 20, &third)}}},
                                 {{symAlign, 0, "right"}}));
    layoutTable(table, 600);
    ASSERT_EQ(widths(table), std::vector<int>({47, 67, 17}));
    int xr = 0;
    int yr = 0;
    int ht = 0;
    // Third column: the two columns before it, 5 of spacing and padding, then 3 into the content.
    const int x = table->TableIndent + 47 + 67 + 5 + 3;
    EXPECT_EQ(table->CharPosInSection(canvas, x, 12, xr, yr, ht), third->FirstChar);
    EXPECT_EQ(third->Asked, (TPoint{3, 12 - 4 - 5}));
    // The indent, the columns before and the cell's inner offset all have to be added back;
    // leaving one out would put the caret into the wrong column.
    EXPECT_EQ(xr, table->TableIndent + 47 + 67 + 3 + 2 + 3);
    EXPECT_EQ(yr, 12);
}

TEST_F(TablesTest, FindFollowsReadingOrder)
{
    ThtmlTable *table = add(make({{CellSpec{1, 1, 0, 0, text("a cat")}, CellSpec{1, 1, 0, 0, text("dog")}},
                                  {CellSpec{1, 1, 0, 0, text("cat b")}}}));
    table->CaptionCell->Cell.AddSection(text("cat")());
    // With the caption at the bottom the text runs "a cat" from 0, "dog" from 5, "cat b" from 8
    // and the caption from 13, so its match must come last although it was added first.
    table->CaptionOnTop = false;
    int maxWidth = 0;
    int curs = 0;
    table->LayoutSection(canvas, 0, 600, maxWidth, curs);
    EXPECT_EQ(table->FindTextInSection(0, "cat", false), 2);
    // Searching from 3 starts inside the first match and must find the next cell's, not that one
    // again.
    EXPECT_EQ(table->FindTextInSection(3, "cat", false), 8);
    EXPECT_EQ(table->FindTextInSection(9, "cat", false), 13);
    EXPECT_EQ(table->FindTextInSection(14, "cat", false), -1);
    int x = 0;
    int y = 0;
    EXPECT_TRUE(table->CaretPointInSection(canvas, 9, x, y));
    // The text is 16 characters long, so 17 lies beyond even its end.
    EXPECT_FALSE(table->CaretPointInSection(canvas, 17, x, y));
}

// ---- Copies and fonts -------------------------------------------------------

TEST_F(TablesTest, AClonedTableIsAlreadyExpanded)
{
    ThtmlTable *table = add(make({{CellSpec{2, 2, 0, 0, text("span")}, CellSpec{1, 1, 0, 0, text("b")}},
                                  {CellSpec{1, 1, 0, 0, text("c")}}}));
    layoutTable(table, 600);
    auto copy = TSectionList::CopyForPrinting(doc);
    auto *clone = dynamic_cast<ThtmlTable *>(copy->First());
    ASSERT_NE(clone, nullptr);
    // The clone copies the placeholders with the cells and must also copy the flag that says so,
    // or its first layout would expand the spans a second time.
    EXPECT_TRUE(clone->Initialized);
    EXPECT_EQ(grid(*clone), grid(*table));
    int maxWidth = 0;
    int curs = 0;
    copy->LayoutCell(canvas, 0, 300, maxWidth, curs);
    EXPECT_EQ(grid(*clone), grid(*table));
    EXPECT_EQ(clone->NumCols, 3);
    // Sections in cells and caption must point to the copy, since they would otherwise depend on a
    // document that can change or be freed before it.
    EXPECT_EQ(clone->Rows[0]->First()->Cell[0]->Document, copy.get());
    EXPECT_EQ(clone->CaptionCell->Cell[0]->Document, copy.get());
}

TEST_F(TablesTest, NewDefaultsReachCaptionAndCells)
{
    ThtmlTable *table = add(make({{CellSpec{1, 1, 0, 0, text("abc")}}}));
    int maxWidth = 0;
    int curs = 0;
    doc.LayoutCell(canvas, 0, 600, maxWidth, curs);
    const int before = table->Rows[0]->RowHeight;
    doc.ApplyDefaults("Serif", "Mono", 24, textColor, linkColor, clBtnFace);
    doc.LayoutCell(canvas, 0, 600, maxWidth, curs);
    // The caption space grows with the default font, here from 4 to 8, which shows that the change
    // reaches the caption cell as well.
    EXPECT_EQ(table->CaptionHeight, 8);
    EXPECT_GT(table->Rows[0]->RowHeight, before);
}

// ---- Nesting ----------------------------------------------------------------

class NestingTest : public TablesTest {
protected:
    // depth one-cell tables around inner.
    std::unique_ptr<TSectionBase> chain(int depth, std::unique_ptr<TSectionBase> inner)
    {
        // Builds from the inside out: each round wraps what exists so far in one more table. A
        // depth of 0 returns the inner section itself.
        for (int d = 0; d < depth; ++d) {
            auto table = make({{CellSpec{}}}, {{symBorder, 1}});
            table->Rows[0]->First()->Cell.AddSection(std::move(inner));
            inner = std::move(table);
        }
        return inner;
    }
    // Starts a complete layout from position 0 each time, so results of two calls can be compared.
    int layoutDocument(int width = 600)
    {
        int maxWidth = 0;
        int curs = 0;
        return doc.LayoutCell(canvas, 0, width, maxWidth, curs);
    }
};

TEST_F(NestingTest, NestedTablesLayOutTheirContentAFewTimesOnly)
{
    auto inner = std::make_unique<TFakeContent>(30, 60, 20);
    TFakeContent *counted = inner.get();
    doc.AddSection(chain(12, std::move(inner)));
    const int height = layoutDocument();
    // About twice per level: 12 levels allow 25 calls.
    EXPECT_LE(counted->Layouts, 25);
    EXPECT_LE(counted->Ranges, 25);
    EXPECT_GE(counted->Layouts, 1);

    ThtmlTable::LayoutMemory = false;
    counted->Layouts = 0;
    EXPECT_EQ(layoutDocument(), height);
    // Without the memory each table lays its content out twice, which doubles at every level: 2 to
    // the power of 12 is 4096. The height must be the same either way.
    EXPECT_EQ(counted->Layouts, 4096);
}

// Everything layout decides, table by table, cell by cell, section by section.
void collect(const TCell &cell, std::vector<int> &out);
// Calls the overload for cells and is called by it, so nested tables are written out to any depth.
// The order is fixed by the structure, which lets two results be compared as plain lists.
void collect(const ThtmlTable &table, std::vector<int> &out)
{
    out.insert(out.end(), {table.Top, table.FirstChar, table.Height, table.TextLen,
                           table.TableIndent, table.Indent, table.CaptionHeight});
    out.insert(out.end(), table.Widths.begin(), table.Widths.end());
    collect(table.CaptionCell->Cell, out);
    for (const TCellList *row : table.Rows) {
        out.push_back(row->RowHeight);
        for (const TCellObj *cell : *row) {
            out.insert(out.end(), {cell->YIndent, cell->SpanWidth, cell->SpanHeight,
                                   cell->ContentHeight});
            collect(cell->Cell, out);
        }
    }
}
// Adds the position and size of every section, and for a table its inner values after them.
void collect(const TCell &cell, std::vector<int> &out)
{
    for (const TSectionBase *section : cell) {
        out.insert(out.end(), {section->Top, section->FirstChar, section->Height});
        if (const auto *table = dynamic_cast<const ThtmlTable *>(section))
            collect(*table, out);
    }
}

TEST_F(NestingTest, TheMemoryChangesNoResult)
{
    // Mixes what could make a remembered result wrong: spans in both directions, percentages,
    // vertical alignment, captions and differing padding and spacing.
    const auto leaf = [&] {
        return nested({{CellSpec{1, 1, 0, 0, text("one two")}, CellSpec{1, 1, 40, 2, text("three")}},
                       {CellSpec{2, 1, 0, 0, text("four five six seven")}}},
                      {{symBorder, 1}});
    };
    const auto middle = nested({{CellSpec{1, 2, 30, 1, leaf()}, CellSpec{1, 1, 0, 0, text("eight nine")}},
                                {CellSpec{1, 1, 0, 2, leaf()}},
                                {CellSpec{2, 1, 0, 0, leaf()}}},
                               {{symCellPadding, 4}, {symWidth, 90}});
    ThtmlTable *outer = add(make({{CellSpec{1, 1, 25, 0, middle}, CellSpec{1, 1, 0, 1, text("ten")},
                                   CellSpec{1, 3, 0, 2, middle}},
                                  {CellSpec{2, 1, 0, 0, middle}}},
                                 {{symAlign, 0, "center"}, {symCellSpacing, 5}}));
    outer->CaptionCell->Cell.AddSection(text("the caption of it all")());
    auto *middleTable = static_cast<ThtmlTable *>(outer->Rows[0]->First()->Cell[0]);
    middleTable->CaptionOnTop = false;
    middleTable->CaptionCell->Cell.AddSection(text("below")());
    doc.AddSection(text("after")());

    // The second width follows on the same tables, so results remembered for 700 are still there
    // and must not be used for 260.
    for (const int width : {700, 260}) {
        ThtmlTable::LayoutMemory = true;
        const int withMemory = layoutDocument(width);
        std::vector<int> remembered;
        collect(doc, remembered);
        ThtmlTable::LayoutMemory = false;
        EXPECT_EQ(layoutDocument(width), withMemory);
        std::vector<int> fresh;
        collect(doc, fresh);
        EXPECT_EQ(fresh, remembered) << width;
    }
}

TEST_F(NestingTest, ThirtyTwoLevelsLayOutDrawAnswerCloneAndFree)
{
    auto inner = std::make_unique<TFakeContent>(30, 60, 20);
    TFakeContent *deepest = inner.get();
    doc.AddSection(chain(32, std::move(inner)));
    const int height = layoutDocument();
    EXPECT_EQ(height, 32 * (4 + 3 + 7 + 3) + 20); // caption, spacing, row, spacing
    canvas.Clear();
    doc.DrawCell(canvas, Rect(0, 0, 1000, 2000), 1000, 10, 0);
    EXPECT_EQ(lines().size(), 32u * 8);
    // Each level moves the content by 5 to the right, for spacing and padding, and by 9 down, for
    // caption space, spacing and padding.
    EXPECT_EQ(deepest->DrawnAt, (TPoint{10 + 32 * 5, 32 * 9}));
    int xr = 0;
    int yr = 0;
    int ht = 0;
    EXPECT_EQ(doc.CharPosInCell(canvas, 32 * 5 + 1, 32 * 9 + 2, xr, yr, ht), deepest->FirstChar);
    // All 32 offsets are taken off again on the way in, so only the 1 and 2 inside the content
    // remain.
    EXPECT_EQ(deepest->Asked, (TPoint{1, 2}));
    QByteArray link;
    EXPECT_FALSE(doc.LinkInCell(canvas, 32 * 5 + 1, 32 * 9 + 2, link));
    auto copy = TSectionList::CopyForPrinting(doc);
    int maxWidth = 0;
    int curs = 0;
    EXPECT_EQ(copy->LayoutCell(canvas, 0, 600, maxWidth, curs), height);
    // The copy goes first and then the original, so both deep chains are destroyed while the test
    // is still running.
    copy.reset();
    doc.ClearSections();
}

} // namespace
