// Resolving a name that differs from the file on disk in letter case, in a
// folder of 5,000 files: the viewer resolves every image and link this way.
// "Settled" is a folder left alone for a few seconds, whose listing the
// resolver keeps; "JustChanged" is one changed before every call, which it
// reads each time. Run: bench_path_resolver (medians of 10 repetitions).
#include "platform/PathResolver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

class LargeFolder {
public:
    LargeFolder()
    {
        QDir().mkpath(folder());
        for (int i = 0; i < 5000; ++i) {
            QFile file(folder() + QString("/picture%1.gif").arg(i, 4, 10, QChar('0')));
            file.open(QIODevice::WriteOnly);
        }
        QDir::setCurrent(dir_.path());
    }
    ~LargeFolder() { QDir::setCurrent(QDir::rootPath()); }

    QString folder() const { return dir_.path() + "/site/pages/2024/images"; }
    // Five components; the file is "picture2500.gif".
    static QString name() { return "site/pages/2024/images/Picture2500.GIF"; }
    bool resolves() const
    {
        return lunet::resolvePath(name())
               == QDir(folder()).canonicalPath() + "/picture2500.gif";
    }
    void waitUntilSettled() const { QThread::sleep(4); }
    void change() const { ::utimensat(AT_FDCWD, QFile::encodeName(folder()), nullptr, 0); }

private:
    QTemporaryDir dir_;
};

void ResolveOtherCaseSettled(benchmark::State &state)
{
    LargeFolder large;
    large.waitUntilSettled();
    if (!large.resolves())
        state.SkipWithError("resolved to the wrong file");
    for (auto _ : state)
        benchmark::DoNotOptimize(lunet::resolvePath(LargeFolder::name()));
}

void ResolveOtherCaseJustChanged(benchmark::State &state)
{
    LargeFolder large;
    if (!large.resolves())
        state.SkipWithError("resolved to the wrong file");
    for (auto _ : state) {
        large.change();
        benchmark::DoNotOptimize(lunet::resolvePath(LargeFolder::name()));
    }
}

BENCHMARK(ResolveOtherCaseSettled)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(ResolveOtherCaseJustChanged)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
