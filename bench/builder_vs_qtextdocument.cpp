// Our document builder and layout beside Qt's rich-text document, on one
// 32 KB HTML 3.2 page (bench/pages/benchmark32k.htm): headings, paragraphs,
// character styles, FONT, nested lists, block quotes, PRE, rules, links,
// anchors and pictures with ALT; no tables or forms, so both do the same work.
// Both use the same face at the same pixel size and get the page already in
// memory in the form each takes. The medians of parse + layout and their
// ratio are printed at the end, and the tokenizer alone in MB/s.
//
// Run the release build with QT_QPA_PLATFORM=offscreen.
#include "platform/AnsiCodec.h"
#include "platform/RecordingCanvas.h"
#include "platform/TextMetrics.h"
#include "viewer/Document.h"
#include "viewer/HtmlBuilder.h"
#include "viewer/HtmlTokenizer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int layoutWidth = 780;
const QString faceName = QStringLiteral("DejaVu Serif");

struct Page {
    QByteArray bytes;
    QStringList lines; // what the editor hands the viewer
    QString text;      // what QTextDocument takes
};

const Page &page()
{
    static const Page loaded = [] {
        QFile file(QStringLiteral(LUNET_SOURCE_DIR "/bench/pages/benchmark32k.htm"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the benchmark page");
        Page p;
        p.bytes = file.readAll();
        p.text = lunet::ansi::decode(p.bytes);
        p.lines = p.text.split(QStringLiteral("\r\n"));
        return p;
    }();
    return loaded;
}

std::unique_ptr<TSectionList> freshDocument()
{
    auto doc = std::make_unique<TSectionList>(nullptr, nullptr);
    doc->DefFontSize = 12;
    doc->DefFontName = faceName;
    doc->DefPreFontName = QStringLiteral("DejaVu Sans Mono");
    doc->DefFontColor = lunet::clBlack;
    doc->DefHotSpotColor = lunet::RGB(0, 0, 255);
    doc->BackgroundColor = lunet::clWhite;
    doc->ImagesOn = false;
    return doc;
}

void parseOurs(TSectionList &doc)
{
    TAnchorList names;
    ParseLines(doc, names, page().lines);
}

int layOutOurs(TSectionList &doc)
{
    lunet::TRecordingCanvas canvas;
    int maxWidth = 0;
    int curs = 0;
    return doc.LayoutCell(canvas, 0, layoutWidth, maxWidth, curs);
}

QFont qtFont()
{
    lunet::TFont font;
    font.SetName(faceName);
    font.SetSize(12);
    return lunet::ScreenFont(font); // the pixel size our text is measured at
}

std::unique_ptr<QTextDocument> freshQtDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(qtFont());
    return doc;
}

int layOutQt(QTextDocument &doc)
{
    doc.markContentsDirty(0, doc.characterCount());
    doc.setTextWidth(layoutWidth);
    return int(doc.size().height());
}

// The height must be above 0 and the same in every iteration.
bool checkHeight(benchmark::State &state, int height, int &expected)
{
    if (height <= 0 || (expected != 0 && height != expected)) {
        state.SkipWithError("the layout height is 0 or changes between iterations");
        return false;
    }
    expected = height;
    return true;
}

void Ours_Parse(benchmark::State &state)
{
    for (auto _ : state) {
        auto doc = freshDocument();
        parseOurs(*doc);
        benchmark::DoNotOptimize(doc->Count());
    }
}

void Ours_Layout(benchmark::State &state)
{
    auto doc = freshDocument();
    parseOurs(*doc);
    int expected = 0;
    for (auto _ : state)
        if (!checkHeight(state, layOutOurs(*doc), expected))
            break;
    state.counters["height"] = expected;
}

void Ours_ParseAndLayout(benchmark::State &state)
{
    int expected = 0;
    for (auto _ : state) {
        auto doc = freshDocument();
        parseOurs(*doc);
        if (!checkHeight(state, layOutOurs(*doc), expected))
            break;
    }
    state.counters["height"] = expected;
}

void Qt_Parse(benchmark::State &state)
{
    for (auto _ : state) {
        auto doc = freshQtDocument();
        doc->setHtml(page().text);
        benchmark::DoNotOptimize(doc->blockCount());
    }
}

void Qt_Layout(benchmark::State &state)
{
    auto doc = freshQtDocument();
    doc->setHtml(page().text);
    int expected = 0;
    for (auto _ : state)
        if (!checkHeight(state, layOutQt(*doc), expected))
            break;
    state.counters["height"] = expected;
}

void Qt_ParseAndLayout(benchmark::State &state)
{
    int expected = 0;
    for (auto _ : state) {
        auto doc = freshQtDocument();
        doc->setHtml(page().text);
        if (!checkHeight(state, layOutQt(*doc), expected))
            break;
    }
    state.counters["height"] = expected;
}

// The scanner alone: every token of the page.
void Tokenizer(benchmark::State &state)
{
    for (auto _ : state) {
        THtmlScanner scanner;
        scanner.StartLines(page().lines);
        scanner.AdvanceChar();
        int tokens = 0;
        for (scanner.ScanToken(); scanner.Sym != symEof; scanner.ScanToken())
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(state.iterations() * page().bytes.size());
}

// Keeps the medians so that main can set the two engines side by side.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians; // in the benchmarks' unit
};

} // namespace

#define LUNET_BENCH(name) \
    BENCHMARK(name)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true)
LUNET_BENCH(Ours_Parse);
LUNET_BENCH(Ours_Layout);
LUNET_BENCH(Ours_ParseAndLayout);
LUNET_BENCH(Qt_Parse);
LUNET_BENCH(Qt_Layout);
LUNET_BENCH(Qt_ParseAndLayout);
LUNET_BENCH(Tokenizer);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitHtmlsubs();
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.medians["Ours_ParseAndLayout"];
    const double qt = reporter.medians["Qt_ParseAndLayout"];
    if (ours > 0 && qt > 0)
        std::printf("\nparse + layout, medians: ours %.0f us, QTextDocument %.0f us: %.2fx faster "
                    "(goal: 3x)\n",
                    ours, qt, qt / ours);
    benchmark::Shutdown();
    DoneHtmlsubs();
    return 0;
}
