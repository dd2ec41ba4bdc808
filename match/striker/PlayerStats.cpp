/*
 * Turns a hit on a target part into points on the running score.
 */
#include "match/striker/PlayerStats.h"

#include <optional>

#include "match/control/GameplayManager.h"

namespace Rerora::Player {

void PlayerStats::AddScore(Targets::TargetType targetType, Targets::TargetPart targetPart) {
  const std::optional<int32_t> points = GameplayManager::Services().TargetPoints(targetType, targetPart);
  // Tests presence, not value: a configured 0 adds nothing instead of falling back.
  if (points) {
    score += *points;
  } else {
    score += targetPart == Targets::TargetPart::Inner ? 2 : 1;
  }
}

}  // namespace Rerora::Player
