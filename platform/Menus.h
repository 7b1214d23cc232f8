// Menu items with the class library's behaviour.
#pragma once

#include <QAction>
#include <functional>

class QMenuBar;

namespace lunet {

// Connects an item to its handler through the guard. A checkable item's
// mark is flipped by its handler only, never by the click itself.
void bindMenuItem(QAction *item, std::function<void()> handler);

// When two items carry one key, Qt fires neither; here the key runs the
// first item in menu order that carries it, and the later ones only show it.
void resolveShortcutClashes(QMenuBar *menuBar);

} // namespace lunet
