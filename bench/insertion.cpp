// The main window's caret location runs on every key-up in the editor; it and
// a one-character InsertText (which locates the caret first) followed by it,
// on a full page: 32,758 bytes in 200 lines of about 160 characters, wrapped
// at 80 columns, caret on the last row.
#include "platform/Application.h"
#include "platform/Form.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPageBytes = 32758;
constexpr int kLines = 200;
constexpr int kColumns = 80;

QStringList pageLines()
{
    const int textBytes = kPageBytes - 2 * (kLines - 1); // CR LF between lines
    const QString words = QStringLiteral("the quick brown fox jumps over a lazy dog <b>bold</b> ");
    QStringList lines;
    int used = 0;
    for (int i = 0; i < kLines; ++i) {
        const int length = (textBytes - used) / (kLines - i);
        QString line;
        while (line.size() < length)
            line += words;
        line.truncate(length);
        lines << line;
        used += length;
    }
    return lines;
}

// The main window holding the page, its editor 80 columns wide.
void preparePage()
{
    lunet::TMemo *memo = Form1->WebPage;
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(13);
    memo->setFont(font);
    const int advance = QFontMetrics(font).horizontalAdvance(QLatin1Char('x'));
    const int chrome = memo->width() - memo->viewport()->width();
    const int margin = int(2 * memo->document()->documentMargin());
    memo->resize(chrome + margin + kColumns * advance + advance / 2, memo->height());
    memo->setLogicalLines(pageLines());
    memo->setSelStart(memo->LineIndex(memo->Lines.Count() - 1) + 40);
    QApplication::processEvents();
}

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

BENCHMARK(BM_GetLocation)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_InsertTextThenGetLocation)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A program folder and a settings folder of its own: nothing is read or
    // written outside them.
    QTemporaryDir programFolder;
    QTemporaryDir settingsFolder;
    qputenv("LUNET_WINDIR", settingsFolder.path().toUtf8());
    lunet::Application::setProgramFolder(programFolder.path());
    lunet::CreateForm(Form1);
    Form1->show();
    QApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete Form1;
    Form1 = nullptr;
    return 0;
}
