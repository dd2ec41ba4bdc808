#pragma once
// The game event of the career page showed or animated progress.

#include "missions/AchievementFunction.h"

namespace RYGameEvents {

class career : public AchievementFunction {};

}  // namespace RYGameEvents
