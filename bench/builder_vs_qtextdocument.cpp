// Our document builder and layout beside Qt's rich-text document, on one
// 32 KB HTML 3.2 page (bench/pages/benchmark32k.htm): headings, paragraphs,
// character styles, FONT, nested lists, block quotes, PRE, rules, links,
// anchors and pictures with ALT; no tables or forms, so both do the same work.
// Both use the same face at the same pixel size and get the page already in
// memory in the form each takes. litehtml (with gumbo) joins as a third
// peer when it was found at configure time. A page with tables and forms
// (bench/pages/tables-forms.htm) is measured beside the first, and so is a
// 32 KB page of tables three deep (bench/pages/tables32k.htm: COLSPAN,
// ROWSPAN, percentages, BORDER, CELLPADDING and captions), its height checked
// to be the same every run.
//
// That page with 30 controls of every kind added is reloaded by ours alone
// (QTextDocument makes no controls) in a shown viewer: parse, layout, a paint
// with the placements applied, clear. Its median is printed with the share
// the controls take (against the same reload without them).
//
// After the Google Benchmark runs, the goal table: the peers take turns run
// by run, the order reversed every round, and the medians and ratios are
// printed, with the tokenizer in MB/s, the growth from 32 KB to 2 MB and the
// memory the largest page takes. "--table-only" prints the table alone; a
// run with --benchmark_filter prints no table.
//
// Run the release build pinned to one core: scripts/run-bench.sh.
#include "bench/BenchSupport.h"
#include "platform/AnsiCodec.h"
#include "platform/RecordingCanvas.h"
#include "platform/TextMetrics.h"
#include "viewer/Document.h"
#include "viewer/HtmlBuilder.h"
#include "viewer/HtmlTokenizer.h"
#include "viewer/HtmlViewer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#ifdef LUNET_HAVE_LITEHTML
#include "bench/LitehtmlPeer.h"
#include <gumbo.h>
#endif

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int layoutWidth = 780;
const QString faceName = QStringLiteral("DejaVu Serif");

struct Page {
    QByteArray bytes;
    QStringList lines; // what the editor hands the viewer
    QString text;      // what QTextDocument takes
    std::string utf8;  // what litehtml and gumbo take
};

Page pageOf(const QByteArray &bytes)
{
    Page p;
    p.bytes = bytes;
    p.text = lunet::ansi::decode(p.bytes);
    p.lines = p.text.split(QStringLiteral("\r\n"));
    p.utf8 = p.text.toStdString();
    return p;
}

Page loadPage(const char *name)
{
    QFile file(QStringLiteral(LUNET_SOURCE_DIR "/bench/pages/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the benchmark page %s", name);
    return pageOf(file.readAll());
}

const Page &page()
{
    static const Page loaded = loadPage("benchmark32k.htm");
    return loaded;
}

const Page &tablesPage()
{
    static const Page loaded = loadPage("tables-forms.htm");
    return loaded;
}

const Page &nestedTablesPage()
{
    static const Page loaded = loadPage("tables32k.htm");
    return loaded;
}

// The nested tables page with a form of 30 controls of every kind before its end.
const Page &controlsPage()
{
    static const Page loaded = [] {
        QByteArray bytes = nestedTablesPage().bytes;
        QByteArray form = "<form method=post action=\"/cgi-bin/x\">\r\n";
        for (int i = 0; i < 30; ++i) {
            const QByteArray n = QByteArray::number(i);
            form += "<p>Row " + n + ": <input name=e" + n + " value=text> <input type=password name=p"
                    + n + "> <input type=checkbox name=c" + n + "> <input type=radio name=r value="
                    + n + "> <input type=hidden name=h" + n + " value=" + n + "> <select name=s" + n
                    + "><option>one<option selected>two<option>three</select> <select multiple size=3"
                    + " name=m" + n + "><option>a<option>b<option>c<option>d</select> <textarea"
                    + " rows=2 cols=20 name=t" + n + ">first\r\nsecond</textarea> <input type=submit"
                    + " value=Send> <input type=reset>\r\n";
        }
        bytes.insert(bytes.lastIndexOf("</body>"), form + "</form>\r\n");
        return pageOf(bytes);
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

void parseOurs(TSectionList &doc, const Page &from = page())
{
    TAnchorList names;
    ParseLines(doc, names, from.lines);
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

// The 32 KB page with its body repeated to about bytes.
Page grownPage(qsizetype bytes)
{
    const QByteArray &whole = page().bytes;
    const qsizetype open = whole.indexOf('>', whole.indexOf("<BODY")) + 1;
    const qsizetype close = whole.indexOf("</BODY>");
    if (open <= 0 || close < open)
        qFatal("the benchmark page has no body");
    const QByteArray body = whole.mid(open, close - open);
    QByteArray grown = whole.left(open);
    while (grown.size() + body.size() < bytes)
        grown += body;
    grown += whole.mid(close);
    return pageOf(grown);
}

// One whole parse + layout of a page by each engine; the layout height.
int oursOnce(const Page &p)
{
    auto doc = freshDocument();
    parseOurs(*doc, p);
    return layOutOurs(*doc);
}

int qtOnce(const Page &p)
{
    auto doc = freshQtDocument();
    doc->setHtml(p.text);
    return layOutQt(*doc);
}

int tokensOnce(const Page &p)
{
    THtmlScanner scanner;
    scanner.StartLines(p.lines);
    scanner.AdvanceChar();
    int tokens = 0;
    for (scanner.ScanToken(); scanner.Sym != symEof; scanner.ScanToken())
        ++tokens;
    return tokens;
}

#ifdef LUNET_HAVE_LITEHTML
bench::LitehtmlPeer &litehtmlPeer()
{
    static bench::LitehtmlPeer peer(faceName, qtFont().pixelSize(), QStringLiteral("DejaVu Sans Mono"));
    return peer;
}

int litehtmlOnce(const Page &p) { return litehtmlPeer().parseAndLayout(p.utf8, layoutWidth); }

// gumbo's tokenizer is not reachable on its own: its whole parse stands for it.
int gumboOnce(const Page &p)
{
    GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, p.utf8.data(), p.utf8.size());
    const int children = int(output->root->v.element.children.length);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return children;
}

void Litehtml_ParseAndLayout(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(litehtmlOnce(page()));
}

void Gumbo_Parse(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(gumboOnce(page()));
    state.SetBytesProcessed(state.iterations() * page().bytes.size());
}
#endif

void Ours_TablesForms(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(oursOnce(tablesPage()));
}

void Qt_TablesForms(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(qtOnce(tablesPage()));
}

// Parse and layout of the nested tables page, its height the same every run.
template <int (*Once)(const Page &)> void NestedTables(benchmark::State &state)
{
    int expected = 0;
    for (auto _ : state)
        if (!checkHeight(state, Once(nestedTablesPage()), expected))
            break;
    state.counters["height"] = expected;
}
void Ours_NestedTables(benchmark::State &state) { NestedTables<oursOnce>(state); }
void Qt_NestedTables(benchmark::State &state) { NestedTables<qtOnce>(state); }

// One reload in a shown viewer: parse and layout, a paint whose control
// placements go in afterwards, clear.
void reloadInViewer(benchmark::State &state, const Page &p)
{
    THTMLViewer viewer;
    viewer.setDefFontName(faceName);
    viewer.resize(800, 600);
    viewer.show();
    QApplication::processEvents();
    QImage screen(800, 600, QImage::Format_RGB32);
    int expected = 0;
    for (auto _ : state) {
        viewer.DisplayLines(p.lines);
        if (!checkHeight(state, viewer.PaintPanel()->height(), expected))
            break;
        {
            QPainter painter(&screen);
            viewer.render(&painter);
        }
        QApplication::processEvents();
        viewer.ClearDocument();
    }
    state.counters["height"] = expected;
}
void Ours_ReloadNestedTables(benchmark::State &state) { reloadInViewer(state, nestedTablesPage()); }
void Ours_ReloadWithControls(benchmark::State &state) { reloadInViewer(state, controlsPage()); }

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

// The 2 MB page of the growth row alone: what a profiler of time or memory
// runs (--benchmark_filter=Ours_ParseAndLayout2MB).
void Ours_ParseAndLayout2MB(benchmark::State &state)
{
    static const Page huge = grownPage(2 * 1024 * 1024);
    int expected = 0;
    for (auto _ : state)
        if (!checkHeight(state, oursOnce(huge), expected))
            break;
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
    for (auto _ : state)
        benchmark::DoNotOptimize(tokensOnce(page()));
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
BENCHMARK(Ours_ParseAndLayout2MB)->Unit(benchmark::kMillisecond)->Iterations(3);
LUNET_BENCH(Qt_Parse);
LUNET_BENCH(Qt_Layout);
LUNET_BENCH(Qt_ParseAndLayout);
LUNET_BENCH(Tokenizer);
LUNET_BENCH(Ours_TablesForms);
LUNET_BENCH(Qt_TablesForms);
LUNET_BENCH(Ours_NestedTables);
LUNET_BENCH(Qt_NestedTables);
LUNET_BENCH(Ours_ReloadNestedTables);
LUNET_BENCH(Ours_ReloadWithControls);
#ifdef LUNET_HAVE_LITEHTML
LUNET_BENCH(Litehtml_ParseAndLayout);
LUNET_BENCH(Gumbo_Parse);
#endif

namespace {

using bench::interleaved;

void row(const char *measure, const char *ours, const char *peers, const char *ratio, const char *goal)
{
    std::printf("%-50s | %-16s | %-32s | %-14s | %s\n", measure, ours, peers, ratio, goal);
}

std::string format(const char *f, double a, double b = 0, double c = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, f, a, b, c);
    return text;
}

// A field of /proc/self/status in KB ("VmRSS", "VmHWM"), -1 when unknown.
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toLong();
    return -1;
}

// How far the resident set rises above where it stands, in bytes, while call
// runs. The memory freed earlier goes back to the system first, so that the
// call's pages count even where earlier runs left free room behind, and the
// high-water mark is reset to the present; where it cannot be reset, the
// rise of the process's peak stands in.
double residentRise(const std::function<void()> &call)
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long before = reset ? statusKb("VmRSS") : usage.ru_maxrss;
    call();
    getrusage(RUSAGE_SELF, &usage);
    const long after = reset ? statusKb("VmHWM") : usage.ru_maxrss;
    return double(after - before) * 1024;
}

void goalTable()
{
    const Page &p = page();
    std::printf("\n== goal table (interleaved runs, medians) ==\n");
    row("measure", "ours", "peers", "ratio", "goal");

    // The peak the 2 MB document takes: after one run of the small page, so
    // that what the first parse of all loads once (the font database, the
    // glyphs of the faces) is not put down to it.
    const Page huge = grownPage(2 * 1024 * 1024);
    benchmark::DoNotOptimize(oursOnce(p));
    const double peakBytes = residentRise([&] { benchmark::DoNotOptimize(oursOnce(huge)); });

    std::vector<std::function<void()>> runs{[&] { benchmark::DoNotOptimize(oursOnce(p)); },
                                            [&] { benchmark::DoNotOptimize(qtOnce(p)); }};
#ifdef LUNET_HAVE_LITEHTML
    runs.push_back([&] { benchmark::DoNotOptimize(litehtmlOnce(p)); });
#endif
    const std::vector<double> page32 = interleaved(runs);
    row("parse + layout, 32 KB page, vs QTextDocument", format("%.0f us", page32[0]).c_str(),
        format("QTextDocument %.0f us", page32[1]).c_str(), format("%.2fx faster", page32[1] / page32[0]).c_str(),
        "8x");
#ifdef LUNET_HAVE_LITEHTML
    row("parse + layout, 32 KB page, vs litehtml", format("%.0f us", page32[0]).c_str(),
        format("litehtml %.0f us", page32[2]).c_str(), format("%.2fx faster", page32[2] / page32[0]).c_str(), "25x");
#else
    row("parse + layout, 32 KB page, vs litehtml", "-", "skipped: litehtml/gumbo not found", "-", "25x");
#endif

    const Page &t = tablesPage();
    const std::vector<double> tables = interleaved({[&] { benchmark::DoNotOptimize(oursOnce(t)); },
                                                    [&] { benchmark::DoNotOptimize(qtOnce(t)); }});
    row("parse + layout, tables and forms, vs QTextDocument", format("%.0f us", tables[0]).c_str(),
        format("QTextDocument %.0f us", tables[1]).c_str(), format("%.2fx faster", tables[1] / tables[0]).c_str(),
        "4x");

    std::vector<std::function<void()>> scans{[&] { benchmark::DoNotOptimize(tokensOnce(p)); }};
#ifdef LUNET_HAVE_LITEHTML
    scans.push_back([&] { benchmark::DoNotOptimize(gumboOnce(p)); });
#endif
    const std::vector<double> scan = interleaved(scans);
    const double mb = double(p.bytes.size()) / 1e6;
    const double ourRate = mb / (scan[0] / 1e6);
#ifdef LUNET_HAVE_LITEHTML
    const double gumboRate = mb / (scan[1] / 1e6);
    row("tokenizer alone", format("%.0f MB/s", ourRate).c_str(),
        format("gumbo (whole parse) %.0f MB/s", gumboRate).c_str(), format("%.2fx", ourRate / gumboRate).c_str(),
        "100 MB/s (50 at least)");
#else
    row("tokenizer alone", format("%.0f MB/s", ourRate).c_str(), "skipped: gumbo not found", "-",
        "100 MB/s (50 at least)");
#endif

    std::vector<Page> sizes;
    for (qsizetype bytes : {32 * 1024, 128 * 1024, 512 * 1024})
        sizes.push_back(grownPage(bytes));
    std::vector<std::function<void()>> growth;
    for (const Page &s : sizes)
        growth.push_back([&s] { benchmark::DoNotOptimize(oursOnce(s)); });
    growth.push_back([&huge] { benchmark::DoNotOptimize(oursOnce(huge)); });
    const std::vector<double> grown = interleaved(growth, 5);
    const double slope = std::log(grown.back() / grown.front())
                         / std::log(double(huge.bytes.size()) / double(sizes.front().bytes.size()));
    row("growth 32 KB to 2 MB (slope of log time/log size)",
        format("%.0f us to %.0f ms", grown.front(), grown.back() / 1000).c_str(),
        format("per KB: %.1f us and %.1f us", grown.front() / (sizes.front().bytes.size() / 1024.0),
               grown.back() / (huge.bytes.size() / 1024.0))
            .c_str(),
        format("slope %.2f", slope).c_str(), "linear (slope about 1)");
    row("peak memory of the 2 MB page's parse + layout", format("%.1f MB", peakBytes / 1e6).c_str(),
        format("page %.1f MB", huge.bytes.size() / 1e6).c_str(),
        format("%.2fx the page", peakBytes / huge.bytes.size()).c_str(), "<= 4x");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitHtmlsubs();
    if (argc > 1 && std::strcmp(argv[argc - 1], "--table-only") == 0) {
        goalTable();
        DoneHtmlsubs();
        return 0;
    }
#ifndef LUNET_HAVE_LITEHTML
    std::printf("litehtml and gumbo were not found at configure time: their runs are skipped\n");
#endif
    // A filtered run (a profile of one benchmark) ends without the table.
    bool filtered = false;
    for (int i = 1; i < argc; ++i)
        filtered = filtered || std::strncmp(argv[i], "--benchmark_filter", 18) == 0;
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // One line of ours beside QTextDocument, when both ran.
    const auto printRatio = [&](const char *what, const char *oursName, const char *qtName, const char *goal) {
        const double ours = reporter.medians[oursName];
        const double qt = reporter.medians[qtName];
        if (ours > 0 && qt > 0)
            std::printf("%s, medians: ours %.0f us, QTextDocument %.0f us: %.2fx faster%s\n", what, ours, qt,
                        qt / ours, goal);
    };
    printRatio("\nparse + layout", "Ours_ParseAndLayout", "Qt_ParseAndLayout", " (goal: 8x)");
    printRatio("tables three deep, parse + layout", "Ours_NestedTables", "Qt_NestedTables", "");
    const double plain = reporter.medians["Ours_ReloadNestedTables"];
    const double controls = reporter.medians["Ours_ReloadWithControls"];
    if (plain > 0 && controls > 0)
        std::printf("tables three deep with 30 controls of every kind, one reload: median %.0f us, of "
                    "which the controls %.0f%%\n",
                    controls, 100 * (controls - plain) / controls);
    benchmark::Shutdown();
    if (!filtered)
        goalTable();
    DoneHtmlsubs();
    return 0;
}
