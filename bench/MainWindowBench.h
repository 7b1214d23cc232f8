// The main of a benchmark program that runs on the main window: shown, with
// a program folder and a settings folder of its own, so nothing is read or
// written outside them. Header-only, as each bench/*.cpp is a program.
#pragma once

#include "bench/BenchSupport.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "shell/MainWindow.h"

#include <QTemporaryDir>
#include <functional>

namespace bench {

// Creates and shows Form1, runs prepare, then the benchmarks the command
// line names.
inline int runOnMainWindow(int argc, char **argv, const std::function<void()> &prepare = {})
{
    preferOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir programFolder;
    QTemporaryDir settingsFolder;
    qputenv("LUNET_WINDIR", settingsFolder.path().toUtf8());
    lunet::Application::setProgramFolder(programFolder.path());
    lunet::CreateForm(Form1);
    Form1->show();
    QApplication::processEvents();
    if (prepare)
        prepare();
    runBenchmarks(argc, argv);
    delete Form1;
    Form1 = nullptr;
    return 0;
}

} // namespace bench
