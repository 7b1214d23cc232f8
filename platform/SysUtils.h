// The class library's small text routines, on the 8-bit texts the program
// handles (see platform/AnsiCodec.h).
#pragma once

#include <QString>

namespace lunet {

// The text with A-Z made small; every other character stays, the accented
// capitals (bytes 192-222) too.
QString LowerCase(const QString &text);

// The whole decimal number a text holds; anything else raises EConvertError
// "'<text>' is not a valid integer value".
int StrToInt(const QString &text);

} // namespace lunet
