#pragma once
// The game event of a finished shot by the local striker; missions and
// achievements count it.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class shot : public AchievementFunction {};

}  // namespace RYGameEvents
