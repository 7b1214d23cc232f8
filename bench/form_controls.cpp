// One reload's work for a page's form controls, every kind in turn (200 in
// all, and 200 of each kind), created in a shown 800 x 600 viewer, sized,
// laid out and painted with their placements applied, then cleared.
#include "bench/BenchSupport.h"
#include "viewer/Document.h"
#include "viewer/HtmlForm.h"
#include "viewer/HtmlViewer.h"
#include "viewer/TextSection.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Gives a control the one attribute that sets its kind, then a name. symUnknownAttr stands for "no
// attribute", so a plain INPUT or SELECT carries the name alone. Each control is named "field",
// whatever its kind.
void fillAttributes(TAttributeList &list, THtmlSymbol which, const QByteArray &text)
{
    if (which != symUnknownAttr)
        list.Add(std::make_unique<TAttribute>(which, 0, text));
    list.Add(std::make_unique<TAttribute>(symName, 0, "field"));
}

// Fills the document with Count controls, eight to a section.
void buildForms(TSectionList &doc, int count)
{
    struct Kind {
        THtmlSymbol which;
        THtmlSymbol attribute;
        QByteArray text;
    };
    // The eight rows must agree with the 8 in both i % 8 tests below: control 13 takes row 13 % 8
    // = 5, the multiple SELECT, and lands in the second section.
    const Kind kinds[] = {
        {symInput, symUnknownAttr, {}},     {symInput, symType, "submit"},
        {symInput, symType, "checkbox"},    {symInput, symType, "radio"},
        {symInput, symType, "hidden"},      {symSelect, symMultiple, {}},
        {symSelect, symUnknownAttr, {}},    {symTextArea, symUnknownAttr, {}},
    };
    TMyFont font;
    font.SetName(doc.DefFontName);
    font.SetNominalSize(doc, 12);
    TSection *section = nullptr;
    for (int i = 0; i < count; ++i) {
        // True at i = 0 as well, so section is set before its first use. The plain pointer is
        // taken before the move because the document owns the section afterwards.
        if (i % 8 == 0) {
            auto added = std::make_unique<TSection>(0, font, QByteArray(), jLeft);
            section = added.get();
            doc.AddSection(std::move(added));
            section->AppendText("Field ");
        }
        const Kind &kind = kinds[i % 8];
        TAttributeList list;
        fillAttributes(list, kind.attribute, kind.text);
        TFormControlObj *control = CreateFormControl(doc, *section, kind.which, list);
        // The casts choose by the class that was created, not by the tag; a control that is
        // neither class gets no content. Inside this branch list names the control and hides the
        // attribute list.
        if (auto *list = dynamic_cast<TListBoxFormControlObj *>(control)) {
            for (const char *option : {"alpha", "beta", "gamma", "delta"})
                list->AddOption(option, "", false);
            // Comes after the options are added, as the text area below restores its value only
            // after its two lines are in.
            list->RestoreInitialValue();
        } else if (auto *memo = dynamic_cast<TTextAreaFormControlObj *>(control)) {
            memo->AddStr("first line");
            memo->AddStr("second line");
            memo->RestoreInitialValue();
        }
        section->AppendText(" and ");
    }
}

// One viewer serves all iterations, so showing it is not timed. Clearing the sections at the end
// of each pass lets the next one start from an empty document; otherwise 200 controls would become
// 400, then 600.
void BM_FormControlsReload(benchmark::State &state)
{
    THTMLViewer viewer;
    viewer.resize(800, 600);
    viewer.show();
    QApplication::processEvents();
    QImage screen(800, 600, QImage::Format_RGB32);
    TSectionList &doc = viewer.Document();
    for (auto _ : state) {
        buildForms(doc, int(state.range(0)));
        viewer.FormatDocument();
        {
            // The inner block destroys the painter, which ends painting on the image before the
            // event loop runs.
            QPainter painter(&screen);
            viewer.render(&painter);
        }
        // The placements go in once the paint is over.
        QApplication::processEvents();
        doc.ClearSections();
    }
}

BENCHMARK(BM_FormControlsReload)->Arg(200)->Arg(1600)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfNine);

} // namespace

int main(int argc, char **argv)
{
    bench::preferOffscreen();
    QApplication app(argc, argv);
    InitHtmlsubs();
    bench::runBenchmarks(argc, argv);
    DoneHtmlsubs();
    return 0;
}
