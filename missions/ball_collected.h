#pragma once
// The game event of a ball whose cards arrived; missions and achievements count it.

#include <cstdint>
#include <optional>

#include "core/Hook.h"
#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class ball_collected : public AchievementFunction {
 public:
  struct Hooks {
    FK_HOOKS_OF("ball_collected::Hooks", Quillon::Core::Area::kMissions);
    // The number of balls owned; nothing while the balls are not known yet.
    FK_STATIC_HOOK(collectedBallCount, std::optional<int32_t>());
  };

  // Re-posts the balls owned, so rules see totals reached earlier.
  bool ThrowEventsForBackwardCompatibility() override;
};

}  // namespace RYGameEvents
