// One paragraph crowded with N pictures, or with N nested font runs (N = 1000
// to 8000), or with N form fields (N = 2000 to 16000), built from its HTML,
// laid out 600 pixels wide and painted one 800 x 600 screen of it. A viewer
// must pay for such a page in proportion to its size: at the end the program
// prints how much each doubling of N costs, which stays near 2 when nothing
// grows with the square. The paint records where the fields go; no viewer
// makes their widgets here.
#include "bench/BenchSupport.h"
#include "platform/Canvas.h"
#include "viewer/Document.h"
#include "viewer/HtmlBuilder.h"
#include "viewer/TextSection.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 600;
const lunet::TRect kScreen{0, 0, 800, 600};

// The page's one paragraph: Piece N times, ten pieces to a line of source.
QStringList crowdedPage(const QString &piece, int count)
{
    QStringList lines{QStringLiteral("<P>")};
    QString line;
    for (int i = 1; i <= count; ++i) {
        line += piece;
        if (i % 10 == 0) {
            lines << line;
            line.clear();
        }
    }
    lines << line;
    return lines;
}

void buildLayOutAndPaint(benchmark::State &state, const QString &piece)
{
    const QStringList page = crowdedPage(piece, int(state.range(0)));
    QImage screen(kScreen.Right, kScreen.Bottom, QImage::Format_RGB32);
    for (auto _ : state) {
        TSectionList doc(nullptr, nullptr);
        doc.ApplyDefaults(QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Mono"), 12,
                          lunet::clBlack, lunet::RGB(0, 0, 255), lunet::clWhite);
        TAnchorList names;
        ParseLines(doc, names, page);
        lunet::TCanvas canvas;
        int maxWidth = 0;
        int curs = 0;
        doc.LayoutCell(canvas, 0, kWidth, maxWidth, curs);
        QPainter painter(&screen);
        lunet::TCanvasBinding binding(canvas, painter);
        benchmark::DoNotOptimize(doc.DrawCell(canvas, kScreen, 1000, 10, 0));
        if (const auto *paragraph = doc.Count() ? dynamic_cast<const TSection *>(doc[doc.Count() - 1]) : nullptr) {
            state.counters["pictures"] = paragraph->Images.Count();
            state.counters["runs"] = paragraph->Fonts.Count();
            state.counters["fields"] = paragraph->FormControls.Count();
            state.counters["lines"] = paragraph->LineRecs.Count();
        }
    }
}

// Pictures are off, so each shows the 32 x 32 placeholder and none is loaded.
void BM_Pictures(benchmark::State &state) { buildLayOutAndPaint(state, QStringLiteral("<IMG SRC=\"p.gif\"> ")); }
void BM_NestedFontRuns(benchmark::State &state) { buildLayOutAndPaint(state, QStringLiteral("<B>x ")); }
// Bare INPUT tags with no blank between them (16,000 placeholders stay under
// the length a section holds): edit fields, all in the form the first makes.
void BM_FormFields(benchmark::State &state) { buildLayOutAndPaint(state, QStringLiteral("<INPUT>")); }

void counts(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond);
    bench::doublings(b, 1000);
}
void fieldCounts(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond);
    bench::doublings(b, 2000);
}

} // namespace

BENCHMARK(BM_Pictures)->Apply(counts);
BENCHMARK(BM_NestedFontRuns)->Apply(counts);
BENCHMARK(BM_FormFields)->Apply(fieldCounts);

int main(int argc, char **argv)
{
    bench::preferOffscreen();
    QApplication app(argc, argv);
    InitHtmlsubs();
    bench::runWithGrowth(argc, argv);
    DoneHtmlsubs();
    return 0;
}
