#include "platform/AnsiCodec.h"

#include <QList>
#include <array>

namespace lunet::ansi {
namespace {

// Bytes 0x80-0x9F of Windows-1252; the undefined ones keep their own code.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QByteArray reference(char32_t ch)
{
    return "&#" + QByteArray::number(static_cast<quint32>(ch)) + ";";
}

} // namespace

char32_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

// U+20AC is found in slot 0 and gives 0x80. U+0080 gives -1, because that slot is taken by the
// euro sign.
int fromUnicode(char32_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<int>(ch);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == ch)
            return 0x80 + i;
    return -1;
}

// One byte gives exactly one QChar, so lengths and positions match between both forms.
QString decode(const char *bytes, qsizetype length)
{
    QString out;
    out.resize(length);
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QChar(static_cast<char16_t>(toUnicode(static_cast<unsigned char>(bytes[i]))));
    return out;
}

QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

void encodeAppend(QByteArray &out, const QString &text)
{
    // Walks the UTF-16 units directly, writing one byte per unit into room
    // made beforehand; a pair of surrogates is one character and a lone
    // surrogate stands for U+FFFD, as a UCS-4 conversion would give.
    const QChar *it = text.constData();
    const QChar *const end = it + text.size();
    qsizetype at = out.size();
    out.resize(at + text.size());
    char *dst = out.data(); // stays valid until the next resize
    while (it != end) {
        // Most of a page is plain ASCII: eight units at a time, in a loop
        // the compiler turns into vector instructions.
        if (end - it >= 8) {
            char16_t any = 0;
            for (int k = 0; k < 8; ++k)
                any |= it[k].unicode();
            if (any < 0x80) {
                for (int k = 0; k < 8; ++k)
                    dst[at + k] = static_cast<char>(it[k].unicode());
                it += 8;
                at += 8;
                continue;
            }
        }
        const char16_t unit = (it++)->unicode();
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            dst[at++] = static_cast<char>(unit);
            continue;
        }
        char32_t ch = unit;
        if (QChar::isSurrogate(unit)) {
            if (QChar::isHighSurrogate(unit) && it != end && it->isLowSurrogate())
                ch = QChar::surrogateToUcs4(unit, (it++)->unicode());
            else
                ch = 0xFFFD;
        }
        const int byte = fromUnicode(ch);
        if (byte >= 0) {
            dst[at++] = static_cast<char>(byte);
        } else {
            const QByteArray ref = reference(ch);
            out.resize(at);
            out.append(ref);
            at = out.size();
            out.resize(at + (end - it));
            dst = out.data();
        }
    }
    out.resize(at);
}

QByteArray encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    encodeAppend(out, text);
    return out;
}

QString withReferences(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (char32_t ch : text.toUcs4()) {
        // The narrowing loses nothing: the highest character the set holds is U+2122.
        if (fromUnicode(ch) >= 0)
            out.append(QChar(static_cast<char16_t>(ch)));
        else
            out.append(QString::fromLatin1(reference(ch)));
    }
    return out;
}

unsigned char upperCase(unsigned char byte)
{
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
        return byte - 0x20;
    switch (byte) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return byte;
    }
}

QByteArray upperCase(QByteArray bytes)
{
    for (char &byte : bytes)
        byte = char(upperCase(static_cast<unsigned char>(byte)));
    return bytes;
}

} // namespace lunet::ansi
