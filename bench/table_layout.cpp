// Table layout with the screen's own metrics: a page of nested tables (about
// 32 KB of text: 20 rows of 3 cells with percentages and borders, each cell a
// 3 x 3 table whose cells hold a 2 x 2 table of short paragraphs), laid out
// at 780 pixels and drawn whole; chains of one-cell tables nested 4 to 32
// deep; and 2,000 or 20,000 rows beside one cell spanning them all. Nesting
// must not multiply the work, and the rows must cost in proportion. The
// nested page is also written as HTML and parsed and laid out each run.
#include "bench/BenchSupport.h"
#include "platform/Canvas.h"
#include "viewer/Document.h"
#include "viewer/HtmlBuilder.h"
#include "viewer/Tables.h"
#include "viewer/TextSection.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

// Times table layout and drawing on documents built two ways: directly as section objects through
// paragraph and table, or as HTML lines given to ParseLines. The builders take the document first
// because fonts, tables and cells are set up against it, so it must exist before its content.
// Content is built from the inside out and handed over by unique_ptr until AddSection places it in
// the document. The layout benchmarks share layOutEachIteration, which also checks the height,
// while the drawing benchmark must lay out first, since that height sizes its image.
std::unique_ptr<TSectionList> makeDocument()
{
    auto doc = std::make_unique<TSectionList>(nullptr, nullptr);
    doc->DefFontSize = 12;
    doc->DefFontName = QStringLiteral("Liberation Serif");
    doc->DefPreFontName = QStringLiteral("Liberation Mono");
    doc->BackgroundColor = lunet::clBtnFace;
    return doc;
}

// The section is not added to the document here; the caller owns it and passes it to a cell or to
// AddSection.
std::unique_ptr<TSectionBase> paragraph(TSectionList &doc, const QByteArray &text)
{
    TMyFont font;
    font.SetName(doc.DefFontName);
    font.SetNominalSize(doc, 12);
    auto section = std::make_unique<TSection>(0, font, QByteArray(), 1);
    section->AppendText(text);
    return section;
}

void attribute(TAttributeList &list, THtmlSymbol which, int value)
{
    list.Add(std::make_unique<TAttribute>(which, value, QByteArray()));
}

// A table of rows x columns whose cells are filled by content(row, column).
std::unique_ptr<ThtmlTable>
table(TSectionList &doc, int rows, int columns, bool border, const std::vector<int> &percents,
      const std::function<std::unique_ptr<TSectionBase>(int, int)> &content)
{
    TAttributeList attributes;
    if (border)
        attribute(attributes, symBorder, 1);
    auto result = std::make_unique<ThtmlTable>(&doc, attributes, 1);
    for (int r = 0; r < rows; ++r) {
        auto row = std::make_unique<TCellList>();
        for (int c = 0; c < columns; ++c) {
            TAttributeList cellAttributes;
            // Columns beyond the end of percents get no width attribute, so an empty list leaves
            // every column without one.
            if (c < int(percents.size()))
                attribute(cellAttributes, symWidth, percents[c]);
            auto cell = std::make_unique<TCellObj>(&doc, 0, &cellAttributes);
            // content runs once per cell, row by row, and a nested table is complete before its
            // cell joins the row.
            cell->Cell.AddSection(content(r, c));
            row->Add(std::move(cell));
        }
        result->Rows.Add(std::move(row));
    }
    return result;
}

// Builds 20 x 3 x 9 x 4 = 2160 paragraphs of 15 bytes each, so textBytes ends at 32400.
std::unique_ptr<TSectionList> nestedPage(int &textBytes)
{
    auto doc = makeDocument();
    textBytes = 0;
    // The lambdas use a reference to the document itself, which stays put when the unique_ptr is
    // returned. They run only during the calls to table, so capturing locals by reference holds.
    TSectionList &d = *doc;
    doc->AddSection(table(d, 20, 3, true, {30, 30, 40}, [&](int, int) {
        return table(d, 3, 3, false, {}, [&](int, int) {
            return table(d, 2, 2, false, {}, [&](int r, int c) {
                const QByteArray text = "short para no " + QByteArray::number(r * 2 + c);
                textBytes += int(text.size());
                return paragraph(d, text);
            });
        });
    }));
    return doc;
}

// The nested page as the editor would hand it over, one table row a line.
QStringList nestedPageLines()
{
    // Mirrors the structure, widths and words of nestedPage, so both need changing together. Cell
    // and row end tags are left out, which HTML allows.
    QStringList lines{QStringLiteral("<table border=1>")};
    for (int row = 0; row < 20; ++row) {
        QString line = QStringLiteral("<tr>");
        for (const char *width : {"30%", "30%", "40%"}) {
            line += QStringLiteral("<td width=%1><table>").arg(QLatin1String(width));
            for (int r = 0; r < 3; ++r) {
                line += QStringLiteral("<tr>");
                for (int c = 0; c < 3; ++c)
                    line += QStringLiteral("<td><table><tr><td>short para no 0<td>short para no 1"
                                           "<tr><td>short para no 2<td>short para no 3</table>");
            }
            line += QStringLiteral("</table>");
        }
        lines << line;
    }
    lines << QStringLiteral("</table>");
    return lines;
}

int layOut(TSectionList &doc, lunet::TCanvas &canvas, int width)
{
    // LayoutCell needs variables for these two results; only the returned height is used here.
    int maxWidth = 0;
    int curs = 0;
    return doc.LayoutCell(canvas, 0, width, maxWidth, curs);
}

// Lays the document out once per iteration; every run must give one height.
void layOutEachIteration(benchmark::State &state, TSectionList &doc, int width)
{
    lunet::TCanvas canvas;
    // This layout is outside the timing and gives the height that later ones are compared with.
    const int height = layOut(doc, canvas, width);
    // No return is needed: after SkipWithError the loop below runs no iterations.
    if (height <= 0)
        state.SkipWithError("the page has no height");
    for (auto _ : state) {
        if (layOut(doc, canvas, width) != height) {
            state.SkipWithError("the height changed between runs");
            // SkipWithError does not end a loop already running, so the break has to.
            break;
        }
    }
    state.counters["height"] = height;
}

void BM_NestedPageLayout(benchmark::State &state)
{
    int textBytes = 0;
    auto doc = nestedPage(textBytes);
    layOutEachIteration(state, *doc, 780);
    state.counters["textBytes"] = textBytes;
}

void BM_NestedPageFromHtml(benchmark::State &state)
{
    const QStringList lines = nestedPageLines();
    lunet::TCanvas canvas;
    // 0 means no height has been recorded yet; the first iteration sets it and later ones must
    // match.
    int expected = 0;
    for (auto _ : state) {
        // A fresh document each time, since parsing fills it; creating and destroying it is
        // therefore part of the measured time.
        auto doc = makeDocument();
        TAnchorList names;
        ParseLines(*doc, names, lines);
        const int height = layOut(*doc, canvas, 780);
        if (height <= 0 || (expected != 0 && height != expected)) {
            state.SkipWithError("the height is 0 or changed between runs");
            break;
        }
        expected = height;
    }
    state.counters["height"] = expected;
    state.counters["htmlBytes"] = int(lines.join(QStringLiteral("\r\n")).size());
}

void BM_NestedPageDrawing(benchmark::State &state)
{
    int textBytes = 0;
    auto doc = nestedPage(textBytes);
    lunet::TCanvas canvas;
    const int height = layOut(*doc, canvas, 780);
    QImage image(800, height, QImage::Format_RGB32);
    QPainter painter(&image);
    // Declared after the painter and the image, so it is destroyed before both.
    const lunet::TCanvasBinding binding(canvas, painter);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->DrawCell(canvas, lunet::Rect(0, 0, 800, height), 1000, 10, 0));
    state.counters["height"] = height;
}

void BM_NestedChain(benchmark::State &state)
{
    auto doc = makeDocument();
    std::unique_ptr<TSectionBase> inner = paragraph(*doc, "the deepest words of the chain");
    for (int d = 0; d < state.range(0); ++d) {
        // std::function needs a copyable callable, which a lambda holding a unique_ptr is not. The
        // raw pointer is wrapped again inside the callback, which must run exactly once: a second
        // call would give the section two owners, and none would leak it. The 1 x 1 table
        // guarantees the single call.
        TSectionBase *held = inner.release();
        inner = table(*doc, 1, 1, true, {}, [&](int, int) { return std::unique_ptr<TSectionBase>(held); });
    }
    doc->AddSection(std::move(inner));
    layOutEachIteration(state, *doc, 780);
}

void BM_RowsUnderOneSpan(benchmark::State &state)
{
    auto doc = makeDocument();
    const int rows = int(state.range(0));
    TAttributeList none;
    auto spanned = std::make_unique<ThtmlTable>(doc.get(), none, 1);
    for (int r = 0; r < rows; ++r) {
        auto row = std::make_unique<TCellList>();
        // Only the first row holds two cells, the spanning one and its own; the others hold one,
        // so 2000 rows make 2001 cells.
        if (r == 0) {
            TAttributeList span;
            attribute(span, symRowSpan, rows);
            auto cell = std::make_unique<TCellObj>(doc.get(), 0, &span);
            cell->Cell.AddSection(paragraph(*doc, "spanning"));
            row->Add(std::move(cell));
        }
        auto cell = std::make_unique<TCellObj>(doc.get(), 0, &none);
        cell->Cell.AddSection(paragraph(*doc, "row " + QByteArray::number(r)));
        row->Add(std::move(cell));
        spanned->Rows.Add(std::move(row));
    }
    doc->AddSection(std::move(spanned));
    layOutEachIteration(state, *doc, 780);
}

} // namespace

BENCHMARK(BM_NestedPageLayout)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfNine);
BENCHMARK(BM_NestedPageFromHtml)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfNine);
BENCHMARK(BM_NestedPageDrawing)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfNine);
// The depth doubles at each step, so work proportional to depth roughly doubles the time, while
// work multiplied by nesting would grow far faster.
BENCHMARK(BM_NestedChain)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
// Ten times the rows should take about ten times as long; a quadratic cost would show as about a
// hundred times.
BENCHMARK(BM_RowsUnderOneSpan)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return bench::runInApplication(argc, argv); }
