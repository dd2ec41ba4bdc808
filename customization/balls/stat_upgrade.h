#pragma once
// The game event of a stat bought its next level; missions and achievements count it.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class stat_upgrade : public AchievementFunction {
 public:
  // Re-posts the levels bought before, so rules see totals reached earlier.
  bool ThrowEventsForBackwardCompatibility() override;
};

}  // namespace RYGameEvents
