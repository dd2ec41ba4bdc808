#pragma once
// The game event of a match has started.

#include "missions/AchievementFunction.h"

namespace RYGameEvents {

class match_start : public AchievementFunction {};

}  // namespace RYGameEvents
