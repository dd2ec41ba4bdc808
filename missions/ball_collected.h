#pragma once
// The game event of a ball whose cards arrived; missions and achievements count it.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class ball_collected : public AchievementFunction {};

}  // namespace RYGameEvents
