#include "platform/ScrollBar.h"

#include "platform/Guard.h"

namespace lunet {

TScrollBar::TScrollBar(QWidget *parent) : QScrollBar(parent)
{
    // Direct: a handler that sets the range sees the position it moves at once.
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (OnChange)
            guard(OnChange);
    }, Qt::DirectConnection);
}

void TScrollBar::setMin(int min) { setRange(min, std::max(min, maximum())); }

// Qt would lower the minimum to a maximum below it.
void TScrollBar::setMax(int max) { setRange(minimum(), std::max(max, minimum())); }

} // namespace lunet
