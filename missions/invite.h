#pragma once
// The game event of friends were invited.

#include "missions/AchievementFunction.h"

namespace RYGameEvents {

class invite : public AchievementFunction {};

}  // namespace RYGameEvents
