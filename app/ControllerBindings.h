#pragma once
// The framework's hooks that the game controller answers: the start-up's
// session and level start, the labels' language follow-up and the
// countdowns' time texts, bound in one block of their own.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindControllerHooks(UnwiredList& waiting);

}  // namespace freekick::app
