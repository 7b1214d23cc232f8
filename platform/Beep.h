// The standard beep, with a hook through which tests count beeps.
#pragma once

#include <functional>

namespace lunet {

void Beep();
// Replaces the sound by hook (an empty hook brings the sound back).
void setBeepHook(std::function<void()> hook);

} // namespace lunet
