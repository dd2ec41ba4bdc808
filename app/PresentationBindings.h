#pragma once
// What the presentation follows and reaches: the match's camera for the
// reveal shakes, the match and its targets for the crowd, the interface's
// margins, panels and fader, the rewards' card animation, the characters'
// weather materials and the game controller's modes, bound in one block of
// their own.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindPresentationServices(UnwiredList& waiting);

}  // namespace freekick::app
