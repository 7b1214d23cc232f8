/*
 * Sets up a flat, text-only tool button that takes no focus.
 */
#include "platform/SpeedButton.h"

namespace lunet {

TSpeedButton::TSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

} // namespace lunet
