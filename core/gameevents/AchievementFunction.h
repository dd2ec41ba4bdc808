#pragma once
// Base of the game's game-event kinds. A kind's class name is the event name
// that mission rows and achievement rows write.

#include "core/gameevents/GameEventFunction.h"

namespace RYGameEvents {

class AchievementFunction : public GameEventFunction {
 public:
  // Re-posts what the player reached before, so the rules see old totals;
  // false while the data it needs is not ready (the manager asks again).
  virtual bool ThrowEventsForBackwardCompatibility() { return true; }
};

}  // namespace RYGameEvents
