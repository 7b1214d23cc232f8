// Building tag text for the page.
#pragma once

#include <QString>

namespace lunet {

// "<tag>" + text + "</tag>", whatever the length of the text.
QString EncloseInTag(const QString &text, const QString &tag);

// Whether a path can stand in a quoted tag value as written: the viewer reads
// values without references, so no double quote and nothing the 8-bit set
// cannot hold.
bool fitsInTag(const QString &path);

// fitsInTag for a path the user chose; a path that does not fit is refused
// with a message saying so.
bool acceptedForTag(const QString &path);

} // namespace lunet
