// What the benchmark programs share: the full editor page, its 80-column
// memo, the median and growth reports and the run itself. Header-only, as
// each bench/*.cpp is a program of its own.
#pragma once

#include "platform/Memo.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// A full page: 32,758 bytes in 200 lines of about 160 characters.
constexpr int kPageBytes = 32758;
constexpr int kPageLines = 200;
constexpr int kColumns = 80;

// The full page's lines, or those of a page of bytes in count lines made
// the same way.
inline QStringList pageLines(int bytes = kPageBytes, int count = kPageLines)
{
    const int textBytes = bytes - 2 * (count - 1); // CR LF between lines
    const QString words = QStringLiteral("the quick brown fox jumps over a lazy dog <b>bold</b> ");
    QStringList lines;
    int used = 0;
    for (int i = 0; i < count; ++i) {
        const int length = (textBytes - used) / (count - i);
        QString line;
        while (line.size() < length)
            line += words;
        line.truncate(length);
        lines << line;
        used += length;
    }
    return lines;
}

// Puts the page (or the lines given) into a shown memo in Liberation Mono of
// pixelSize, the memo kColumns (or columns) wide, the caret on the last row.
inline void loadPage(lunet::TMemo &memo, int pixelSize, const QStringList &page = pageLines(),
                     int columns = kColumns)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(pixelSize);
    memo.setFont(font);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('x'));
    const int chrome = memo.width() - memo.viewport()->width();
    const int margin = int(2 * memo.document()->documentMargin());
    memo.resize(chrome + margin + int(columns * advance + advance / 2), memo.height());
    memo.setLogicalLines(page);
    memo.setSelStart(memo.LineIndex(memo.Lines.Count() - 1) + 40);
    QApplication::processEvents();
}

// For BENCHMARK(...)->Apply: report the median (and the spread) of nine runs.
inline void medianOfNine(benchmark::internal::Benchmark *b)
{
    b->Repetitions(9)->ReportAggregatesOnly(true);
}

// Counts first, 2 x first, 4 x first and 8 x first, each reported as the
// median of nine runs.
inline void doublings(benchmark::internal::Benchmark *b, int first)
{
    for (int n = first; n <= 8 * first; n *= 2)
        b->Arg(n);
    medianOfNine(b);
}

// The console report that keeps the median CPU time of every benchmark at
// every count (CPU time, as other programs may share the machine) and prints
// at the end how much each doubling of the count costs: near 2 when nothing
// grows with the square.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: the report is also read through a pipe.
    GrowthReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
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

// Runs the benchmarks the command line names through the growth report.
inline void runWithGrowth(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintGrowth();
    benchmark::Shutdown();
}

// The display platform is the offscreen one unless the caller chose another;
// call before the QApplication is made.
inline void preferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs the contenders in turns, the order reversed every round, each for a
// batch of about 10 ms; the median time of one run of each, in microseconds.
inline std::vector<double> interleaved(const std::vector<std::function<void()>> &runs, int rounds = 15)
{
    const size_t n = runs.size();
    std::vector<int> batch(n);
    for (size_t i = 0; i < n; ++i) { // warm up and size the batches
        const auto start = std::chrono::steady_clock::now();
        runs[i]();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        batch[i] = std::max(1, int(10000 / std::max(us, 1.0)));
    }
    std::vector<std::vector<double>> times(n);
    for (int r = 0; r < rounds; ++r) {
        for (size_t k = 0; k < n; ++k) {
            const size_t i = r % 2 ? n - 1 - k : k;
            const auto start = std::chrono::steady_clock::now();
            for (int b = 0; b < batch[i]; ++b)
                runs[i]();
            times[i].push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / batch[i]);
        }
    }
    std::vector<double> medians;
    for (const auto &t : times)
        medians.push_back(median(t));
    return medians;
}

// Runs the benchmarks the command line names.
inline void runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

// The main of a benchmark program that needs only a QApplication.
inline int runInApplication(int argc, char **argv)
{
    preferOffscreen();
    QApplication app(argc, argv);
    runBenchmarks(argc, argv);
    return 0;
}

} // namespace bench
