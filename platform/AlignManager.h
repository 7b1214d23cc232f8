// Lays out the children of a container the way the class library aligns
// controls: top-aligned children stack from the top in the order of their
// Top, bottom-aligned ones stack from the bottom, and the client-aligned one
// fills what is left. A control just placed at a Top that another already
// holds goes above it.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace lunet {

enum class TAlign { Top, Bottom, Client };

class TAlignManager : public QObject {
    Q_OBJECT
public:
    explicit TAlignManager(QWidget *container);

    void add(QWidget *control, TAlign align);
    // The control's Top: its place in the stack (realigned at once).
    int Top(QWidget *control) const;
    void setTop(QWidget *control, int top);
    void realign();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        QPointer<QWidget> control;
        TAlign align;
        int top = 0;
        int placed = 0; // when the Top was last set by code
    };
    Entry *find(QWidget *control);
    const Entry *find(QWidget *control) const;

    QWidget *container_;
    QList<Entry> entries_;
    int clock_ = 0;
    bool aligning_ = false;
};

} // namespace lunet
