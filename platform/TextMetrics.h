// Text measurement: one small interface that font runs, line breaking and the
// canvas all ask. Screen fonts are measured at a fixed 96 pixels per inch,
// whatever the monitor says, with kerning and shaping off, and every byte has
// an integer advance: the extent of a text is the sum of its bytes' advances,
// so extent(a + b) == extent(a) + extent(b) and a text drawn in pieces lands
// where the whole would. Tests install a fixed-width fake in place of the
// screen so that layouts come out in exact, font-independent pixels.
#pragma once

#include "platform/Font.h"

#include <QByteArray>
#include <QFont>
#include <QRawFont>

#include <array>
#include <memory>

namespace lunet {

// What measurement knows of one font.
struct TTextMetric {
    int Ascent = 0;
    int Descent = 0;
    int ExternalLeading = 0; // never below 0
    int Overhang = 0;        // extra width of every drawn string; 0 on this platform
    std::array<int, 256> Advances{};

    // The character cell: ascent plus descent.
    int Height() const { return Ascent + Descent; }
    int Advance(unsigned char byte) const { return Advances[byte]; }
    int TextWidth(const char *text, qsizetype length) const;
    int TextWidth(const QByteArray &text) const { return TextWidth(text.constData(), text.size()); }
};

class TTextMetrics {
public:
    virtual ~TTextMetrics() = default;
    // The metrics of font as shown on the screen; never null.
    virtual std::shared_ptr<const TTextMetric> Measure(const TFont &font) = 0;
};

// The real screen: Qt's font metrics, read once per face, pixel size and
// weight/slant and kept.
class TScreenTextMetrics : public TTextMetrics {
public:
    TScreenTextMetrics();
    ~TScreenTextMetrics() override;
    std::shared_ptr<const TTextMetric> Measure(const TFont &font) override;

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// A fixed-width stand-in: every byte Advance pixels wide unless set one by one;
// a font of pixel size P has a cell P high (or CellHeight when that is set),
// a descent of P / 4 (or Descent when set) and an external leading of
// ExternalLeading (2).
class TFixedTextMetrics : public TTextMetrics {
public:
    TFixedTextMetrics() { ByteAdvances.fill(-1); }
    std::shared_ptr<const TTextMetric> Measure(const TFont &font) override;

    int Advance = 10;
    std::array<int, 256> ByteAdvances; // -1: Advance
    int ExternalLeading = 2;
    int CellHeight = -1; // -1: the pixel size
    int Descent = -1;    // -1: a quarter of the cell

    void SetAdvance(unsigned char byte, int width) { ByteAdvances[byte] = width; }
};

// The metrics that "the screen" answers with, for the whole process: the
// real screen unless a stand-in has been installed.
TTextMetrics &ScreenMetrics();
// Installs a stand-in (not owned; null brings the real screen back).
void InstallScreenMetrics(TTextMetrics *metrics);

// Installs a stand-in for its lifetime, then puts the previous one back.
class TScopedScreenMetrics {
public:
    explicit TScopedScreenMetrics(TTextMetrics &metrics);
    ~TScopedScreenMetrics();
    TScopedScreenMetrics(const TScopedScreenMetrics &) = delete;
    TScopedScreenMetrics &operator=(const TScopedScreenMetrics &) = delete;

private:
    TTextMetrics *previous_;
};

// The Qt font that shows font on the screen: MulDiv(points, 96, 72) pixels,
// kerning, shaping and hinting off.
QFont ScreenFont(const TFont &font);
// What the canvas places a font's glyphs with: the raw font and the glyph of
// every byte, looked up once per face, size and style.
struct TScreenGlyphs {
    QRawFont Raw;
    std::array<quint32, 256> Glyphs{};
    bool Valid = false; // false: the face gave no glyphs, nothing is drawn
};
// Kept for the whole run: the reference stays valid.
const TScreenGlyphs &ScreenGlyphs(const TFont &font);

} // namespace lunet
