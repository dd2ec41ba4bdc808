#pragma once
// The game event of friends were invited.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class invite : public AchievementFunction {};

}  // namespace RYGameEvents
