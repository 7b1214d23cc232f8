#include "platform/CheckBox.h"

#include "platform/Guard.h"

namespace lunet {

TCheckBox::TCheckBox(QWidget *parent) : QCheckBox(parent)
{
    // toggled comes only with a new state, whoever set it.
    connect(this, &QCheckBox::toggled, this, [this] {
        if (OnClick)
            guard(OnClick);
    });
}

} // namespace lunet
