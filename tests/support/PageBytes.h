// Page-file bytes that tests of loading and saving share.
#pragma once

#include <QByteArray>

namespace lunet::test {

// Every byte value from 1 to 255 but the line breaks, then CR LF: a page
// that must come back byte for byte.
inline QByteArray everyByteButBreaks()
{
    QByteArray bytes;
    for (int b = 1; b < 256; ++b)
        if (b != '\n' && b != '\r')
            bytes.append(static_cast<char>(b));
    return bytes + "\r\n";
}

} // namespace lunet::test
