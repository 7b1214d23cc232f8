// Every row of the editor's page read one after the other, as the print of
// the page text and the tools that read the page row by row read it: a page
// of 32,758 bytes in 1,000 logical lines of about 31 characters (and pages of
// a quarter, half and twice that, the lines as long), in a memo 80 columns
// wide where each line is one row, and 12 columns wide where each wraps to
// about three. Once more after an edit at the end of the page, which makes
// the memo look at the layout of every block again. A pass costs in proportion
// to the rows: at the end the program prints how much each doubling costs.
#include "bench/BenchSupport.h"
#include "platform/Memo.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Puts a page of Lines lines, 32,758 bytes to 1,000, into the shown memo.
void loadLines(lunet::TMemo &memo, int lines, int columns)
{
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo.resize(400, 300);
    memo.show();
    QApplication::processEvents();
    bench::loadPage(memo, 20, bench::pageLines(int(qint64(bench::kPageBytes) * lines / 1000), lines), columns);
}

int readEveryRow(const lunet::TMemo &memo)
{
    const int rows = memo.Lines.Count();
    for (int i = 0; i < rows; ++i)
        benchmark::DoNotOptimize(memo.Lines[i]);
    return rows;
}

void readRows(benchmark::State &state, int columns, bool edit)
{
    lunet::TMemo memo;
    loadLines(memo, int(state.range(0)), columns);
    int rows = 0;
    for (auto _ : state) {
        if (edit) {
            // One character typed behind the last and taken away again.
            memo.setSelStart(memo.GetTextLen());
            memo.setSelText(QStringLiteral("a"));
            memo.setSelStart(memo.GetTextLen() - 1);
            memo.setSelLength(1);
            memo.setSelText(QString());
        }
        rows = readEveryRow(memo);
    }
    state.counters["bytes"] = memo.GetTextLen();
    state.counters["rows"] = rows;
}

void BM_ShortRows(benchmark::State &state) { readRows(state, bench::kColumns, false); }
void BM_WrappedRows(benchmark::State &state) { readRows(state, 12, false); }
void BM_ShortRowsAfterAnEdit(benchmark::State &state) { readRows(state, bench::kColumns, true); }

void pages(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond);
    bench::doublings(b, 250); // lines
}

} // namespace

BENCHMARK(BM_ShortRows)->Apply(pages);
BENCHMARK(BM_WrappedRows)->Apply(pages);
BENCHMARK(BM_ShortRowsAfterAnEdit)->Apply(pages);

int main(int argc, char **argv)
{
    bench::preferOffscreen();
    QApplication app(argc, argv);
    bench::runWithGrowth(argc, argv);
    return 0;
}
