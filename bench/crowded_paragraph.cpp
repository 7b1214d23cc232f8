// One paragraph crowded with N pictures, or with N nested font runs, built
// from its HTML, laid out 600 pixels wide and painted one 800 x 600 screen of
// it, for N = 1000 to 8000. A viewer must pay for such a page in proportion to
// its size: at the end the program prints how much each doubling of N costs,
// which stays near 2 when nothing grows with the square.
#include "bench/BenchSupport.h"
#include "platform/Canvas.h"
#include "viewer/Document.h"
#include "viewer/HtmlBuilder.h"
#include "viewer/TextSection.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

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
            state.counters["lines"] = paragraph->LineRecs.Count();
        }
    }
}

// Pictures are off, so each shows the 32 x 32 placeholder and none is loaded.
void BM_Pictures(benchmark::State &state) { buildLayOutAndPaint(state, QStringLiteral("<IMG SRC=\"p.gif\"> ")); }
void BM_NestedFontRuns(benchmark::State &state) { buildLayOutAndPaint(state, QStringLiteral("<B>x ")); }

void counts(benchmark::internal::Benchmark *b)
{
    for (int n : {1000, 2000, 4000, 8000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
    bench::medianOfNine(b);
}

// The console report, keeping the median CPU time of every benchmark and
// count (CPU time, as other programs may share the machine).
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name][std::stoi(run.run_name.args)] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintGrowth() const
    {
        for (const auto &[name, times] : medians) {
            std::printf("%s growth per doubling:", name.c_str());
            const double *previous = nullptr;
            for (const auto &[count, time] : times) {
                if (previous)
                    std::printf("  %d: x%.2f", count, time / *previous);
                previous = &time;
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, std::map<int, double>> medians;
};

} // namespace

BENCHMARK(BM_Pictures)->Apply(counts);
BENCHMARK(BM_NestedFontRuns)->Apply(counts);

int main(int argc, char **argv)
{
    bench::preferOffscreen();
    QApplication app(argc, argv);
    InitHtmlsubs();
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintGrowth();
    benchmark::Shutdown();
    DoneHtmlsubs();
    return 0;
}
