#pragma once
// The game event of the career page showed or animated progress.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class career : public AchievementFunction {};

}  // namespace RYGameEvents
