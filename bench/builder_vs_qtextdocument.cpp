// Our document builder and layout beside Qt's rich-text document, on two
// 32 KB HTML 3.2 pages: bench/pages/benchmark32k.htm (headings, paragraphs,
// character styles, FONT, nested lists, block quotes, PRE, rules, links,
// anchors and pictures with ALT) and bench/pages/tables32k.htm (tables three
// deep with COLSPAN, ROWSPAN, percentages, BORDER, CELLPADDING and
// captions). Both use the same face at the same pixel size and get the page
// already in memory in the form each takes. The medians of parse + layout
// and their ratio are printed at the end, and the tokenizer alone in MB/s.
//
// The tables page with 30 controls of every kind added is reloaded by ours
// alone (QTextDocument makes no controls): parse, layout, a paint with the
// placements applied, clear; its median is printed with the share of it that
// the controls take (against the same reload of the page without them).
//
// Run the release build with QT_QPA_PLATFORM=offscreen.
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

Page fromBytes(const QByteArray &bytes)
{
    Page p;
    p.bytes = bytes;
    p.text = lunet::ansi::decode(p.bytes);
    p.lines = p.text.split(QStringLiteral("\r\n"));
    return p;
}

QByteArray readPage(const char *name)
{
    QFile file(QStringLiteral(LUNET_SOURCE_DIR "/bench/pages/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the benchmark page %s", name);
    return file.readAll();
}

// The tables page with a form of 30 controls of every kind before its end.
QByteArray withForm(QByteArray bytes)
{
    QByteArray form = "<form method=post action=\"/cgi-bin/x\">\r\n";
    for (int i = 0; i < 30; ++i) {
        const QByteArray n = QByteArray::number(i);
        form += "<p>Row " + n + ": <input name=e" + n + " value=text> <input type=password name=p"
                + n + "> <input type=checkbox name=c" + n + "> <input type=radio name=r value=" + n
                + "> <input type=hidden name=h" + n + " value=" + n
                + "> <select name=s" + n + "><option>one<option selected>two<option>three</select>"
                + " <select multiple size=3 name=m" + n
                + "><option>a<option>b<option>c<option>d</select>"
                + " <textarea rows=2 cols=20 name=t" + n + ">first\r\nsecond</textarea>"
                + " <input type=submit value=Send> <input type=reset>\r\n";
    }
    form += "</form>\r\n";
    bytes.insert(bytes.lastIndexOf("</body>"), form);
    return bytes;
}

enum PageId { TextPage, TablesPage, FormsPage };

const Page &page(int id = TextPage)
{
    static const Page pages[] = {fromBytes(readPage("benchmark32k.htm")),
                                 fromBytes(readPage("tables32k.htm")),
                                 fromBytes(withForm(readPage("tables32k.htm")))};
    return pages[id];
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

void parseOurs(TSectionList &doc, int id = TextPage)
{
    TAnchorList names;
    ParseLines(doc, names, page(id).lines);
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

// Parse and layout in every iteration, each time into a fresh document.
template <class Fresh, class Fill, class LayOut>
void parseAndLayOut(benchmark::State &state, Fresh fresh, Fill fill, LayOut layOut)
{
    int expected = 0;
    for (auto _ : state) {
        auto doc = fresh();
        fill(*doc);
        if (!checkHeight(state, layOut(*doc), expected))
            break;
    }
    state.counters["height"] = expected;
}

void Ours_ParseAndLayout(benchmark::State &state)
{
    parseAndLayOut(state, freshDocument, [](TSectionList &doc) { parseOurs(doc); }, layOutOurs);
}

template <int Id> void Ours_ParseAndLayoutPage(benchmark::State &state)
{
    parseAndLayOut(state, freshDocument, [](TSectionList &doc) { parseOurs(doc, Id); },
                   layOutOurs);
}

template <int Id> void Qt_ParseAndLayoutPage(benchmark::State &state)
{
    parseAndLayOut(state, freshQtDocument, [](QTextDocument &doc) { doc.setHtml(page(Id).text); },
                   layOutQt);
}

// One reload in a shown viewer: parse, layout, a paint whose control
// placements go in afterwards, clear.
template <int Id> void Ours_Reload(benchmark::State &state)
{
    THTMLViewer viewer;
    viewer.setDefFontName(faceName);
    viewer.resize(800, 600);
    viewer.show();
    QApplication::processEvents();
    QImage screen(800, 600, QImage::Format_RGB32);
    int expected = 0;
    for (auto _ : state) {
        viewer.DisplayLines(page(Id).lines); // parses and lays out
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
    parseAndLayOut(state, freshQtDocument, [](QTextDocument &doc) { doc.setHtml(page().text); },
                   layOutQt);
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
LUNET_BENCH(Ours_ParseAndLayoutPage<TablesPage>);
LUNET_BENCH(Qt_ParseAndLayoutPage<TablesPage>);
LUNET_BENCH(Ours_Reload<TablesPage>);
LUNET_BENCH(Ours_Reload<FormsPage>);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitHtmlsubs();
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto sideBySide = [&](const char *what, const std::string &oursName,
                                const std::string &qtName) {
        const double ours = reporter.medians[oursName];
        const double qt = reporter.medians[qtName];
        if (ours > 0 && qt > 0)
            std::printf("%s, parse + layout, medians: ours %.0f us, QTextDocument %.0f us: "
                        "%.2fx faster (goal: 3x)\n",
                        what, ours, qt, qt / ours);
    };
    std::printf("\n");
    sideBySide("text page", "Ours_ParseAndLayout", "Qt_ParseAndLayout");
    sideBySide("tables page", "Ours_ParseAndLayoutPage<TablesPage>",
               "Qt_ParseAndLayoutPage<TablesPage>");
    const double plain = reporter.medians["Ours_Reload<TablesPage>"];
    const double forms = reporter.medians["Ours_Reload<FormsPage>"];
    if (plain > 0 && forms > 0)
        std::printf("tables page with 300 controls, one reload: median %.0f us, of which the "
                    "controls %.0f%%\n",
                    forms, 100 * (forms - plain) / forms);
    benchmark::Shutdown();
    DoneHtmlsubs();
    return 0;
}
