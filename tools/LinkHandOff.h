// Hands a link of the page to a browser or mail program that is already
// running: a link holding "mailto:" goes to the desktop's mail program as the
// mailto link of the item's text from its 8th character on, any other link,
// as it stands, to the browser of the settings, as its one argument. Started
// with a link on its command line, the program passes it to its instance
// already running; nothing is started when the program does not run.
#pragma once

#include <QString>

namespace lunet {
class DesktopPrograms;
}

// browser: the settings' browser program, empty when none is chosen. Reports
// "... is not currently running or we just could not find it." in an
// information box when the target is not running, cannot be found or cannot
// be started, and for an item that begins with "-" (a program would read it
// as an option).
void handOffLink(const QString &item, const QString &browser, lunet::DesktopPrograms &programs);
