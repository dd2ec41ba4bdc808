#pragma once
// The game event of a friend was challenged to a match.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class friend_challenge_evt : public AchievementFunction {};

}  // namespace RYGameEvents
