#include "components/ThreeWaySplitter.h"

#include "platform/Application.h"
#include "platform/Guard.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace lunet {

namespace {

constexpr int maxBarWidth = 32767;

// The ghost of a dragged bar: an overlay above the panes that inverts the
// pixels beneath it. Hiding it lets the panes repaint, so nothing stays behind.
class BarGhost : public QWidget {
public:
    BarGhost()
    {
        setObjectName(QStringLiteral("BarGhost"));
        // The ghost lies right under the pointer during a drag, and must not take the mouse events
        // meant for the splitter.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // This operation ignores the source colour and flips what is already painted beneath, so
        // the black of the fill has no effect on the result.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(rect(), Qt::black);
    }
};

TPoint pointOf(const QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

TThreeWaySplitter::TThreeWaySplitter(QWidget *parent) : TPanel(parent)
{
    // The ghost is created before it joins the splitter, so it never counts as a pane.
    ghost_ = new BarGhost;
    // ghost_ is already assigned when this call triggers childEvent, which recognises the ghost by
    // that pointer.
    ghost_->setParent(this);
    // A child hidden explicitly isn't shown along with its parent. InvertBarGhost reads the hidden
    // state as "not drawn", so it has to start out that way.
    ghost_->hide();

    setMouseTracking(true); // hover feedback over the bars
    resize(100, 100);
    dragCursor_ = crHSplit;
    // The hover and pane-entry code compares against this value before any bar has been touched.
    savedCursor_ = Cursor();
}

void TThreeWaySplitter::setSplitDirection(TSplitDirection value)
{
    if (value == splitDirection_)
        return;
    splitDirection_ = value;
    // The drag cursor is swapped only if it is still the standard one for the old direction; a
    // different cursor is left alone.
    if (value == sdHorizontal && dragCursor_ == crHSplit)
        dragCursor_ = crVSplit;
    else if (value == sdVertical && dragCursor_ == crVSplit)
        dragCursor_ = crHSplit;
    RealignPanes();
}

// Values out of range or not below bar 2 are ignored, not clamped. To move both bars from 33 and
// 66 to 70 and 90, set bar 2 first: 70 would be refused while bar 2 is at 66.
void TThreeWaySplitter::setBar1Position(int value)
{
    if (value < 0 || value > 100 || value >= bar2Position_ || value == bar1Position_)
        return;
    bar1Position_ = value;
    RealignPanes();
}

// Mirrors setBar1Position: the value must stay above bar 1, so 0 is never accepted.
void TThreeWaySplitter::setBar2Position(int value)
{
    if (value < 0 || value > 100 || value <= bar1Position_ || value == bar2Position_)
        return;
    bar2Position_ = value;
    RealignPanes();
}

void TThreeWaySplitter::setBar1Color(TColor value)
{
    if (value == bar1Color_)
        return;
    bar1Color_ = value;
    update();
}

void TThreeWaySplitter::setBar2Color(TColor value)
{
    if (value == bar2Color_)
        return;
    bar2Color_ = value;
    update();
}

void TThreeWaySplitter::setBarWidth(int value)
{
    if (value == barWidth_ || value < 1 || value > maxBarWidth)
        return;
    barWidth_ = value;
    RealignPanes();
}

// The cast relies on childEvent, which records widgets only. The list can hold more than three
// entries, although only the first three are laid out.
QList<QWidget *> TThreeWaySplitter::Panes() const
{
    QList<QWidget *> panes;
    for (QObject *child : children_)
        panes.append(static_cast<QWidget *>(child));
    return panes;
}

// With a border width of 2, a single border and two bevels of 1, the inset is 5, so a width of 100
// leaves 90, from 5 to 95. A panel smaller than its frame gets a negative extent.
void TThreeWaySplitter::UpdateInnerRect()
{
    int inset = BorderWidth();
    if (BorderStyle() == bsSingle)
        inset += 1;
    if (BevelInner() != bvNone)
        inset += BevelWidth();
    if (BevelOuter() != bvNone)
        inset += BevelWidth();
    innerWidth_ = width() - 2 * inset;
    innerHeight_ = height() - 2 * inset;
    innerRect_ = Rect(inset, inset, inset + innerWidth_, inset + innerHeight_);
}

// Centres the bar on its percentage. With an inner area from 5 to 95 and a bar 4 wide, position 50
// gives 5 + 45 - 2 = 48, so the bar covers 48 up to 52.
TRect TThreeWaySplitter::GetBarRect(int position) const
{
    const int half = barWidth_ >> 1;
    TRect bar;
    if (splitDirection_ == sdVertical) {
        const int left = innerRect_.Left + MulDiv(position, innerWidth_, 100) - half;
        bar = Rect(left, innerRect_.Top, left + barWidth_, innerRect_.Bottom);
    } else {
        const int top = innerRect_.Top + MulDiv(position, innerHeight_, 100) - half;
        bar = Rect(innerRect_.Left, top, innerRect_.Right, top + barWidth_);
    }
    TRect clipped;
    // Near 0 or 100 part of the bar would lie on the frame. Position 0 in the same example gives 3
    // to 7, cut to 5 to 7.
    IntersectRect(clipped, bar, innerRect_);
    return clipped;
}

void TThreeWaySplitter::RealignPanes()
{
    if (children_.isEmpty()) {
        update(); // the bars still show
        return;
    }
    // Measured again here, as the border or bevel may have changed since the last layout.
    UpdateInnerRect();
    const TRect &in = innerRect_;
    const bool horizontal = splitDirection_ == sdHorizontal;
    const TRect r1 = GetBarRect(bar1Position_);
    const TRect r2 = GetBarRect(bar2Position_);
    // With fewer than three panes the remaining slots stay empty.
    const auto place = [this](int index, int left, int top, int width, int height) {
        if (index < children_.size())
            static_cast<QWidget *>(children_[index])->setGeometry(left, top, width, height);
    };
    if (horizontal) {
        place(0, in.Left, in.Top, innerWidth_, r1.Top - in.Top);
        place(1, in.Left, r1.Bottom, innerWidth_, r2.Top - r1.Bottom);
        place(2, in.Left, r2.Bottom, innerWidth_, in.Bottom - r2.Bottom);
    } else {
        // Each pane fills the gap between bar edges. For an inner area from 5 to 95 and bars at 30
        // to 34 and 57 to 61, the widths are 25, 23 and 34, which with the two bars add up to 90.
        place(0, in.Left, in.Top, r1.Left - in.Left, innerHeight_);
        place(1, r1.Right, in.Top, r2.Left - r1.Right, innerHeight_);
        place(2, r2.Right, in.Top, in.Right - r2.Right, innerHeight_);
    }
    update();
}

void TThreeWaySplitter::realign()
{
    // Needed although RealignPanes measures too, because that returns early when there are no
    // panes.
    UpdateInnerRect();
    RealignPanes();
}

void TThreeWaySplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPanel(painter);
    const QColor fill = toQColor(Color());
    painter.setPen(fill);
    painter.setBrush(fill);
    drawRectangle(painter, innerRect_);
    // Bar 2 is painted last and covers bar 1 where they overlap.
    PaintBar(painter, bar1Color_, bar1Position_);
    PaintBar(painter, bar2Color_, bar2Position_);
}

void TThreeWaySplitter::PaintBar(QPainter &painter, TColor color, int position)
{
    const TRect r = GetBarRect(position);
    if (r.isEmpty())
        return;
    const QColor face = toQColor(color);
    painter.setPen(QPen(face));
    painter.setBrush(face);
    if (BevelInner() == bvNone) {
        drawRectangle(painter, r);
        return;
    }
    // Limits the bevel so that the two edges can't overlap: a bar 5 wide with a bevel of 3 gets
    // edges of 2 and keeps one pixel of face.
    const int e = 2 * BevelWidth() > barWidth_ ? barWidth_ >> 1 : BevelWidth();
    // The bars are shaded opposite to the panel's inner bevel: in a lowered panel their first edge
    // is light and their last one dark, so they look raised.
    const bool lowered = BevelInner() == bvLowered;
    const bool horizontal = splitDirection_ == sdHorizontal;

    // Each edge line reaches i pixels beyond the bar's ends, into the inner bevel.
    painter.setPen(toQColor(lowered ? clBtnHighlight : clBtnShadow));
    for (int i = 0; i < e; ++i) {
        if (horizontal)
            drawLine(painter, {r.Left - i, r.Top + i}, {r.Right + i, r.Top + i});
        else
            drawLine(painter, {r.Left + i, r.Top - i}, {r.Left + i, r.Bottom + i});
    }
    // An even bar width with a limiting bevel leaves no face: width 4 with edges of 2 gives 0.
    if (barWidth_ - 2 * e > 0) {
        painter.setPen(face);
        drawRectangle(painter, horizontal ? Rect(r.Left - e, r.Top + e, r.Right + e, r.Bottom - e)
                                          : Rect(r.Left + e, r.Top - e, r.Right - e, r.Bottom + e));
    }
    painter.setPen(toQColor(lowered ? clBtnShadow : clBtnHighlight));
    for (int i = 0; i < e; ++i) {
        if (horizontal)
            drawLine(painter, {r.Left - i, r.Bottom - i - 1}, {r.Right + i, r.Bottom - i - 1});
        else
            drawLine(painter, {r.Right - i - 1, r.Top - i}, {r.Right - i - 1, r.Bottom + i});
    }
}

// A toggle: one call shows the ghost over the held bar, the next hides it. Calls must come in
// pairs, and dragBar_ must be set for both.
void TThreeWaySplitter::InvertBarGhost()
{
    if (dragBar_ == 0)
        return;
    // isHidden reports the ghost's own state, whereas isVisible would also depend on whether its
    // ancestors are shown.
    if (!ghost_->isHidden()) {
        ghost_->hide();
        return;
    }
    const TRect r = GetBarRect(dragBar_ == 1 ? bar1Position_ : bar2Position_);
    ghost_->setGeometry(r.Left, r.Top, r.width(), r.height());
    // Panes added after the ghost would otherwise lie above it.
    ghost_->raise();
    ghost_->show();
}

void TThreeWaySplitter::resizeEvent(QResizeEvent *)
{
    // The inner area follows the size even while there is no pane to place.
    UpdateInnerRect();
    RealignPanes();
}

void TThreeWaySplitter::showEvent(QShowEvent *) { UpdateInnerRect(); }

void TThreeWaySplitter::childEvent(QChildEvent *event)
{
    QObject *child = event->child();
    if (child == ghost_)
        return;
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The child may still be under construction: it is placed once polished.
        if (child->isWidgetType() && !children_.contains(child)) {
            children_.append(child);
            child->installEventFilter(this);
        }
        break;
    case QEvent::ChildPolished:
        RealignPanes();
        break;
    // Later panes move up one slot: when the first is removed, the second takes its place.
    case QEvent::ChildRemoved:
        // A child being destroyed no longer says it is a widget: go by the pointer.
        if (children_.removeOne(child))
            RealignPanes();
        break;
    default:
        break;
    }
}

bool TThreeWaySplitter::eventFilter(QObject *watched, QEvent *event)
{
    // A pane without a cursor of its own would show the splitter's: the bar
    // cursor must not follow the mouse from a bar into a pane.
    if (event->type() == QEvent::Enter && dragBar_ == 0 && Cursor() != savedCursor_)
        setCursorId(savedCursor_);
    // The event is only observed here, and goes on to the base class for its decision.
    return TPanel::eventFilter(watched, event);
}

void TThreeWaySplitter::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const TPoint point = pointOf(event);
    guard([&] { pressAt(point); });
}

void TThreeWaySplitter::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const TPoint point = pointOf(event);
    guard([&] { moveTo(point); });
}

void TThreeWaySplitter::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    guard([&] { release(); });
}

void TThreeWaySplitter::pressAt(TPoint point)
{
    if (dragBar_ != 0)
        return;
    // Bar 1 wins where the two overlap.
    if (PtInRect(GetBarRect(bar1Position_), point))
        dragBar_ = 1;
    else if (PtInRect(GetBarRect(bar2Position_), point))
        dragBar_ = 2;
    else
        return;
    // Hovering has usually set the drag cursor already. Saving it again would store the drag
    // cursor as the one to restore.
    if (Cursor() != dragCursor_) {
        savedCursor_ = Cursor();
        setCursorId(dragCursor_);
    }
    // Keeps moves and the release coming here when the pointer leaves the splitter; release()
    // gives the mouse back.
    grabMouse();
    InvertBarGhost();
}

void TThreeWaySplitter::showHoverCursor(TPoint point)
{
    const bool overBar = PtInRect(GetBarRect(bar1Position_), point) ||
                         PtInRect(GetBarRect(bar2Position_), point);
    if (overBar && Cursor() != dragCursor_) {
        savedCursor_ = Cursor();
        setCursorId(dragCursor_);
    } else if (!overBar && Cursor() != savedCursor_) {
        setCursorId(savedCursor_);
    }
}

// Turns a pointer position into a percentage for the held bar, keeping the bar inside the inner
// area. With an inner area from 0 to 99 and a bar 4 wide, the pointer is limited to 1 to 97: 49
// gives 50, and 200 is taken as 97 and gives 98.
int TThreeWaySplitter::dragPositionAt(TPoint point) const
{
    const bool vertical = splitDirection_ == sdVertical;
    int p = vertical ? point.X : point.Y;
    const int lo = vertical ? innerRect_.Left : innerRect_.Top;
    const int hi = vertical ? innerRect_.Right : innerRect_.Bottom;
    const int half = barWidth_ >> 1;
    if (p < lo + half - 1)
        p = lo + half - 1;
    else if (p > hi - half)
        p = hi - half;
    // Clamped to 0..100 as well: a splitter smaller than its frame has no
    // proper inner extent to measure against.
    const int percent = std::clamp(MulDiv(p - lo + 1, 100, hi - lo + 1), 0, 100);
    // The held bar stops one percent short of the other and never pushes it: with bar 2 at 66, bar
    // 1 gets no further than 65.
    return dragBar_ == 1 ? std::min(percent, bar2Position_ - 1)
                         : std::max(percent, bar1Position_ + 1);
}

void TThreeWaySplitter::moveTo(TPoint point)
{
    if (dragBar_ == 0) {
        showHoverCursor(point);
        return;
    }
    const int newPosition = dragPositionAt(point);
    int &position = dragBar_ == 1 ? bar1Position_ : bar2Position_;
    if (newPosition == position)
        return;
    // The ghost moves only between an erase and a draw of the same rectangle.
    InvertBarGhost();
    position = newPosition;
    InvertBarGhost();
    fire(dragBar_ == 1 ? OnSplit1Move : OnSplit2Move, position);
    // The handler may have set the bar elsewhere: the ghost goes with it, and
    // the next move goes on from the mouse.
    if (dragBar_ != 0 && position != newPosition) {
        InvertBarGhost();
        InvertBarGhost();
    }
}

void TThreeWaySplitter::release()
{
    setCursorId(savedCursor_);
    if (dragBar_ == 0)
        return;
    // Has to come before dragBar_ is cleared, because the toggle does nothing when no bar is held.
    InvertBarGhost();
    releaseMouse();
    RealignPanes();
    // Fired after the panes are placed, so the handler finds the final layout. dragBar_ is still
    // set meanwhile, which makes pressAt ignore a press that arrives during the handler.
    fire(dragBar_ == 1 ? OnBar1Position : OnBar2Position);
    dragBar_ = 0;
}

void TThreeWaySplitter::fire(const TSplitPosition &handler)
{
    // A failing handler is reported on its own; the drag still comes to its end.
    if (handler)
        guard([&] { handler(this); });
}

void TThreeWaySplitter::fire(const TSplitMove &handler, int position)
{
    if (handler)
        guard([&] { handler(this, position); });
}

} // namespace lunet
