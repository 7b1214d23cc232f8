// Other programs' windows: finding a top-level window by its class, reading
// its title, walking down to a child through points of the client area and
// setting a window's text. The hand-off of links uses only this interface.
//
// The program's finder is the desktop's: on X11 and Wayland no program may
// set the text of another program's control, so it finds no window at all.
// Tests install a finder of their own.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace lunet {

// A window of another program; 0 is none.
using ForeignWindow = quintptr;
constexpr ForeignWindow NoWindow = 0;

class TForeignWindows {
public:
    virtual ~TForeignWindows();

    // A top-level window of the class, or none.
    virtual ForeignWindow find(const QByteArray &className) = 0;
    // The window's title as bytes (empty for none).
    virtual QByteArray title(ForeignWindow window) = 0;
    // The child under a point of the window's client area; the window itself
    // when no child lies there; none when the point is outside it.
    virtual ForeignWindow childAt(ForeignWindow window, int x, int y) = 0;
    // Sets the window's text; nothing for none.
    virtual void setText(ForeignWindow window, const QByteArray &text) = 0;

    // The finder in use: the desktop's unless another is installed.
    static TForeignWindows &current();
    // Installs a finder (not owned); nullptr brings back the desktop's.
    static void install(TForeignWindows *finder);
};

} // namespace lunet
