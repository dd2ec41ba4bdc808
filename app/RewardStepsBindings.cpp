/*
 * Installs the reward steps' stats-comparison handler, which finds the compare panel under the
 * object it is given, activates it, fills it and fades it in.
 */
#include "app/RewardStepsBindings.h"

#include <vector>

#include "app/Subsystems.h"
#include "customization/panels/UIStatsCompare.h"
#include "engine/GameObject.h"
#include "match/control/TurnManager.h"
#include "protocol/match.pb.h"
#include "rewards/steps/RewardSteps.h"

namespace freekick::app {

void BindRewardSteps(UnwiredList& /*waiting*/) {
  // The reward's comparison of both players' stats, with the opponent's from the match.
  Reward::Steps::services().showStatsCompare = [](engine::GameObject* statsObject) {
    UIStatsCompare* compare = statsObject != nullptr ? statsObject->GetComponentInChildren<UIStatsCompare>(true) : nullptr;
    if (compare == nullptr) return;
    compare->gameObject()->SetActive(true);
    const TurnManager* turns = TurnManager::Instance();
    // Without a TurnManager instance the opponent's stats are an empty list, so the panel still
    // opens.
    compare->Setup(turns != nullptr ? turns->OpponentStats : std::vector<protocol::stat>{});
    compare->FadeIn();
  };
}

}  // namespace freekick::app
