/*
 * Sends each beep to one shared hook when it is set, and to Qt's application beep when it is
 * empty.
 */
#include "platform/Beep.h"

#include <QApplication>

namespace lunet {

namespace {
std::function<void()> &beepHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void Beep()
{
    if (beepHook())
        beepHook()();
    else
        QApplication::beep();
}

void setBeepHook(std::function<void()> hook) { beepHook() = std::move(hook); }

} // namespace lunet
