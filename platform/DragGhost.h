// The ghost of a window being dragged: the dotted one-pixel outline of where
// the window would go, as a focus rectangle shows it. It is a top-level
// window of its own, masked to the outline's dots and transparent for input,
// so it works with or without a compositor and leaves nothing behind on the
// screen when it goes.
#pragma once

#include "platform/Gdi.h"

#include <QWidget>

namespace lunet {

class TDragGhost : public QWidget {
    Q_OBJECT
public:
    TDragGhost();

    // Shows the outline of rect (screen coordinates, right and bottom exclusive).
    void showAt(const TRect &rect);
    // The rectangle outlined (screen coordinates).
    TRect Rect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lunet
