// The help engine: shows a help file (an HTML page) in a help window.
#pragma once

#include <QString>

namespace lunet {

// Shows the contents of the help file; a missing file is reported in a
// message box naming it.
void showHelpContents(const QString &helpFile);

} // namespace lunet
