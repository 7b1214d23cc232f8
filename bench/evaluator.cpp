// The page evaluator reads the page at every activation of its window (and
// the element dialog has it do so at every drop-down): EvaluateClick on a
// full page of 32,758 bytes naming 600 distinct links and 300 pictures, half
// of which lie in the page's folder of 300 files. "Settled" is a folder left
// alone for a few seconds, as a site folder is, whose listing the resolver
// keeps; "JustWritten" is one whose files were written a moment ago, which
// the resolver reads at every look-up.
#include "bench/BenchSupport.h"
#include "platform/EditorHost.h"
#include "platform/Memo.h"
#include "tools/EvaluateForm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

class MemoHost : public lunet::TEditorHost {
public:
    MemoHost()
    {
        WebPage = &memo;
        OutsideWebPage = &outside;
    }
    void UpdateWebView() override {}
    void Cut1Click() override {}
    QWidget *HostWindow() override { return nullptr; }
    int EditorPaneBottom() override { return 0; }

    lunet::TMemo memo, outside;
};

QStringList evaluatedPage()
{
    QStringList lines = {"<html><head><title>Benchmark page</title></head><body>"};
    for (int i = 0; i < 600; ++i) {
        lines << QStringLiteral("<a href=\"page%1.htm\">Page %1</a>").arg(i);
        if (i % 2 == 0)
            lines << QStringLiteral("<img src=\"pic%1.gif\" alt=\"picture\">").arg(i / 2);
    }
    lines << "</body></html>";
    // Fill to a full page with text in front of the closing line.
    int bytes = int(lines.join("\r\n").size());
    while (bytes < bench::kPageBytes) {
        const QString text = QString(std::min(200, bench::kPageBytes - bytes - 2), 'w');
        lines.insert(lines.size() - 1, text);
        bytes += int(text.size()) + 2;
    }
    return lines;
}

void BM_EvaluateClick(benchmark::State &state)
{
    QTemporaryDir site;
    for (int i = 0; i < 300; ++i) {
        // pic0..pic149.gif are the present half of the pictures.
        QFile file(site.filePath(i < 150 ? QStringLiteral("pic%1.gif").arg(i) : QStringLiteral("other%1.txt").arg(i)));
        file.open(QIODevice::WriteOnly);
    }
    if (state.range(0))
        QThread::sleep(3);
    const QString folder = QDir::currentPath();
    QDir::setCurrent(site.path());
    PageFolder = site.path() + "/";

    MemoHost host;
    const QStringList page = evaluatedPage();
    host.memo.setLogicalLines(page);
    TEvaluateForm form(&host);
    form.create();
    for (auto _ : state)
        form.EvaluateClick();
    state.counters["bytes"] = host.memo.GetTextLen();
    state.counters["links"] = form.Links->count();
    state.counters["found"] = form.FilesFound->count();
    state.counters["missing"] = form.FilesMissing->count();
    QDir::setCurrent(folder);
}

BENCHMARK(BM_EvaluateClick)->ArgName("Settled")->Arg(1)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfNine);
BENCHMARK(BM_EvaluateClick)->ArgName("JustWritten")->Arg(0)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfNine);

} // namespace

int main(int argc, char **argv) { return bench::runInApplication(argc, argv); }
