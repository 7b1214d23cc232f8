// The check every window of the program passes as it is first shown: each
// visible control shows its whole text (its size hint fits its geometry),
// shows something at all, shows a label's text as written, and no two
// visible sibling controls overlap. Every glyph a control draws (the arrows
// of spin edits, combo boxes and scroll bars, a picture button's picture)
// stands out from what it is drawn on, in the window as drawn. Each fault
// is one line naming the window, the control and what is wrong.
#pragma once

#include <QStringList>

class QWidget;

namespace lunet::test {

QStringList formFaults(QWidget *window);

// A shown window whose frame does not lie wholly inside the work area of
// its screen (platform/Screen.h).
QStringList frameFaults(QWidget *window);

} // namespace lunet::test
