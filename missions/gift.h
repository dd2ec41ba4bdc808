#pragma once
// The game event of gifts were sent to friends.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class gift : public AchievementFunction {};

}  // namespace RYGameEvents
