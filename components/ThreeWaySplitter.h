// A panel divided into up to three panes by two movable bars. The bar
// positions are percentages of the inner width (bars side by side) or inner
// height (bars one above the other). The first three child widgets, in the
// order they were added, are the panes. The user drags a bar with the left
// button; an inverted ghost of the bar follows the mouse and the panes move
// when the button is released.
#pragma once

#include "platform/Panel.h"

#include <QList>
#include <functional>

namespace lunet {

enum TSplitDirection {
    sdHorizontal, // horizontal bars, panes one above the other
    sdVertical,   // vertical bars, panes side by side
};

class TThreeWaySplitter : public TPanel {
    Q_OBJECT

public:
    // Fired when bar 1 or bar 2 is dropped.
    using TSplitPosition = std::function<void(TThreeWaySplitter *sender)>;
    // Fired while bar 1 or bar 2 is dragged, with its new position in percent.
    using TSplitMove = std::function<void(TThreeWaySplitter *sender, int position)>;

    explicit TThreeWaySplitter(QWidget *parent = nullptr);

    TSplitDirection SplitDirection() const { return splitDirection_; }
    void setSplitDirection(TSplitDirection value);

    // A value is refused, without a message, when it lies outside 0..100 or
    // would reach or pass the other bar; read the position back to learn
    // whether it was taken.
    int Bar1Position() const { return bar1Position_; }
    void setBar1Position(int value);
    int Bar2Position() const { return bar2Position_; }
    void setBar2Position(int value);

    TColor Bar1Color() const { return bar1Color_; }
    void setBar1Color(TColor value);
    TColor Bar2Color() const { return bar2Color_; }
    void setBar2Color(TColor value);

    // Bar thickness in pixels, 1..32767; other values are refused.
    int BarWidth() const { return barWidth_; }
    void setBarWidth(int value);

    // The cursor shown over the bars and while dragging.
    int DragCursor() const { return dragCursor_; }
    void setDragCursor(int cursor) { dragCursor_ = cursor; }

    // The bar being dragged: 0 none, 1 the first, 2 the second.
    int DragBar() const { return dragBar_; }

    // The client area inside border and bevels.
    TRect InnerRect() const { return innerRect_; }
    int InnerWidth() const { return innerWidth_; }
    int InnerHeight() const { return innerHeight_; }

    // The rectangle of a bar at Position percent, clipped to InnerRect.
    TRect GetBarRect(int position) const;

    // The panes in the order they were added (only the first three are placed).
    QList<QWidget *> Panes() const;

    TSplitPosition OnBar1Position;
    TSplitPosition OnBar2Position;
    TSplitMove OnSplit1Move;
    TSplitMove OnSplit2Move;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void realign() override;

private:
    void UpdateInnerRect();
    void RealignPanes();
    void PaintBar(QPainter &painter, TColor color, int position);
    void InvertBarGhost();

    void pressAt(TPoint point);
    void moveTo(TPoint point);
    void release();
    void showHoverCursor(TPoint point);
    int dragPositionAt(TPoint point) const;
    void fire(const TSplitPosition &handler);
    void fire(const TSplitMove &handler, int position);

    TSplitDirection splitDirection_ = sdVertical;
    int bar1Position_ = 33;
    int bar2Position_ = 66;
    TColor bar1Color_ = clBtnFace;
    TColor bar2Color_ = clBtnFace;
    int barWidth_ = 5;
    int dragBar_ = 0;
    TRect innerRect_;
    int innerWidth_ = 0;
    int innerHeight_ = 0;
    int savedCursor_ = 0;
    int dragCursor_ = 0;

    QList<QObject *> children_; // every child widget but the ghost, in the order added
    QWidget *ghost_ = nullptr;
};

} // namespace lunet
