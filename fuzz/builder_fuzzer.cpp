// libFuzzer target: any bytes as a page, through the document builder (from
// the editor's lines and from a file), then layout, drawing and hit tests.
// The only error a parse may raise is the open-comment error; message boxes
// are answered OK and counted.
#include "fuzz/BuilderHarness.h"

#include "viewer/Document.h"
#include "viewer/HtmlViewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <cstdint>
#include <cstdlib>

namespace {
QString pageFile;
THTMLViewer *viewer = nullptr; // one for every input, made once
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "builder_fuzzer";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    InitHtmlsubs();
    builderharness::InstallCountingBoxes();
    viewer = new THTMLViewer;
    pageFile = QDir::temp().filePath(QStringLiteral("builder_fuzzer_%1.htm").arg(QCoreApplication::applicationPid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The page file lives only while its input runs, so none is left behind.
    const auto removePage = qScopeGuard([] { QFile::remove(pageFile); });
    builderharness::RunInput(*viewer, data, size, pageFile);
    return 0;
}
