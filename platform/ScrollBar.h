// The class library's scroll bar over QScrollBar. OnChange runs (directly,
// inside the guard) for every change of Position, made by the user or by
// code, also when a change of range moves the position; setting the present
// position again runs nothing. A maximum set below the minimum is raised to
// the minimum, and a minimum set above the maximum raises the maximum.
#pragma once

#include <QScrollBar>
#include <functional>

namespace lunet {

class TScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit TScrollBar(QWidget *parent = nullptr);

    int Position() const { return value(); }
    void setPosition(int position) { setValue(position); }
    int Min() const { return minimum(); }
    void setMin(int min);
    int Max() const { return maximum(); }
    void setMax(int max);

    std::function<void()> OnChange;
};

} // namespace lunet
