#pragma once
// The game event of the player is signed in (posted when the missions arrive).

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class login_evt : public AchievementFunction {};

}  // namespace RYGameEvents
