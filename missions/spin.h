#pragma once
// The game event of a prize-wheel spin has ended.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class spin : public AchievementFunction {};

}  // namespace RYGameEvents
