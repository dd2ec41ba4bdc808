#pragma once
// The game event of gifts were sent to friends.

#include "missions/AchievementFunction.h"

namespace RYGameEvents {

class gift : public AchievementFunction {};

}  // namespace RYGameEvents
