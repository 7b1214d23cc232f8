// One preview reload: DisplayLines of a fixed 32 KB page in an 800 x 600
// viewer, then painting its visible part into an offscreen image. Every
// reload empties the image cache, so with pictures on they are decoded anew.
#include "bench/ViewerBench.h"
#include "platform/PageFile.h"
#include "viewer/Document.h"
#include "viewer/HtmlViewer.h"
#include "viewer/ImageLoading.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QStringList pageLines()
{
    return lunet::readPageFile(QStringLiteral(LUNET_SOURCE_DIR "/bench/pages/benchmark32k.htm")).lines;
}

// The viewer as the preview shows it: 800 x 600, on screen.
void show(THTMLViewer &viewer, bool images)
{
    viewer.resize(800, 600);
    viewer.setViewImages(images);
    viewer.show();
}

void reload(benchmark::State &state, bool images)
{
    THTMLViewer viewer;
    show(viewer, images);
    QStringList lines = pageLines();
    QTemporaryDir site;
    if (images) {
        // Four small pictures on disk; the page's other pictures stay missing.
        for (const char *name : {"pic2", "pic6", "pic10", "pic14"}) {
            QImage picture(32, 32, QImage::Format_RGB32);
            picture.fill(QColor(40, 110, 170));
            picture.save(site.filePath(QString::fromLatin1(name) + ".bmp"), "BMP");
            lines.replaceInStrings(QString::fromLatin1(name) + ".gif", QString::fromLatin1(name) + ".bmp");
        }
        QDir::setCurrent(site.path());
    }
    QImage screen(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        viewer.DisplayLines(lines);
        QPainter painter(&screen);
        viewer.render(&painter);
    }
}

// The two halves of a reload with pictures off, each alone.
void BM_DisplayLinesOnly(benchmark::State &state)
{
    THTMLViewer viewer;
    show(viewer, false);
    const QStringList lines = pageLines();
    for (auto _ : state)
        viewer.DisplayLines(lines);
}

void BM_PaintOnly(benchmark::State &state)
{
    THTMLViewer viewer;
    show(viewer, false);
    viewer.DisplayLines(pageLines());
    QImage screen(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&screen);
        viewer.render(&painter);
    }
}

// A reload as the shown viewer goes through it: DisplayLines, then the
// repaint of what it made dirty, by Qt's own paint pass. The scroll bar
// repaints only when its range or position changes, which this page's
// reload leaves alone.
void BM_ReloadRepaintedImagesOff(benchmark::State &state)
{
    THTMLViewer viewer;
    show(viewer, false);
    const QStringList lines = pageLines();
    viewer.DisplayLines(lines);
    QApplication::processEvents();
    for (auto _ : state) {
        viewer.DisplayLines(lines);
        QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

void BM_ReloadImagesOff(benchmark::State &state) { reload(state, false); }
void BM_ReloadImagesOn(benchmark::State &state) { reload(state, true); }

BENCHMARK(BM_DisplayLinesOnly)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfNine);
BENCHMARK(BM_PaintOnly)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfNine);
BENCHMARK(BM_ReloadImagesOff)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfNine);
BENCHMARK(BM_ReloadRepaintedImagesOff)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfNine);
BENCHMARK(BM_ReloadImagesOn)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfNine);

} // namespace

int main(int argc, char **argv) { return bench::runWithViewer(argc, argv); }
