// Building tag text for the page.
#pragma once

#include <QString>

namespace lunet {

// "<tag>" + text + "</tag>", whatever the length of the text.
QString EncloseInTag(const QString &text, const QString &tag);

} // namespace lunet
