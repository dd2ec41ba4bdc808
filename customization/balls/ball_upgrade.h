#pragma once
// The game event of a ball bought its next level; missions and achievements count it.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class ball_upgrade : public AchievementFunction {
 public:
  // Re-posts the upgrades bought before, so rules see totals reached earlier.
  bool ThrowEventsForBackwardCompatibility() override;
};

}  // namespace RYGameEvents
