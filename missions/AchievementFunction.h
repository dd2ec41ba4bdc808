#pragma once
// Base of the game's game-event kinds. A kind's class name is the event name
// that mission rows and achievement rows write.

#include "core/gameevents/GameEventFunction.h"

namespace RYGameEvents {

class AchievementFunction : public GameEventFunction {};

}  // namespace RYGameEvents
