// A bar button: never takes the focus, so the editor keeps its caret, and
// can be clicked by code.
#pragma once

#include <QToolButton>

namespace lunet {

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent = nullptr);
    // A click made by code runs the same handler as the user's.
    void Click() { click(); }
};

} // namespace lunet
