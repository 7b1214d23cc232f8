/*
 * Checks fonts and the measurements taken from them. A TFont turns points into pixels,
 * ScreenFont() makes a QFont of it, and a TTextMetrics object measures it into a metric that gives
 * heights and widths. TFixedTextMetrics supplies settable numbers that do not depend on installed
 * fonts, and TScopedScreenMetrics puts such an object behind ScreenMetrics() for the length of a
 * scope. The ScreenTextMetrics tests use real Qt fonts and so need the Liberation families.
 */
#include "platform/TextMetrics.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace lunet;

namespace {

// Leaving out the style clears the one set before, so a font reused in a loop carries nothing over
// from the previous round.
void setFont(TFont &font, const QString &face, int points, TFontStyles style = 0)
{
    font.SetName(face);
    font.SetSize(points);
    font.SetStyle(style);
}

TEST(Font, PointsBecomePixelsAtNinetySixPerInch)
{
    // Pixels are points * 96 / 72, rounded to the nearest: 10 points make 13.33 and so 13, 8
    // points make 10.67 and so 11.
    const std::pair<int, int> cases[] = {{12, 16}, {10, 13}, {8, 11}, {9, 12}, {24, 32}, {6, 8}};
    TFont font;
    for (const auto &[points, pixels] : cases) {
        font.SetSize(points);
        EXPECT_EQ(font.PixelSize(), pixels) << points;
        EXPECT_EQ(ScreenFont(font).pixelSize(), pixels) << points;
    }
}

TEST(Font, ReportsEveryChangeAndEveryAssign)
{
    TFont font;
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    font.SetName("Arial");
    font.SetSize(14);
    font.SetColor(clRed);
    font.SetStyle(fsBold | fsUnderline);
    EXPECT_EQ(changes, 4);
    font.SetSize(14); // no change, no report
    EXPECT_EQ(changes, 4);

    TFont other;
    other.Assign(font);
    // Assigning equal values still reports, and once for the whole font rather than once per
    // property, so the count goes from 4 to 5.
    font.Assign(other);
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(other.Name(), "Arial");
    EXPECT_EQ(other.Size(), 14);
    EXPECT_EQ(other.Color(), clRed);
    EXPECT_EQ(other.Style(), fsBold | fsUnderline);
}

TEST(FixedTextMetrics, MeasuresFromThePixelSizeAndIsSettable)
{
    TFixedTextMetrics fake;
    TFont font;
    font.SetSize(12); // 16 pixels
    auto metric = fake.Measure(font);
    // Ascent and descent share the height, 12 + 4 = 16, with the external leading outside it. Each
    // character advances 10 by default, so five letters make 50.
    EXPECT_EQ(metric->Height(), 16);
    EXPECT_EQ(metric->Descent, 4);
    EXPECT_EQ(metric->Ascent, 12);
    EXPECT_EQ(metric->ExternalLeading, 2);
    EXPECT_EQ(metric->Overhang, 0);
    EXPECT_EQ(metric->TextWidth("Hello"), 50);

    fake.Advance = 7;
    fake.SetAdvance('i', 3);
    fake.ExternalLeading = 0;
    fake.CellHeight = 20;
    fake.Descent = 5;
    // Measured anew to pick up the changed settings. The cell height of 20 now overrides the 16
    // pixels of the font, and the ascent is what the descent leaves, 20 - 5 = 15.
    metric = fake.Measure(font);
    EXPECT_EQ(metric->TextWidth("Hi!"), 7 + 3 + 7);
    EXPECT_EQ(metric->Height(), 20);
    EXPECT_EQ(metric->Ascent, 15);
    EXPECT_EQ(metric->ExternalLeading, 0);
}

TEST(ScreenMetrics, AStandInAnswersForTheScreenWhileInstalled)
{
    TFont font;
    // The address is kept because the test is about which object answers, not about what it
    // measures.
    TTextMetrics *real = &ScreenMetrics();
    {
        TFixedTextMetrics fake;
        // Declared after the metrics it installs and so destroyed before them: ScreenMetrics() is
        // back at the previous object by the time fake ends. The nested pair below relies on the
        // same order.
        TScopedScreenMetrics installed(fake);
        EXPECT_EQ(&ScreenMetrics(), &fake);
        EXPECT_EQ(ScreenMetrics().Measure(font)->TextWidth("abc"), 30);
        {
            TFixedTextMetrics inner;
            TScopedScreenMetrics nested(inner);
            EXPECT_EQ(&ScreenMetrics(), &inner);
        }
        EXPECT_EQ(&ScreenMetrics(), &fake);
    }
    EXPECT_EQ(&ScreenMetrics(), real);
}

TEST(ScreenTextMetrics, TimesNewRomanResolvesToLiberationSerif)
{
    TFont font;
    setFont(font, "Times New Roman", 12);
    // QFontInfo tells which family Qt really matched, whereas QFont::family() would just repeat
    // the requested name.
    EXPECT_EQ(QFontInfo(ScreenFont(font)).family(), "Liberation Serif");
    setFont(font, "Courier New", 10);
    EXPECT_EQ(QFontInfo(ScreenFont(font)).family(), "Liberation Mono");
}

TEST(ScreenTextMetrics, KerningAndShapingAreOff)
{
    TFont font;
    setFont(font, "Times New Roman", 12);
    // Kerning and shaping make a letter's width depend on its neighbours. With both off, a text's
    // width can be the plain sum of its advances, which ExtentsAddUpForAnyBytes checks.
    const QFont qfont = ScreenFont(font);
    EXPECT_FALSE(qfont.kerning());
    EXPECT_TRUE(qfont.styleStrategy() & QFont::PreferNoShaping);
}

TEST(ScreenTextMetrics, ReadsQtMetricsOnceAndKeepsThem)
{
    TScreenTextMetrics screen;
    TFont font;
    setFont(font, "Times New Roman", 12);
    const auto metric = screen.Measure(font);
    // Built from the same ScreenFont() result, so the numbers can be compared exactly, without a
    // tolerance.
    const QFontMetrics qt(ScreenFont(font));
    EXPECT_EQ(metric->Ascent, qt.ascent());
    EXPECT_EQ(metric->Descent, qt.descent());
    EXPECT_GE(metric->ExternalLeading, 0);
    EXPECT_EQ(metric->Overhang, 0);
    EXPECT_EQ(metric->Advance('W'), qt.horizontalAdvance(QChar('W')));
    EXPECT_EQ(metric->Advance(0xE9), qt.horizontalAdvance(QChar(0xE9))); // é through the codec
    EXPECT_EQ(metric->Advance(0x80), qt.horizontalAdvance(QChar(0x20AC))); // the euro sign
    EXPECT_GT(metric->Advance('W'), metric->Advance('i'));

    // The same face, size and weight give the same measurement; underline
    // changes nothing measured, bold does.
    EXPECT_EQ(screen.Measure(font), metric);
    font.SetStyle(fsUnderline);
    EXPECT_EQ(screen.Measure(font), metric);
    font.SetStyle(fsBold);
    EXPECT_NE(screen.Measure(font), metric);
}

TEST(ScreenTextMetrics, ExtentsAddUpForAnyBytes)
{
    TScreenTextMetrics screen;
    TFont font;
    // A fixed seed gives the same strings on each run with the same C library, so a failure can be
    // repeated.
    std::srand(7);
    for (int points : {8, 10, 12, 18}) {
        for (TFontStyles style : {TFontStyles(0), fsBold, fsItalic, fsBold | fsItalic}) {
            setFont(font, "Times New Roman", points, style);
            const auto metric = screen.Measure(font);
            for (int round = 0; round < 20; ++round) {
                QByteArray a, b;
                // Lengths run from 0 to 29, so empty strings occur too, and the bytes from 32 to
                // 255 leave out the control characters.
                for (int i = std::rand() % 30; i > 0; --i)
                    a += char(32 + std::rand() % 224);
                for (int i = std::rand() % 30; i > 0; --i)
                    b += char(32 + std::rand() % 224);
                // Cutting a text at any point must not change its total width. A kerning pair or
                // ligature across the joint, or rounding of the whole instead of each advance,
                // would break this.
                EXPECT_EQ(metric->TextWidth(a + b), metric->TextWidth(a) + metric->TextWidth(b));
            }
        }
    }
}

} // namespace
