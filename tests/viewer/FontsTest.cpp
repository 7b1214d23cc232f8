/*
 * Checks how fonts take size, face and colour from a document, and how runs of text measure those
 * fonts and are found by position. Fixed text metrics stand in for the screen's, so the expected
 * pixels follow from point sizes: 12 points give a 16-pixel cell, 18 pixels of line spacing and a
 * descent of 4. Document-wide changes start at ApplyDefaults and reach the runs through a
 * section's RefreshFonts, while a direct change to a run's font is noticed by the run itself.
 * Clones stand outside both paths and keep their measurements.
 */
#include "viewer/Fonts.h"

#include "viewer/Document.h"

#include "platform/TextMetrics.h"

#include <gtest/gtest.h>

using namespace lunet;

namespace {

// Sets the nominal and the real size to the same number without asking a document, so no scaling
// takes part. The pitch is just a flag here and does not pick a face.
std::unique_ptr<TMyFont> font(int nominal, bool fixedPitch = false)
{
    auto result = std::make_unique<TMyFont>();
    result->NominalSize = nominal;
    result->FixedPitch = fixedPitch;
    result->SetSize(nominal);
    return result;
}

// A section whose font runs follow the document's defaults.
class TRunSection : public TSectionBase {
public:
    // Document is dereferenced, so the section has to be added to a document before its fonts are
    // refreshed.
    void RefreshFonts() override { Runs.RefreshRuns(*Document); }
    TFontList Runs;
};

class FontsTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the fake has to exist before it is
    // installed, and it outlives the document whose fonts it measures.
    TFixedTextMetrics fake;
    TScopedScreenMetrics installed{fake};
    TSectionList doc{nullptr, nullptr};
};

TEST_F(FontsTest, NominalSizesScaleByTheDefaultSize)
{
    // The real size is the nominal size times the default size over 12, as a whole number: 10 * 16
    // / 12 = 13.33 gives 13, and 10 * 10 / 12 = 8.33 gives 8.
    const std::pair<int, int> cases[] = {{12, 10}, {16, 13}, {6, 5}, {24, 20}, {10, 8}};
    for (const auto &[defaultSize, points] : cases) {
        doc.ApplyDefaults("Times New Roman", "Courier New", defaultSize, clBlack, clBlue, clWhite);
        TMyFont f;
        f.SetNominalSize(doc, 10);
        EXPECT_EQ(f.NominalSize, 10);
        EXPECT_EQ(f.Size(), points) << defaultSize;
        TMyFont g;
        g.NominalSize = 10;
        g.ApplyDocumentFont(doc, clRed);
        EXPECT_EQ(g.Size(), points) << defaultSize;
    }
}

TEST_F(FontsTest, TheFixedPitchFlagChoosesTheDocumentsFixedFace)
{
    doc.ApplyDefaults("Arial", "Courier New", 12, clBlack, clBlue, clWhite);
    TMyFont f;
    f.FixedPitch = true;
    f.ApplyDocumentFont(doc, clGreen);
    EXPECT_EQ(f.Name(), "Courier New");
    EXPECT_EQ(f.Color(), clGreen);
    f.FixedPitch = false;
    f.ApplyDocumentFont(doc, clGreen);
    EXPECT_EQ(f.Name(), "Arial");
}

TEST_F(FontsTest, AssignKeepsNominalSizeAndPitchUnlessTheSourceHasThem)
{
    TMyFont target;
    target.NominalSize = 18;
    target.FixedPitch = true;
    TFont plain;
    plain.SetName("Arial");
    plain.SetSize(9);
    plain.SetStyle(fsItalic);
    // A plain TFont carries no nominal size or pitch, so the 18 and the flag survive although the
    // real size becomes 9.
    target.Assign(plain);
    EXPECT_EQ(target.NominalSize, 18);
    EXPECT_TRUE(target.FixedPitch);
    EXPECT_EQ(target.Name(), "Arial");
    EXPECT_EQ(target.Size(), 9);
    EXPECT_EQ(target.Style(), fsItalic);

    TMyFont source;
    source.NominalSize = 7;
    target.Assign(source);
    EXPECT_EQ(target.NominalSize, 7);
    EXPECT_FALSE(target.FixedPitch);
}

TEST_F(FontsTest, ARunMeasuresItsFontAtEveryChange)
{
    TFontObj run(font(12), 0);
    EXPECT_EQ(run.CharHeight(), 16);
    EXPECT_EQ(run.LineSpacing(), 18);
    int descent = 0;
    EXPECT_EQ(run.GetLineSpacing(descent), 18);
    EXPECT_EQ(descent, 4);
    EXPECT_EQ(run.GetOverhang(), 0);

    // The run watches its font: a setter and a whole Assign both lead to a new measurement with no
    // call on the run. 24 points become 24 * 96 / 72 = 32 pixels.
    run.Font->SetSize(24);
    EXPECT_EQ(run.CharHeight(), 32);
    TFont other;
    other.SetSize(6);
    run.Font->Assign(other);
    EXPECT_EQ(run.CharHeight(), 8);
}

TEST_F(FontsTest, RunLookupsByPosition)
{
    TFontList runs;
    runs.Add(std::make_unique<TFontObj>(font(12), 0));
    runs.Add(std::make_unique<TFontObj>(font(14), 5));
    runs.Add(std::make_unique<TFontObj>(font(16), 9));
    struct Case {
        int pos;
        int index;
        int toNext;
    };
    // Runs start at 0, 5 and 9 in a text of 20. Position 4 still belongs to run 0, with 1
    // character left; 9 opens the last run, which counts to the end of the text, 20 - 9 = 11; and
    // 20 itself still finds that run, with 0 left.
    const Case cases[] = {
        {0, 0, 5}, {4, 0, 1}, {5, 1, 4}, {8, 1, 1}, {9, 2, 11}, {15, 2, 5}, {20, 2, 0},
    };
    for (const Case &c : cases) {
        int index = -1;
        TFontObj *run = runs.RunAtPos(c.pos, index);
        EXPECT_EQ(index, c.index) << c.pos;
        EXPECT_EQ(run, runs[c.index]) << c.pos;
        int overhang = -1;
        EXPECT_EQ(runs.FontAtPos(c.pos, overhang), runs[c.index]->Font.get()) << c.pos;
        EXPECT_EQ(overhang, 0);
        EXPECT_EQ(runs.CharsToNextRun(c.pos, 20), c.toNext) << c.pos;
    }
}

TEST_F(FontsTest, NewDefaultsRemeasureRunsButNotTheirClones)
{
    doc.ApplyDefaults("Arial", "Courier New", 12, clBlack, clBlue, clWhite);
    auto *section = new TRunSection;
    doc.AddSection(std::unique_ptr<TSectionBase>(section));
    auto f = font(12);
    f->SetNominalSize(doc, 12);
    section->Runs.Add(std::make_unique<TFontObj>(std::move(f), 0));
    // Taken before the defaults change, so the clone holds the 12-point figures, 18 and 4, against
    // 32 + 2 = 34 and 32 / 4 = 8 for the refreshed run.
    const auto clones = TFontList::CreateClone(section->Runs);

    doc.ApplyDefaults("Arial", "Courier New", 24, clBlack, clBlue, clWhite);
    const TFontObj *run = section->Runs[0];
    EXPECT_EQ(run->Font->Size(), 24);
    EXPECT_EQ(run->LineSpacing(), 34);
    EXPECT_EQ(run->Descent(), 8);

    const TFontObj *clone = (*clones)[0];
    EXPECT_EQ(clone->LineSpacing(), 18);
    EXPECT_EQ(clone->Descent(), 4);
    clone->Font->SetSize(40); // not watched
    EXPECT_EQ(clone->LineSpacing(), 18);
}

TEST_F(FontsTest, ARefreshGivesDefaultFacesAndLinkOrTextColours)
{
    doc.ApplyDefaults("Arial", "Courier New", 12, clBlack, clBlue, clWhite);
    auto *section = new TRunSection;
    doc.AddSection(std::unique_ptr<TSectionBase>(section));
    auto fontTag = font(18);
    fontTag->SetName("Comic Sans MS");
    fontTag->SetColor(clRed);
    fontTag->SetStyle(fsBold | fsUnderline);
    section->Runs.Add(std::make_unique<TFontObj>(std::move(fontTag), 0));
    section->Runs.Add(std::make_unique<TFontObj>(font(12), 4));
    section->Runs[1]->LinkURL = QByteArray("page.htm");

    // A refresh replaces face and colour but keeps style and nominal size. The run with a LinkURL
    // takes the fifth argument as its colour, the other run the fourth.
    doc.ApplyDefaults("Georgia", "Courier New", 12, clMaroon, clNavy, clWhite);
    const TMyFont &plain = *section->Runs[0]->Font;
    EXPECT_EQ(plain.Name(), "Georgia");
    EXPECT_EQ(plain.Color(), clMaroon);
    EXPECT_EQ(plain.Style(), fsBold | fsUnderline);
    EXPECT_EQ(plain.NominalSize, 18);
    EXPECT_EQ(plain.Size(), 18);
    EXPECT_EQ(section->Runs[1]->Font->Color(), clNavy);
}

TEST_F(FontsTest, ACloneCopiesPositionFontAndLink)
{
    TFontObj run(font(14, true), 3);
    run.LinkURL = QByteArray("a.htm");
    run.Font->SetStyle(fsItalic);
    const auto clone = TFontObj::CreateClone(run);
    EXPECT_EQ(clone->CharPos, 3);
    EXPECT_EQ(clone->Font->NominalSize, 14);
    EXPECT_TRUE(clone->Font->FixedPitch);
    EXPECT_EQ(clone->Font->Style(), fsItalic);
    EXPECT_EQ(clone->LinkURL, QByteArray("a.htm"));
    EXPECT_EQ(clone->CharHeight(), run.CharHeight());
    // The clone has a font object of its own, so restyling one run leaves the other as it was.
    EXPECT_NE(clone->Font.get(), run.Font.get());

    TFontObj outside(font(12), 0);
    EXPECT_FALSE(TFontObj::CreateClone(outside)->LinkURL);
}

TEST_F(FontsTest, RunsKeepPositionsLinksAndWatchingAsTheListGrows)
{
    TFontList runs;
    auto watched = font(12);
    TMyFont *watchedFont = watched.get();
    runs.Add(std::make_unique<TFontObj>(std::move(watched), 0));
    for (int i = 1; i < 40; ++i) {
        runs.Add(std::make_unique<TFontObj>(font(10 + i % 3), 2 * i));
        if (i % 4 == 0)
            runs[i]->LinkURL = QByteArray("page" + QByteArray::number(i) + ".htm");
    }
    ASSERT_EQ(runs.Count(), 40);
    for (int i = 1; i < 40; ++i) {
        EXPECT_EQ(runs[i]->CharPos, 2 * i);
        EXPECT_EQ(runs[i]->CharHeight(), TFontObj(font(10 + i % 3), 0).CharHeight());
        EXPECT_EQ(runs[i]->LinkURL.value_or("none"),
                  i % 4 == 0 ? "page" + QByteArray::number(i) + ".htm" : QByteArray("none"));
    }
    // The first run moved with every growth of the array and still follows its font.
    watchedFont->SetSize(30);
    EXPECT_EQ(runs[0]->CharHeight(), 40); // 30 points at 96 pixels per inch
    EXPECT_EQ(runs.First()->Font.get(), watchedFont);
}

TEST_F(FontsTest, RunsInOneFontKeepTheMeasurementEachWasTaken)
{
    const std::shared_ptr<TMyFont> shared = std::make_shared<TMyFont>();
    shared->SetSize(12);
    TFontObj before(shared, 0);
    // Changing the fake touches no existing run, since a run measures when it is made or its font
    // changes; before keeps its 4 though all three share one font.
    fake.Descent = 5;
    TFontObj after(shared, 3);
    TFontObj again(shared, 6);
    EXPECT_EQ(before.Descent(), 4); // a quarter of the 16-pixel cell
    EXPECT_EQ(after.Descent(), 5);
    EXPECT_EQ(again.Descent(), 5);
    EXPECT_EQ(&after.Metric(), &again.Metric()); // equal measurements are kept once
}

} // namespace
