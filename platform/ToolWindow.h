// A borderless tool window: transient for its owner, so it floats above the
// owner and not above other programs. Show brings it up, raised and active;
// Close only hides it, keeping its place and its controls' values.
//
// Placement: a window manager that reparents a window learns its frame only
// after the first show, so the start place is computed once the owner has
// been shown and exposed, and kept inside the owner's screen. A native
// Wayland session has no placement by the program; there the window drags
// through the compositor (startSystemMove).
#pragma once

#include "platform/Form.h"

#include <QPoint>
#include <QRect>
#include <functional>

namespace lunet {

class TToolWindow : public TForm {
    Q_OBJECT
public:
    explicit TToolWindow(QWidget *owner);

    // Calls where() once the owner has been shown and its window exposed (at
    // once when it already is) and moves this window to the point it gives,
    // just inside the available area of the owner's screen.
    void placeOnceOwnerShown(std::function<QPoint()> where);

    // Whether the platform lets the program place its windows (not so on
    // native Wayland).
    static bool programPlacesWindows();
};

} // namespace lunet
