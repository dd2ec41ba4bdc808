#pragma once
// The daily missions and the achievements: the connection's answers, session
// steps 2, 36, 71 and 95, the reward page's level-up, the notice queue and the
// controller's return to the menus.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindMissions(UnwiredList& waiting);
// The match_end game event of online and bot matches, from the outcome the
// opponent's record captures: bound after the friends, whose capture it follows.
void BindMissionMatchEnd(UnwiredList& waiting);

}  // namespace freekick::app
