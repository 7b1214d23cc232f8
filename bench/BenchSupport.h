// What the benchmark programs share: the full editor page, its 80-column
// memo, the median report and the run itself. Header-only, as each bench/*.cpp
// is a program of its own.
#pragma once

#include "platform/Memo.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace bench {

// A full page: 32,758 bytes in 200 lines of about 160 characters.
constexpr int kPageBytes = 32758;
constexpr int kPageLines = 200;
constexpr int kColumns = 80;

inline QStringList pageLines()
{
    const int textBytes = kPageBytes - 2 * (kPageLines - 1); // CR LF between lines
    const QString words = QStringLiteral("the quick brown fox jumps over a lazy dog <b>bold</b> ");
    QStringList lines;
    int used = 0;
    for (int i = 0; i < kPageLines; ++i) {
        const int length = (textBytes - used) / (kPageLines - i);
        QString line;
        while (line.size() < length)
            line += words;
        line.truncate(length);
        lines << line;
        used += length;
    }
    return lines;
}

// Puts the page into a shown memo in Liberation Mono of pixelSize, the memo
// kColumns wide, the caret on the last row.
inline void loadPage(lunet::TMemo &memo, int pixelSize)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(pixelSize);
    memo.setFont(font);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('x'));
    const int chrome = memo.width() - memo.viewport()->width();
    const int margin = int(2 * memo.document()->documentMargin());
    memo.resize(chrome + margin + int(kColumns * advance + advance / 2), memo.height());
    memo.setLogicalLines(pageLines());
    memo.setSelStart(memo.LineIndex(memo.Lines.Count() - 1) + 40);
    QApplication::processEvents();
}

// For BENCHMARK(...)->Apply: report the median (and the spread) of nine runs.
inline void medianOfNine(benchmark::internal::Benchmark *b)
{
    b->Repetitions(9)->ReportAggregatesOnly(true);
}

// The display platform is the offscreen one unless the caller chose another;
// call before the QApplication is made.
inline void preferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
