// The class library's control drag: a drag that starts at once, without a
// move, and ends with the left button's release. (Qt's drag and drop starts
// only after a move with a button held and ends with that button's release.)
//
// While a drag is under way every mouse and key event of the application
// comes here, however it is delivered:
// - a move asks the control under the cursor whether it accepts the source
//   (a child, such as a viewport or a scroll bar, counts as its control) and
//   shows the drag cursor over one that does, the no-drop cursor elsewhere;
// - the left button's release over an accepting control drops the source
//   there (its drop hook runs inside lunet::guard); anywhere else it cancels;
// - every other press and release (the right release after the press that
//   started the drag, the middle button, the left press before the drop) and
//   every key is swallowed; Esc cancels;
// - a modal window, the loss of the application's focus, or hiding or
//   destroying the source also cancels.
// No cursor or grab is left behind when the drag ends.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace lunet {

class TDragManager : public QObject {
    Q_OBJECT
public:
    // Answers whether a drop of source at (x, y) of the control is accepted.
    using DragOver = std::function<bool(QWidget *source, int x, int y)>;
    // Takes the drop of source at (x, y) of the control.
    using DragDrop = std::function<void(QWidget *source, int x, int y)>;

    static TDragManager &instance();

    // Makes control a place to drop on (the hooks go with the control).
    void setTarget(QWidget *control, DragOver over, DragDrop drop);

    // Starts dragging source at once; a drag under way is cancelled first.
    void BeginDrag(QWidget *source);
    // Ends the drag under way without a drop.
    void CancelDrag();
    bool Dragging() const { return source_ != nullptr; }
    QWidget *Source() const { return source_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Target {
        QWidget *control = nullptr;
        DragOver over;
        DragDrop drop;
    };
    // The control under a screen point that takes drops, if any.
    const Target *targetAt(const QPoint &global) const;
    bool accepts(const Target *target, const QPoint &global) const;
    void moved(const QPoint &global);
    void released(const QPoint &global);
    void end();

    QList<Target> targets_;
    QPointer<QWidget> source_;
    bool cursorShown_ = false;
};

} // namespace lunet
