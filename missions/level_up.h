#pragma once
// The game event of the player reached a level.

#include "missions/AchievementFunction.h"

namespace RYGameEvents {

class level_up : public AchievementFunction {};

}  // namespace RYGameEvents
