// The caret location (row from the selection start through line-from-character
// and the row's first position) runs on every key-up in the editor; it and a
// one-character insertion followed by it, on a full page: 32,758 bytes in 200
// lines of about 160 characters, wrapped at 80 columns, caret on the last row.
#include "platform/Memo.h"

#include <QApplication>
#include <QFontMetrics>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kPageBytes = 32758;
constexpr int kLines = 200;
constexpr int kColumns = 80;

QStringList pageLines()
{
    const int textBytes = kPageBytes - 2 * (kLines - 1); // CR LF between lines
    const QString words = QStringLiteral("the quick brown fox jumps over a lazy dog <b>bold</b> ");
    QStringList lines;
    int used = 0;
    for (int i = 0; i < kLines; ++i) {
        const int length = (textBytes - used) / (kLines - i);
        QString line;
        while (line.size() < length)
            line += words;
        line.truncate(length);
        lines << line;
        used += length;
    }
    return lines;
}

lunet::TMemo *makeMemo()
{
    static std::unique_ptr<lunet::TMemo> memo;
    memo = std::make_unique<lunet::TMemo>();
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(20);
    memo->setFont(font);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->resize(400, 300);
    memo->show();
    QApplication::processEvents();
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('x'));
    const int chrome = memo->width() - memo->viewport()->width();
    const int margin = int(2 * memo->document()->documentMargin());
    memo->resize(chrome + margin + int(kColumns * advance + advance / 2), 300);
    memo->setLogicalLines(pageLines());
    memo->setSelStart(memo->LineIndex(memo->Lines.Count() - 1) + 40);
    QApplication::processEvents();
    return memo.get();
}

void location(lunet::TMemo &memo)
{
    const int row = memo.LineFromChar(memo.SelStart());
    benchmark::DoNotOptimize(row);
    benchmark::DoNotOptimize(memo.SelStart() - memo.LineIndex(row));
}

void BM_Location(benchmark::State &state)
{
    lunet::TMemo &memo = *makeMemo();
    for (auto _ : state)
        location(memo);
    state.counters["rows"] = memo.Lines.Count();
}

void BM_InsertThenLocation(benchmark::State &state)
{
    lunet::TMemo &memo = *makeMemo();
    for (auto _ : state) {
        memo.setSelText(QStringLiteral("a"));
        location(memo);
    }
    state.counters["bytes"] = memo.GetTextLen();
}

BENCHMARK(BM_Location)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_InsertThenLocation)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
