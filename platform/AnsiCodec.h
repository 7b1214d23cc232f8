// The program's one 8-bit codec. Page files and the texts the program handles
// are bytes in the Windows ANSI set (Windows-1252); every byte value 0-255
// round-trips through a Qt string. The five bytes that set leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same code.
#pragma once

#include <QByteArray>
#include <QString>

namespace lunet::ansi {

// The Unicode character of one byte.
char32_t toUnicode(unsigned char byte);

// The byte of a character, or -1 when the set cannot hold it.
int fromUnicode(char32_t ch);

QString decode(const QByteArray &bytes);
QString decode(const char *bytes, qsizetype length);

// A character the set cannot hold becomes a decimal reference "&#N;"
// (one reference for a character beyond U+FFFF, never two surrogates).
QByteArray encode(const QString &text);
// The same, appended to out (whose capacity is kept for the next call).
void encodeAppend(QByteArray &out, const QString &text);


// Replaces each character the set cannot hold by its "&#N;" reference, in
// Qt form. Text that the set can hold comes back unchanged.
QString withReferences(const QString &text);

// The capital of a letter of the set, by the set's own pairs: a-z and
// 0xE0-0xFE (not 0xF7) go 0x20 down, and 0x9A, 0x9C, 0x9E and 0xFF go to
// 0x8A, 0x8C, 0x8E and 0x9F; every other byte (the micro sign, sharp s,
// the ordinals, the florin among them) stays.
unsigned char upperCase(unsigned char byte);
QByteArray upperCase(QByteArray bytes);

} // namespace lunet::ansi
