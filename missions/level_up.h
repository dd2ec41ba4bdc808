#pragma once
// The game event of the player reached a level.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class level_up : public AchievementFunction {};

}  // namespace RYGameEvents
