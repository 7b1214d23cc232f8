// Line breaking of the longest paragraph a text section takes (20000
// characters of words, about 330 lines at 600 pixels in Liberation Serif 12),
// and the layout of one preformatted line of 100,000 bytes. A line's fit
// search must not cost more for the text that follows it.
#include "bench/BenchSupport.h"
#include "platform/Canvas.h"
#include "viewer/Document.h"
#include "viewer/PreFormatted.h"
#include "viewer/TextSection.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kParagraph = 20000;

std::unique_ptr<TSectionList> makeDocument()
{
    auto doc = std::make_unique<TSectionList>(nullptr, nullptr);
    doc->DefFontSize = 12;
    doc->DefFontName = QStringLiteral("Liberation Serif");
    doc->DefPreFontName = QStringLiteral("Liberation Mono");
    return doc;
}

std::unique_ptr<TMyFont> font(const TSectionList &doc, const QString &face)
{
    auto f = std::make_unique<TMyFont>();
    f->SetName(face);
    f->SetNominalSize(doc, 12);
    return f;
}

// Lays the section out 600 pixels wide, once per iteration.
void layOutAt600(benchmark::State &state, TSection &section)
{
    lunet::TCanvas canvas;
    for (auto _ : state) {
        int maxWidth = 0;
        int curs = 0;
        benchmark::DoNotOptimize(section.LayoutSection(canvas, 0, 600, maxWidth, curs));
    }
}

void BM_LayoutParagraph(benchmark::State &state)
{
    auto doc = makeDocument();
    auto section = std::make_unique<TSection>(0, *font(*doc, doc->DefFontName), QByteArray(), 1);
    const QByteArray words = "the quick brown fox jumps over a lazy dog ";
    while (section->TextLen < kParagraph)
        section->AppendText(words);
    TSection &raw = *section;
    doc->AddSection(std::move(section));
    layOutAt600(state, raw);
    state.counters["lines"] = raw.LineRecs.Count();
}

void BM_LayoutLongPreLine(benchmark::State &state)
{
    auto doc = makeDocument();
    auto section = std::make_unique<TPreFormated>(0, *font(*doc, doc->DefPreFontName), QByteArray(), 1);
    const QByteArray piece(250, 'x');
    for (int i = 0; i < 400; ++i)
        section->AppendText(piece);
    TSection &raw = *section;
    doc->AddSection(std::move(section));
    layOutAt600(state, raw);
}

} // namespace

BENCHMARK(BM_LayoutParagraph)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutLongPreLine)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return bench::runInApplication(argc, argv); }
