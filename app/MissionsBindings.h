#pragma once
// The daily missions: the connection's mission answers, session steps 2 and
// 95, the reward page's level-up and the controller's return to the menus.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindMissions(UnwiredList& waiting);

}  // namespace freekick::app
