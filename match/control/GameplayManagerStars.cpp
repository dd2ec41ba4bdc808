#include "engine/Debug.h"
#include "match/control/GameplayManager.h"

namespace Rerora {

int32_t GameplayManager::checkStars(int32_t score) {
  const std::vector<int32_t> thresholds = Services().CareerStageStarThresholds();
  if (thresholds.size() < 2) return 0;
  if (GetStateData().gameType == GameType::PenaltyKicks) {
    // Fewer is better. A stage without the third entry keeps its top star
    // out of reach instead of reading past the list.
    if (thresholds.size() < 3)
      engine::Debug::LogWarning("GameplayManager: the duel stage has no third star threshold; 3 stars are out of reach");
    else if (score <= thresholds[2])
      return 3;
    if (score <= thresholds[1]) return 2;
    return 1;
  }
  int32_t stars = 0;
  for (int32_t threshold : thresholds) {
    if (score < threshold) break;
    ++stars;
  }
  return stars;
}

}  // namespace Rerora
