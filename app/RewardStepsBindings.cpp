#include "app/RewardStepsBindings.h"

#include "app/Subsystems.h"
#include "rewards/steps/RewardSteps.h"

namespace freekick::app {

void BindRewardSteps(UnwiredList& waiting) {
  waiting.Hook("Reward::Steps::Services::showStatsCompare", Needs(by::kBalls, "UIStatsCompare"));
}

}  // namespace freekick::app
