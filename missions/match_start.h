#pragma once
// The game event of a match has started.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class match_start : public AchievementFunction {};

}  // namespace RYGameEvents
