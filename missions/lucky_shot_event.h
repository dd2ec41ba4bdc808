#pragma once
// The game event of a lucky-shot kick the server answered; missions and
// achievements count it.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class lucky_shot_event : public AchievementFunction {};

}  // namespace RYGameEvents
