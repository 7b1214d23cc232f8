/*
 * Refits a word-wrapped label's height whenever setCaption or setWidth runs; a direct setText or
 * resize skips fitHeight, so callers go through these two.
 */
#include "platform/Label.h"

namespace lunet {

TLabel::TLabel(QWidget *parent) : QLabel(parent) {}

void TLabel::setFontColor(TColor color)
{
    fontColor_ = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, toQColor(color));
    setPalette(p);
}

void TLabel::setCaption(const QString &text)
{
    setText(text);
    fitHeight();
}

void TLabel::setWidth(int width)
{
    resize(width, height());
    fitHeight();
}

void TLabel::fitHeight()
{
    if (wordWrap())
        resize(width(), heightForWidth(width()));
}

} // namespace lunet
