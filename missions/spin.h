#pragma once
// The game event of a prize-wheel spin has ended.

#include "missions/AchievementFunction.h"

namespace RYGameEvents {

class spin : public AchievementFunction {};

}  // namespace RYGameEvents
