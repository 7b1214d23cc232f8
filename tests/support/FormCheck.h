// The check every window of the program passes as it is first shown: each
// visible control shows its whole text (its size hint fits its geometry),
// shows something at all, shows a label's text as written, and no two
// visible sibling controls overlap. Each fault is one line naming the
// window, the control and what is wrong.
#pragma once

#include <QStringList>

class QWidget;

namespace lunet::test {

QStringList formFaults(QWidget *window);

} // namespace lunet::test
