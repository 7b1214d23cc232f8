/*
 * Keeps a panel, two scroll bars and a pair of positions in step. Setting a range or the border
 * style, or resizing the box, runs arrange(), which decides on the bars, derives the client size,
 * gives the bars their limits, then clamps the positions and moves the panel. Thumb, wheel and
 * owner scroll through setVertPosition() and setHorzPosition(), which clamp against the client
 * size that arrange() stored last. Bar signals are blocked whenever the code itself changes a bar,
 * so valueChanged reports only changes that come from outside these methods.
 */
#include "platform/ThumbScrollBox.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace lunet {

TThumbScrollBox::TThumbScrollBox(QWidget *parent)
    : QFrame(parent), viewport_(new QWidget(this)), vbar_(new QScrollBar(Qt::Vertical, this)),
      hbar_(new QScrollBar(Qt::Horizontal, this))
{
    setFocusPolicy(Qt::NoFocus);
    viewport_->setFocusPolicy(Qt::NoFocus);
    viewport_->setAutoFillBackground(true);
    for (QScrollBar *bar : {vbar_, hbar_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setTracking(true); // the thumb scrolls while it is dragged
        bar->hide();
    }
    vbar_->setSingleStep(VertIncrement);
    hbar_->setSingleStep(HorzIncrement);
    connect(vbar_, &QScrollBar::valueChanged, this, [this](int value) { setVertPosition(value); });
    connect(hbar_, &QScrollBar::valueChanged, this, [this](int value) { setHorzPosition(value); });
    setColor(color_);
    arrange();
}

void TThumbScrollBox::setPanel(QWidget *panel)
{
    panel_ = panel;
    // Reparenting hides a widget in Qt, hence the show() that follows. The viewport owns the panel
    // from here on; null is not accepted.
    panel_->setParent(viewport_);
    panel_->show();
    placePanel();
}

void TThumbScrollBox::setVertRange(int range)
{
    vertRange_ = std::max(0, range);
    arrange();
}

void TThumbScrollBox::setHorzRange(int range)
{
    horzRange_ = std::max(0, range);
    arrange();
}

void TThumbScrollBox::setVertPosition(int position)
{
    position = std::clamp(position, 0, std::max(0, vertRange_ - clientHeight_));
    // The bar is compared as well as the stored position, so a thumb that stands elsewhere is
    // still brought back to the clamped value.
    if (position == vertPos_ && vbar_->value() == position)
        return;
    vertPos_ = position;
    // Without the blocker setValue() would emit valueChanged and call this method again from
    // within itself.
    const QSignalBlocker quiet(vbar_);
    vbar_->setValue(position);
    placePanel();
}

void TThumbScrollBox::setHorzPosition(int position)
{
    position = std::clamp(position, 0, std::max(0, horzRange_ - clientWidth_));
    if (position == horzPos_ && hbar_->value() == position)
        return;
    horzPos_ = position;
    const QSignalBlocker quiet(hbar_);
    hbar_->setValue(position);
    placePanel();
}

// isHidden() reflects the choice made in arrange() even while the box itself is not on screen,
// where isVisible() would be false.
bool TThumbScrollBox::VertBarShown() const { return !vbar_->isHidden(); }

bool TThumbScrollBox::HorzBarShown() const { return !hbar_->isHidden(); }

int TThumbScrollBox::VerticalBarWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vbar_);
}

void TThumbScrollBox::setBorderStyle(TBorderStyle style)
{
    borderStyle_ = style;
    if (style == bsSingle) {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        setLineWidth(2);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    // The frame style changes contentsRect(), from which the client area is computed.
    arrange();
}

void TThumbScrollBox::setColor(TColor color)
{
    color_ = color;
    QPalette palette = viewport_->palette();
    // The viewport fills its own background, and Qt takes the Window role for that.
    palette.setColor(QPalette::Window, toQColor(color));
    viewport_->setPalette(palette);
}

void TThumbScrollBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    arrange();
    // The size is stored before the callback, so a nested event with the same size is not reported
    // twice. arrange() has already run, so OnResize reads the new client size.
    if (size() != reportedSize_) {
        reportedSize_ = size();
        if (OnResize)
            OnResize();
    }
}

void TThumbScrollBox::wheelEvent(QWheelEvent *event)
{
    // QPoint division rounds to whole notches before the lines are applied. One notch of 120 at 3
    // lines gives 3 steps, which moves the view up by 3 * 18 = 54.
    const QPoint steps = event->angleDelta() / 120 * QApplication::wheelScrollLines();
    if (steps.y() != 0)
        setVertPosition(vertPos_ - steps.y() * VertIncrement);
    else if (steps.x() != 0)
        setHorzPosition(horzPos_ - steps.x() * HorzIncrement);
    // Accepted even at the end of the range, so the wheel does not go on to scroll a parent.
    event->accept();
}

void TThumbScrollBox::arrange()
{
    // Changing the children's geometry or visibility may lead back here; the nested call leaves
    // the work to the outer one.
    if (arranging_)
        return;
    arranging_ = true;
    const QRect inner = contentsRect();
    const int barWidth = VerticalBarWidth();
    const int barHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, hbar_);
    // A bar only takes room away, so the needs only grow: two rounds settle them.
    bool vert = false;
    bool horz = false;
    // With 100 x 100 inside, bars of 16 and ranges of 150 down and 90 across, round one needs only
    // the vertical bar, round two finds 90 > 84 and adds the horizontal one, and round three
    // confirms both.
    for (int round = 0; round < 3; ++round) {
        const bool needVert = vertRange_ > inner.height() - (horz ? barHeight : 0);
        const bool needHorz = horzRange_ > inner.width() - (vert ? barWidth : 0);
        if (needVert == vert && needHorz == horz)
            break;
        vert = needVert;
        horz = needHorz;
    }
    clientWidth_ = std::max(0, inner.width() - (vert ? barWidth : 0));
    clientHeight_ = std::max(0, inner.height() - (horz ? barHeight : 0));

    viewport_->setGeometry(inner.x(), inner.y(), clientWidth_, clientHeight_);
    vbar_->setGeometry(inner.x() + clientWidth_, inner.y(), barWidth, clientHeight_);
    hbar_->setGeometry(inner.x(), inner.y() + clientHeight_, clientWidth_, barHeight);
    vbar_->setVisible(vert);
    hbar_->setVisible(horz);
    {
        // setRange() can pull a bar's value in and emit valueChanged; blocked here, the stored
        // positions change only in clampPositions().
        const QSignalBlocker quietV(vbar_);
        const QSignalBlocker quietH(hbar_);
        vbar_->setRange(0, std::max(0, vertRange_ - clientHeight_));
        vbar_->setPageStep(std::max(1, clientHeight_));
        hbar_->setRange(0, std::max(0, horzRange_ - clientWidth_));
        hbar_->setPageStep(std::max(1, clientWidth_));
    }
    arranging_ = false;
    clampPositions();
    // The setters return early when a position is unchanged, so the panel is placed here in either
    // case.
    placePanel();
}

void TThumbScrollBox::clampPositions()
{
    setVertPosition(vertPos_);
    setHorzPosition(horzPos_);
}

void TThumbScrollBox::placePanel()
{
    if (panel_)
        panel_->move(-horzPos_, -vertPos_);
}

} // namespace lunet
