#pragma once
// The game event of a finished match; its data is the match outcome record.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class match_end : public AchievementFunction {};

}  // namespace RYGameEvents
