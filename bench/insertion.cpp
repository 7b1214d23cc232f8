// The main window's caret location runs on every key-up in the editor; it and
// a one-character InsertText (which locates the caret first) followed by it,
// on a full page: 32,758 bytes in 200 lines of about 160 characters, wrapped
// at 80 columns, caret on the last row.
#include "bench/MainWindowBench.h"

#include <benchmark/benchmark.h>

namespace {

// The main window holding the page, its editor 80 columns wide.
void preparePage() { bench::loadPage(*Form1->WebPage, 13); }

void BM_GetLocation(benchmark::State &state)
{
    preparePage();
    for (auto _ : state)
        Form1->GetLocation();
}

void BM_InsertTextThenGetLocation(benchmark::State &state)
{
    preparePage();
    for (auto _ : state) {
        Form1->InsertText(QStringLiteral("a"));
        Form1->GetLocation();
    }
    state.counters["bytes"] = Form1->WebPage->GetTextLen();
}

BENCHMARK(BM_GetLocation)->Unit(benchmark::kMicrosecond)->Apply(bench::medianOfNine);
BENCHMARK(BM_InsertTextThenGetLocation)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Apply(bench::medianOfNine);

} // namespace

int main(int argc, char **argv) { return bench::runOnMainWindow(argc, argv); }
