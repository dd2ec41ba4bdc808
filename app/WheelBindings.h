#pragma once
// The prize wheel's and the reward picker's hooks: the spin's answer reaches
// the wheel panel, and a promotion prize's bag answer the picker page.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindWheel(UnwiredList& waiting);

}  // namespace freekick::app
