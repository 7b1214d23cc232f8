// Hands a link of the page to a running browser or mail program: a link
// holding "mailto:" goes to the mail program's address field, any other to
// the browser's location field. The other program's main window is found by
// its class and the start of its title, and the field by fixed points of
// the client areas on the way down. Nothing is launched.
#pragma once

#include <QString>

namespace lunet {
class TForeignWindows;
}

// Reports "... is not currently running ..." in an information box when no
// window of the target's class is found.
void handOffLink(const QString &item, lunet::TForeignWindows &windows);
