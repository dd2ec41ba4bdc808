#pragma once
// The career page and what opens over it: how the main page enters it, the
// lives bar the controller switches, the refill panel's purchases, the
// stage popup's mini-game stage and the tier fees a tier stage falls back to.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindCareerPage(UnwiredList& waiting);

}  // namespace freekick::app
