#include "platform/TextMetrics.h"

#include "platform/AnsiCodec.h"

#include <QFontMetrics>

#include <algorithm>
#include <map>
#include <tuple>

namespace lunet {

namespace {

// Underline changes no measurement, so it takes no part in the keys.
using FontKey = std::tuple<QString, int, TFontStyles>;

FontKey keyOf(const TFont &font)
{
    return {font.Name(), font.PixelSize(), font.Style() & (fsBold | fsItalic)};
}

TTextMetrics *installedMetrics = nullptr;

} // namespace

int TTextMetric::TextWidth(const char *text, qsizetype length) const
{
    int width = 0;
    // Where char is signed, byte 0xE4 would index as -28; the cast makes it 228.
    for (qsizetype i = 0; i < length; ++i)
        width += Advances[static_cast<unsigned char>(text[i])];
    return width;
}

QFont ScreenFont(const TFont &font)
{
    QFont qfont(font.Name());
    // QFont accepts only pixel sizes above 0.
    qfont.setPixelSize(std::max(1, font.PixelSize()));
    qfont.setBold(font.Style() & fsBold);
    qfont.setItalic(font.Style() & fsItalic);
    qfont.setUnderline(font.Style() & fsUnderline);
    qfont.setKerning(false);
    qfont.setStyleStrategy(QFont::PreferNoShaping);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

const TScreenGlyphs &ScreenGlyphs(const TFont &font)
{
    // Kept for the whole run and never destroyed: raw fonts must not outlive
    // the application object in a static destructor.
    static auto *faces = new std::map<FontKey, TScreenGlyphs>;
    const FontKey key = keyOf(font);
    auto found = faces->find(key);
    if (found != faces->end())
        return found->second;
    // References into a std::map survive later insertions, so the entry can be handed out for
    // good.
    TScreenGlyphs &entry = (*faces)[key];
    entry.Raw = QRawFont::fromFont(ScreenFont(font));
    // Each byte stands for one character, which maps to its glyph alone, so
    // one lookup of all 256 serves every text drawn in the face.
    QByteArray bytes(256, Qt::Uninitialized);
    for (int byte = 0; byte < 256; ++byte)
        bytes[byte] = char(byte);
    const QList<quint32> glyphs = entry.Raw.glyphIndexesForString(ansi::decode(bytes));
    // A face without a full set is kept as well, with Valid false, and is not looked up again.
    entry.Valid = glyphs.size() == 256;
    if (entry.Valid)
        std::copy(glyphs.begin(), glyphs.end(), entry.Glyphs.begin());
    return entry;
}

struct TScreenTextMetrics::Cache {
    std::map<FontKey, std::shared_ptr<const TTextMetric>> entries;
    // The last few fonts asked for, looked at before the map: a page switches
    // between a handful of fonts, run after run.
    struct Recent {
        QString name;
        int pixels = 0;
        TFontStyles style = 0;
        std::shared_ptr<const TTextMetric> metric;
    };
    std::array<Recent, 4> recent;
    // The slot to overwrite next, going round: the fifth different font replaces the first.
    size_t nextRecent = 0;
};

TScreenTextMetrics::TScreenTextMetrics() : cache_(std::make_unique<Cache>()) {}
// Defined here because deleting the Cache needs its full type, which the header only declares.
TScreenTextMetrics::~TScreenTextMetrics() = default;

std::shared_ptr<const TTextMetric> TScreenTextMetrics::Measure(const TFont &font)
{
    const int pixels = font.PixelSize();
    const TFontStyles style = font.Style() & (fsBold | fsItalic);
    // Slots not yet filled have a null metric and are passed over. Names sharing one buffer match
    // without a comparison of their characters.
    for (const Cache::Recent &r : cache_->recent)
        if (r.metric && r.pixels == pixels && r.style == style
            && (r.name.isSharedWith(font.Name()) || r.name == font.Name()))
            return r.metric;
    // Hits in the map pass through here too, so a font in use again returns to the short list.
    const auto remembered = [&](std::shared_ptr<const TTextMetric> metric) {
        cache_->recent[cache_->nextRecent] = {font.Name(), pixels, style, metric};
        cache_->nextRecent = (cache_->nextRecent + 1) % cache_->recent.size();
        return metric;
    };

    const FontKey key = keyOf(font);
    auto found = cache_->entries.find(key);
    if (found != cache_->entries.end())
        return remembered(found->second);

    const QFontMetrics qmetrics(ScreenFont(font));
    auto metric = std::make_shared<TTextMetric>();
    metric->Ascent = qmetrics.ascent();
    metric->Descent = qmetrics.descent();
    // Fonts may report a negative leading, which counts as 0.
    metric->ExternalLeading = std::max(0, qmetrics.leading());
    metric->Overhang = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t ch = ansi::toUnicode(static_cast<unsigned char>(byte));
        metric->Advances[byte] = qmetrics.horizontalAdvance(QChar(char16_t(ch)));
    }
    cache_->entries.emplace(key, metric);
    return remembered(metric);
}

std::shared_ptr<const TTextMetric> TFixedTextMetrics::Measure(const TFont &font)
{
    const int pixels = font.PixelSize();
    auto metric = std::make_shared<TTextMetric>();
    // A font of 16 pixels gets descent 4 and ascent 12 by default. With CellHeight 20 the descent
    // is still 16 / 4 = 4, and the ascent becomes 16.
    const int cell = CellHeight >= 0 ? CellHeight : pixels;
    metric->Descent = Descent >= 0 ? Descent : pixels / 4;
    metric->Ascent = cell - metric->Descent;
    metric->ExternalLeading = ExternalLeading;
    for (int byte = 0; byte < 256; ++byte)
        metric->Advances[byte] = ByteAdvances[byte] >= 0 ? ByteAdvances[byte] : Advance;
    return metric;
}

TTextMetrics &ScreenMetrics()
{
    if (installedMetrics)
        return *installedMetrics;
    static TScreenTextMetrics screen;
    return screen;
}

void InstallScreenMetrics(TTextMetrics *metrics) { installedMetrics = metrics; }

TScopedScreenMetrics::TScopedScreenMetrics(TTextMetrics &metrics) : previous_(installedMetrics)
{
    installedMetrics = &metrics;
}

TScopedScreenMetrics::~TScopedScreenMetrics() { installedMetrics = previous_; }

} // namespace lunet
