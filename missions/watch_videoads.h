#pragma once
// The game event of a rewarded video's answer arrived.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class watch_videoads : public AchievementFunction {};

}  // namespace RYGameEvents
