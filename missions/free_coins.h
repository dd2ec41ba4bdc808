#pragma once
// The game event of free coins were received.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class free_coins : public AchievementFunction {};

}  // namespace RYGameEvents
