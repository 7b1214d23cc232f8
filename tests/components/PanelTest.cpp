/*
 * Checks a panel's frame by grabbing it and turning its pixels into letters, so that a whole
 * picture can be compared with rows of text. The table of cases covers bevels, border and fill;
 * the separate tests cover the caption and the limits of the width setters.
 */
#include "platform/Panel.h"

#include <QImage>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace lunet {
namespace {

// The panel's pixels row by row: 'K' black, 'W' white, 'S' button shadow,
// 'F' button face, 'Y' yellow, '?' anything else.
QStringList painted(TPanel &panel)
{
    const QImage image = panel.grab().toImage();
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so the colours compare as plain RGB.
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            row += c == 0x000000 ? 'K' : c == 0xFFFFFF ? 'W' : c == 0x808080 ? 'S'
                 : c == 0xC0C0C0 ? 'F' : c == 0xFFFF00 ? 'Y' : '?';
        }
        rows << row;
    }
    return rows;
}

struct PanelCase {
    const char *name;
    QSize size;
    std::function<void(TPanel &)> setUp;
    QStringList expected;
};

class PanelPixels : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelPixels, FrameBevelsAndFill)
{
    const PanelCase &c = GetParam();
    TPanel panel;
    panel.resize(c.size);
    // An empty setUp means the panel's defaults; calling an empty std::function would throw.
    if (c.setUp)
        c.setUp(panel);
    const QStringList rows = painted(panel);
    EXPECT_EQ(rows, c.expected) << c.name << "\n" << rows.join('\n').toStdString();
}

// The names of the cases hold blanks, which GoogleTest does not allow in test names, so the index
// names each test.
INSTANTIATE_TEST_SUITE_P(
    Panel, PanelPixels,
    ::testing::Values(
        PanelCase{"raised by default", {4, 3}, {}, {"WWWS", "WFFS", "SSSS"}},
        PanelCase{"flat in its colour", {4, 3},
                  [](TPanel &p) {
                      p.setBevelOuter(bvNone);
                      p.setColor(clYellow);
                  },
                  {"YYYY", "YYYY", "YYYY"}},
        PanelCase{"border, both bevels and a single frame", {10, 9},
                  [](TPanel &p) {
                      // From outside in: black frame, raised bevel, one pixel of border, lowered
                      // bevel. That takes 4 pixels on each side, so a 10 by 9 panel keeps a middle
                      // of 2 by 1.
                      p.setBorderStyle(bsSingle);
                      p.setBorderWidth(1);
                      p.setBevelInner(bvLowered);
                  },
                  {"KKKKKKKKKK", "KWWWWWWWSK", "KWFFFFFFSK", "KWFSSSWFSK", "KWFSFFWFSK",
                   "KWFWWWWFSK", "KWFFFFFFSK", "KSSSSSSSSK", "KKKKKKKKKK"}},
        PanelCase{"wide lowered bevel", {5, 5},
                  [](TPanel &p) {
                      p.setBevelOuter(bvLowered);
                      // Each of the two rings is drawn whole, and its right and bottom lines own
                      // the shared corners, which gives the diagonal steps at top right and bottom
                      // left.
                      p.setBevelWidth(2);
                  },
                  {"SSSSW", "SSSWW", "SSFWW", "SWWWW", "WWWWW"}}),
    [](const auto &info) { return std::to_string(info.index); });

TEST(Panel, CaptionIsDrawnInsideTheBevels)
{
    TPanel panel;
    panel.resize(60, 20);
    panel.setCaption(QStringLiteral("Hg"));
    const QStringList rows = painted(panel);
    const QString all = rows.join(QString());
    EXPECT_TRUE(all.contains('K') || all.contains('?')) << "some text pixels";
    // The caption must leave the one-pixel bevel whole; the top right corner belongs to the
    // shadow.
    EXPECT_EQ(rows.first(), QString(59, 'W') + 'S');
    EXPECT_EQ(rows.last(), QString(60, 'S'));
    for (const QString &row : rows)
        EXPECT_EQ(row.left(3).count('K'), 0) << "the caption is centred";
}

TEST(Panel, RefusesNegativeWidths)
{
    TPanel panel;
    panel.setBorderWidth(-1);
    // A bevel is at least 1 wide, while a border may be 0.
    panel.setBevelWidth(0);
    EXPECT_EQ(panel.BorderWidth(), 0);
    EXPECT_EQ(panel.BevelWidth(), 1);
}

} // namespace
} // namespace lunet
