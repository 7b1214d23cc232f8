/*
 * The panel paints itself from the outside in, and one rectangle carries the space left from step
 * to step. Setters ignore an unchanged value, and those that alter the inner area go through the
 * virtual realign, where a subclass can react. The caption is drawn last, in the rectangle that
 * paintPanel returns.
 */
#include "platform/Panel.h"

#include "platform/Application.h"

#include <QPainter>

namespace lunet {

namespace {

// bvNone would get the raised colours here, so callers test for it first.
TColor bevelTopColor(TPanelBevel bevel) { return bevel == bvLowered ? clBtnShadow : clBtnHighlight; }
TColor bevelBottomColor(TPanelBevel bevel) { return bevel == bvLowered ? clBtnHighlight : clBtnShadow; }

} // namespace

TPanel::TPanel(QWidget *parent) : QWidget(parent)
{
    // The panel paints every pixel of itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::setBevelInner(TPanelBevel value)
{
    if (value == bevelInner_)
        return;
    bevelInner_ = value;
    realign();
}

void TPanel::setBevelOuter(TPanelBevel value)
{
    if (value == bevelOuter_)
        return;
    bevelOuter_ = value;
    realign();
}

void TPanel::setBevelWidth(int value)
{
    // A width below 1 is ignored; bvNone is the way to have no bevel.
    if (value == bevelWidth_ || value < 1)
        return;
    bevelWidth_ = value;
    realign();
}

void TPanel::setBorderStyle(TBorderStyle value)
{
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    realign();
}

void TPanel::setBorderWidth(int value)
{
    if (value == borderWidth_ || value < 0)
        return;
    borderWidth_ = value;
    realign();
}

void TPanel::setColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    // The colour leaves the inner rectangle as it was, so a repaint is enough and realign is not
    // called.
    update();
}

void TPanel::setCaption(const QString &value)
{
    if (value == caption_)
        return;
    caption_ = value;
    update();
}

void TPanel::setCursorId(int cursor)
{
    cursor_ = cursor;
    if (cursor == crDefault)
        unsetCursor();
    else
        QWidget::setCursor(Application::cursor(cursor));
}

void TPanel::realign() { update(); }

TRect TPanel::paintPanel(QPainter &painter)
{
    TRect r = ClientRect();
    if (borderStyle_ == bsSingle)
        Frame3D(painter, r, clWindowFrame, clWindowFrame, 1);
    if (bevelOuter_ != bvNone)
        Frame3D(painter, r, bevelTopColor(bevelOuter_), bevelBottomColor(bevelOuter_), bevelWidth_);
    // Qt does not erase an opaque widget's background, so this ring must be painted too. With a
    // raised outer bevel of 1, a border of 2 and nothing else, a panel 100 wide leaves 94 pixels
    // starting at 3.
    Frame3D(painter, r, color_, color_, borderWidth_);
    if (bevelInner_ != bvNone)
        Frame3D(painter, r, bevelTopColor(bevelInner_), bevelBottomColor(bevelInner_), bevelWidth_);
    if (!r.isEmpty())
        painter.fillRect(QRect(r.Left, r.Top, r.width(), r.height()), toQColor(color_));
    return r;
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TRect inner = paintPanel(painter);
    if (caption_.isEmpty() || inner.isEmpty())
        return;
    painter.setPen(toQColor(clWindowText));
    painter.setFont(font());
    painter.drawText(QRect(inner.Left, inner.Top, inner.width(), inner.height()),
                     Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

} // namespace lunet
