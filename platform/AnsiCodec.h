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

} // namespace lunet::ansi
