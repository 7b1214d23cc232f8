// The caret location (row from the selection start through line-from-character
// and the row's first position) runs on every key-up in the editor; it and a
// one-character insertion followed by it, on a full page: 32,758 bytes in 200
// lines of about 160 characters, wrapped at 80 columns, caret on the last row.
#include "bench/BenchSupport.h"
#include "platform/Memo.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Each benchmark owns its memo, so none outlives the application.
std::unique_ptr<lunet::TMemo> makeMemo()
{
    auto memo = std::make_unique<lunet::TMemo>();
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->resize(400, 300);
    memo->show();
    QApplication::processEvents();
    bench::loadPage(*memo, 20);
    return memo;
}

void location(lunet::TMemo &memo)
{
    const int row = memo.LineFromChar(memo.SelStart());
    benchmark::DoNotOptimize(row);
    benchmark::DoNotOptimize(memo.SelStart() - memo.LineIndex(row));
}

void BM_Location(benchmark::State &state)
{
    const auto owned = makeMemo();
    lunet::TMemo &memo = *owned;
    for (auto _ : state)
        location(memo);
    state.counters["rows"] = memo.Lines.Count();
}

void BM_InsertThenLocation(benchmark::State &state)
{
    const auto owned = makeMemo();
    lunet::TMemo &memo = *owned;
    for (auto _ : state) {
        memo.setSelText(QStringLiteral("a"));
        location(memo);
    }
    state.counters["bytes"] = memo.GetTextLen();
}

BENCHMARK(BM_Location)->Unit(benchmark::kMicrosecond)->Apply(bench::medianOfNine);
BENCHMARK(BM_InsertThenLocation)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Apply(bench::medianOfNine);

} // namespace

int main(int argc, char **argv) { return bench::runInApplication(argc, argv); }
