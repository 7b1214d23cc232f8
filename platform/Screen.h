// The screen that windows are sized and placed for, and the window-frame
// metrics assumed before a window shows (the window manager draws the frame,
// so its real size is known only afterwards). Tests replace both.
#pragma once

#include <QRect>
#include <QSize>

#include <optional>

namespace lunet {

struct SystemMetrics {
    int cxBorder = 1;
    int cyBorder = 1;
    int cxDlgFrame = 4;
    int cyDlgFrame = 4;
    int cxFrame = 4;
    int cyFrame = 4;
    int cyCaption = 20;
    // One row of a menu bar; below 0, the height the window's own menu bar asks for.
    int cyMenu = -1;
};

// The primary screen's full size (not its work area), in device-independent pixels.
QSize screenSize();
// Where windows may go: the work area of the screen holding point, or the
// whole screen that a test set.
QRect screenArea(const QPoint &point);

const SystemMetrics &systemMetrics();

// Test seams: a screen of the given size at (0, 0), or the real one again;
// other frame metrics, or the defaults again.
void setScreenSize(std::optional<QSize> size);
void setSystemMetrics(std::optional<SystemMetrics> metrics);

} // namespace lunet
