// The main window's commands whose windows are not built yet. Each is
// disabled, so that it touches neither the page nor its file; a name leaves
// the list when its window is built.
#pragma once

#include <QStringList>

class QWidget;

namespace lunet {

// The object names of the menu items and buttons.
const QStringList &unavailableCommands();
// Disables each of them found in window.
void disableUnavailableCommands(QWidget *window);

} // namespace lunet
