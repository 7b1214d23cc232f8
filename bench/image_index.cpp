// Create of the image index over a folder of 200 pictures whose names keep
// the index just under what one page holds (about 30 KB), appended to an
// empty editor 80 columns wide: every line goes through the editor's rows.
#include "bench/MainWindowBench.h"
#include "tools/ImageIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPictures = 200;
// One picture's two lines and their breaks: twice the path and 39 bytes.
constexpr int kBytesPerPicture = 150;

// The pictures (empty files) in folder, each path about 55 characters.
void makePictures(const QString &folder)
{
    const int pathLength = (kBytesPerPicture - 39) / 2;
    const int nameLength = pathLength - int(folder.size()) - 1 - 4;
    for (int i = 0; i < kPictures; ++i) {
        QFile file(folder + "/" + QString("%1").arg(i, nameLength, 10, QChar('0')) + ".gif");
        file.open(QIODevice::WriteOnly);
    }
}

void BM_ImageIndexCreate(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Form1->WebPage->Clear();
        auto *dialog = new TImageIndexForm(Form1);
        dialog->create();
        state.ResumeTiming();
        dialog->BitBtn2Click();
        state.PauseTiming();
        delete dialog;
        state.ResumeTiming();
    }
    state.counters["bytes"] = Form1->WebPage->GetTextLen();
}

BENCHMARK(BM_ImageIndexCreate)->Unit(benchmark::kMillisecond)->Iterations(20)->Apply(bench::medianOfNine);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir pictures;
    return bench::runOnMainWindow(argc, argv, [&] {
        // The editor 80 columns wide, then emptied.
        bench::loadPage(*Form1->WebPage, 13);
        const QString folder = QDir(pictures.path()).canonicalPath();
        makePictures(folder);
        QDir::setCurrent(folder);
    });
}
