#pragma once
// The knockout cup: what its popups report to the journey.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindKnockoutCup(UnwiredList& waiting);

}  // namespace freekick::app
