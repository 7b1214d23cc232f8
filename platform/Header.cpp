#include "platform/Header.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace lunet {

THeader::THeader(QWidget *parent) : QWidget(parent) {}

void THeader::setSections(const QStringList &texts, const QList<int> &widths)
{
    texts_ = texts;
    widths_ = widths;
    update();
}

void THeader::setSection(int index, const QString &text)
{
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
        const int w = last ? qMax(width() - x, widths_.value(i)) : widths_.value(i);
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = QRect(x, 0, w, height());
        option.text = texts_[i];
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        x += w;
    }
}

} // namespace lunet
