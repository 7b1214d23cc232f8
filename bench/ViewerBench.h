// The main of a benchmark program that runs the viewer with the image
// library bound. Header-only, as each bench/*.cpp is a program.
#pragma once

#include "bench/BenchSupport.h"
#include "viewer/Document.h"
#include "viewer/ImageLoading.h"

#include <QApplication>

namespace bench {

inline int runWithViewer(int argc, char **argv)
{
    preferOffscreen();
    QApplication app(argc, argv);
    InitHtmlsubs();
    BindImageLibrary(QStringLiteral(LUNET_BIN_DIR "/libimglib30.so"));
    runBenchmarks(argc, argv);
    DoneHtmlsubs();
    return 0;
}

} // namespace bench
