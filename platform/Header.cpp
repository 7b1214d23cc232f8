/*
 * Paints a row of text sections from two parallel lists, placing each section where the one before
 * it ended.
 */
#include "platform/Header.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace lunet {

THeader::THeader(QWidget *parent) : QWidget(parent) {}

void THeader::setSections(const QStringList &texts, const QList<int> &widths)
{
    // The lists may differ in length: a text without a width counts as width 0 and grows to fit.
    texts_ = texts;
    widths_ = widths;
    update();
}

void THeader::setSection(int index, const QString &text)
{
    // An unchanged text skips the repaint.
    if (index < 0 || index >= texts_.size() || texts_[index] == text)
        return;
    texts_[index] = text;
    update();
}

QSize THeader::sizeHint() const { return {200, fontMetrics().height() + 6}; }

void THeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    int x = 0;
    for (int i = 0; i < texts_.size(); ++i) {
        const bool last = i == texts_.size() - 1;
        // A section grows to show its whole text (a row number can outgrow it).
        const int needed = fontMetrics().horizontalAdvance(texts_[i]) + 6;
        // With a stored width of 40 and a text 50 wide, needed is 56, so the section takes 56 and
        // pushes the later ones right. The last section fills what remains, but never less than
        // its stored width.
        const int w = last ? qMax(width() - x, widths_.value(i)) : qMax(widths_.value(i), needed);
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = QRect(x, 0, w, height());
        style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
        // A text wider than its section is clipped, not elided.
        const QRect text = option.rect.adjusted(2, 0, 0, 0);
        painter.save();
        painter.setClipRect(text);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, texts_[i]);
        painter.restore();
        x += w;
    }
}

} // namespace lunet
