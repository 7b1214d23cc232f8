#include "platform/AnsiCodec.h"

#include <gtest/gtest.h>

#include <set>

namespace lunet::ansi {
namespace {

TEST(AnsiCodec, EveryByteRoundTripsThroughItsOwnCharacter)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = decode(all);
    ASSERT_EQ(text.size(), 256);
    // 256 distinct UTF-16 units show that no two bytes share a character; otherwise encode could
    // not tell them apart.
    EXPECT_EQ(std::set<char16_t>(text.utf16(), text.utf16() + text.size()).size(), 256u);
    EXPECT_EQ(encode(text), all);
    EXPECT_EQ(withReferences(text), text);
}

struct Encoding {
    const char16_t *text;
    QByteArray bytes;
};

class AnsiEncode : public testing::TestWithParam<Encoding> {};

TEST_P(AnsiEncode, GivesTheByteOrTheReference)
{
    const QString text = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(encode(text), GetParam().bytes);
}

// U+2192 is 8594 in decimal. U+1F600 takes two UTF-16 units but must give the single reference
// 128512, not one for each half.
INSTANTIATE_TEST_SUITE_P(
    Characters, AnsiEncode,
    testing::Values(Encoding{u"\u201C", "\x93"}, Encoding{u"\u20AC", "\x80"},
                    Encoding{u"\u0081", "\x81"}, Encoding{u"\u00A0\u00FF", "\xA0\xFF"},
                    Encoding{u"a\u2192b", "a&#8594;b"},
                    Encoding{u"\U0001F600", "&#128512;"}));

// Appending keeps what the buffer held; a reference in the middle of a long
// text leaves every byte after it in place; a surrogate without its partner
// is U+FFFD.
TEST(AnsiCodec, EncodeAppendAddsTheEncodingAfterWhatIsThere)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QString::fromUtf16(u"plain text \u00E9"), QByteArray("plain text \xE9")},
        {QString::fromUtf16(u"a\u2192b\u201Cc\U0001F600d"), QByteArray("a&#8594;b\x93" "c&#128512;d")},
        {QString(QChar(0xD800)) + QLatin1String("x"), QByteArray("&#65533;x")},
        {QLatin1String("x") + QChar(0xDC00), QByteArray("x&#65533;")},
        {QString(), QByteArray()},
        // Runs of plain ASCII longer than eight around the other characters,
        // a pair of surrogates across an eight-unit boundary.
        {QString::fromUtf16(u"abcdefgh\u00E9ijklmnopq\u2192rstuvwxyz0123"),
         QByteArray("abcdefgh\xE9ijklmnopq&#8594;rstuvwxyz0123")},
        {QString::fromUtf16(u"1234567\U0001F600abcdefgh\u201C"), QByteArray("1234567&#128512;abcdefgh\x93")},
    };
    for (const auto &c : cases) {
        QByteArray out("kept:");
        encodeAppend(out, c.text);
        EXPECT_EQ(out, QByteArray("kept:") + c.bytes) << c.text.toStdString();
        EXPECT_EQ(encode(c.text), c.bytes);
    }
}

TEST(AnsiCodec, DecodesTheWindowsCharactersOf80To9F)
{
    EXPECT_EQ(decode(QByteArray("\x80\x93\x81\x9F")), QString::fromUtf16(u"\u20AC\u201C\u0081\u0178"));
}

TEST(AnsiCodec, WithReferencesKeepsTheSetAndReplacesTheRest)
{
    EXPECT_EQ(withReferences(QString::fromUtf16(u"\u20AC \u2192 \U0001F600")),
              QString::fromUtf16(u"\u20AC &#8594; &#128512;"));
}

} // namespace
} // namespace lunet::ansi
