#pragma once
// The career after a match: the reward page hands the result to the map,
// whose progress sequence plays it on the way back; the stars a match wins
// are kept apart from the stage's record until the map records the win.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindCareerProgress(UnwiredList& waiting);

}  // namespace freekick::app
