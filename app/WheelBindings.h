#pragma once
// The prize wheel's hooks: the spin's answer reaches the wheel panel.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindWheel(UnwiredList& waiting);

}  // namespace freekick::app
