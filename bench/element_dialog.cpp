// One rebuild of the element dialog with its preview load, as every
// keystroke in the dialog runs it: the 100 x 100 list and the 10 x 100 table.
#include "bench/ViewerBench.h"
#include "platform/Dialogs.h"
#include "platform/EditorHost.h"
#include "platform/SpinEdit.h"
#include "tools/EffectsForm.h"
#include "viewer/Document.h"
#include "viewer/ImageLoading.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

class MemoHost : public lunet::TEditorHost {
public:
    MemoHost() { WebPage = &memo; }
    void UpdateWebView() override {}
    void Cut1Click() override {}
    QWidget *HostWindow() override { return nullptr; }
    int EditorPaneBottom() override { return 0; }
    lunet::TMemo memo;
};

void rebuild(benchmark::State &state, int tab)
{
    // The viewer warns that the list is taller than it lays out: answer OK.
    lunet::UserSeam::install([](const lunet::Prompt &) { return QVariant(lunet::mrOk); });
    MemoHost host;
    TEffectsForm dialog(&host);
    dialog.create();
    dialog.show();
    dialog.TabSet1->setTabIndex(tab);
    if (tab == 2) {
        dialog.Parents->setValue(100);
        dialog.ChildValue->setValue(100);
    } else {
        dialog.ColumnValue->setValue(10);
        dialog.RowValue->setValue(100);
    }
    for (auto _ : state)
        dialog.ViewEffectClick();
    lunet::UserSeam::uninstall();
}

void BM_List100x100(benchmark::State &state) { rebuild(state, 2); }
void BM_Table10x100(benchmark::State &state) { rebuild(state, 1); }

BENCHMARK(BM_List100x100)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfNine);
BENCHMARK(BM_Table10x100)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfNine);

} // namespace

int main(int argc, char **argv) { return bench::runWithViewer(argc, argv); }
